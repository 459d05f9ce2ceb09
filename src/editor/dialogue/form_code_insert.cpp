#include "dialogue/form_code_insert.h"

namespace pw {

TFormCodeInsert::TFormCodeInsert(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormCodeInsert"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie Daedalus Code einf\u00fcgen"));
  setModal(true);
}

}  // namespace pw
