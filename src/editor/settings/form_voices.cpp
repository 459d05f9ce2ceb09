#include "settings/form_voices.h"

namespace pw {

TFormvoices::TFormvoices(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormvoices"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie noch zu merkende voices eintragen"));
  setModal(true);
}

}  // namespace pw
