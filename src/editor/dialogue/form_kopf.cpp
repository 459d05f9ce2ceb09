#include "dialogue/form_kopf.h"

namespace pw {

TFormKopf::TFormKopf(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormKopf"));
  setWindowTitle(QStringLiteral("Erstellen eines Dialog-Kopfes"));
  setModal(true);
}

}  // namespace pw
