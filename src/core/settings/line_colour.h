#pragma once
// Which highlight colour a dialogue-list line is painted in, by the kind word of the element it
// belongs to. The painter maps the slot to a colour; a selected line keeps the selection colours and
// is not asked about.

#include <string_view>

#include "text/search.h"

namespace pw {

enum class LineColour {
  Text,  // the list's own text colour: slot lines, lines without a known kind word
  Message1,
  Message2,
  Kopf1,
  Kopf2,
  Code1,
  Code2,
  Condition1,
  Condition2,
  Gespraech,
};

// Classifies one line as stored (untrimmed). Moves the shared SearchCursor, as every painted line
// does; allocates nothing.
LineColour ClassifyLineColour(SearchState& search, std::string_view line);

}  // namespace pw
