#include "app/form_main.h"

namespace pw {

void TForm1::BtCompileClick() {}

}  // namespace pw
