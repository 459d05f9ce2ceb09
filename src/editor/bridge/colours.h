#pragma once
// The settings' colour values (red in the lowest byte; system colours with $FF in the highest byte)
// as Qt colours. System colours map to the matching palette roles.

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace pw {

// An invalid QColor for clDefault and clNone: the painter then keeps its own text colour.
QColor ToQColor(uint32_t colour, const QPalette& palette);
uint32_t FromQColor(const QColor& colour);

}  // namespace pw
