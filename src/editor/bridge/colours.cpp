/*
 * Converts the settings' 32-bit colour values to and from QColor. A value whose top byte is all
 * ones names a system colour: its low 24 bits index kSystemColours to pick a palette group and
 * role. Any other non-zero top byte gives an invalid QColor. A zero top byte holds red, green and
 * blue in bytes 0, 1 and 2.
 */
#include "bridge/colours.h"

namespace pw {
namespace {

// One palette lookup, the group and the role that stand for a system colour.
struct SystemColour {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// Indexed by the system colour's number (clScrollBar 0 ... clMenuBar 30).
constexpr SystemColour kSystemColours[] = {
    {QPalette::Active, QPalette::Button},           // 0 clScrollBar
    {QPalette::Active, QPalette::Window},           // 1 clBackground
    {QPalette::Active, QPalette::Highlight},        // 2 clActiveCaption
    {QPalette::Inactive, QPalette::Highlight},      // 3 clInactiveCaption
    {QPalette::Active, QPalette::Window},           // 4 clMenu
    {QPalette::Active, QPalette::Base},             // 5 clWindow
    {QPalette::Active, QPalette::Shadow},           // 6 clWindowFrame
    {QPalette::Active, QPalette::WindowText},       // 7 clMenuText
    {QPalette::Active, QPalette::Text},             // 8 clWindowText
    {QPalette::Active, QPalette::HighlightedText},  // 9 clCaptionText
    {QPalette::Active, QPalette::Window},           // 10 clActiveBorder
    {QPalette::Inactive, QPalette::Window},         // 11 clInactiveBorder
    {QPalette::Active, QPalette::Dark},             // 12 clAppWorkSpace
    {QPalette::Active, QPalette::Highlight},        // 13 clHighlight
    {QPalette::Active, QPalette::HighlightedText},  // 14 clHighlightText
    {QPalette::Active, QPalette::Button},           // 15 clBtnFace
    {QPalette::Active, QPalette::Dark},             // 16 clBtnShadow
    {QPalette::Disabled, QPalette::Text},           // 17 clGrayText
    {QPalette::Active, QPalette::ButtonText},       // 18 clBtnText
    {QPalette::Inactive, QPalette::WindowText},     // 19 clInactiveCaptionText
    {QPalette::Active, QPalette::Light},            // 20 clBtnHighlight
    {QPalette::Active, QPalette::Shadow},           // 21 cl3DDkShadow
    {QPalette::Active, QPalette::Midlight},         // 22 cl3DLight
    {QPalette::Active, QPalette::ToolTipText},      // 23 clInfoText
    {QPalette::Active, QPalette::ToolTipBase},      // 24 clInfoBk
    {QPalette::Active, QPalette::Text},             // 25 (unused)
    {QPalette::Active, QPalette::Link},             // 26 clHotLight
    {QPalette::Active, QPalette::Highlight},        // 27 clGradientActiveCaption
    {QPalette::Inactive, QPalette::Highlight},      // 28 clGradientInactiveCaption
    {QPalette::Active, QPalette::Highlight},        // 29 clMenuHighlight
    {QPalette::Active, QPalette::Window},           // 30 clMenuBar
};

}  // namespace

QColor ToQColor(uint32_t colour, const QPalette& palette) {
  // For example, 0xFF000005 gives index 5, which is Active Base in the given palette.
  if ((colour & 0xFF000000u) == 0xFF000000u) {
    const uint32_t index = colour & 0x00FFFFFFu;
    // An index past the table's 31 entries gives an invalid colour, as the special values do.
    if (index < sizeof kSystemColours / sizeof kSystemColours[0]) {
      return palette.color(kSystemColours[index].group, kSystemColours[index].role);
    }
    return {};
  }
  if ((colour & 0xFF000000u) != 0) return {};  // clDefault, clNone and other special values
  // For example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

// toRgb first converts other colour specs. Alpha is dropped and the top byte stays zero, so the
// result never names a system colour, and a system colour read through ToQColor comes back as
// plain RGB.
uint32_t FromQColor(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<uint32_t>(rgb.red()) | (static_cast<uint32_t>(rgb.green()) << 8) |
         (static_cast<uint32_t>(rgb.blue()) << 16);
}

}  // namespace pw
