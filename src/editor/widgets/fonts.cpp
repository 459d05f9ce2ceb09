#include "widgets/fonts.h"

namespace pw {

QFont FormFont() {
#ifdef Q_OS_WIN
  // On Windows MS Sans Serif is an old bitmap font (under Wine a face of other metrics); Tahoma,
  // the face of Windows' own dialogs, is there on every Windows and under Wine.
  return QFont(QStringLiteral("Tahoma"), 8);
#else
  // Elsewhere the system's font matching finds the stand-in for the name.
  return QFont(QStringLiteral("MS Sans Serif"), 8);
#endif
}

QFont ListFont() {
  QFont font(QStringLiteral("Lucida Sans Unicode"), 8);
#ifdef Q_OS_WIN
  // Every Windows has it; Wine has not, and there a sans face must stand in, not the serif default.
  QFont::insertSubstitution(font.family(), QStringLiteral("Tahoma"));
#endif
  return font;
}

}  // namespace pw
