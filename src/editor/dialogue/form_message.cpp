#include "dialogue/form_message.h"

namespace pw {

TFormMessage::TFormMessage(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormMessage"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie eine Message erstellen"));
  setModal(true);
}

}  // namespace pw
