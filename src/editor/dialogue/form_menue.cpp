/*
 * Creates the insert menu as a modal dialog without a parent, bound to one Editor.
 */
#include "dialogue/form_menue.h"

namespace pw {

TFormMenue::TFormMenue(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormMenue"));
  setWindowTitle(QStringLiteral("Men\u00fc"));
  setModal(true);
}

}  // namespace pw
