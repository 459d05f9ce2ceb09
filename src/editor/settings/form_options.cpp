#include "settings/form_options.h"

namespace pw {

TFormOptions::TFormOptions(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormOptions"));
  setWindowTitle(QStringLiteral("Optionen"));
  setModal(true);
}

}  // namespace pw
