/*
 * Dialog for voices to remember, typed one per line into a text box, with an Ok button that
 * accepts it. Lines come in and go out as Windows-1252 byte strings, converted line by line on
 * each side.
 */
#include "settings/form_voices.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/text_box_lines.h"
#include "app/text_codec.h"

namespace pw {

TFormvoices::TFormvoices(Editor&) : QDialog(nullptr) {
  setObjectName(QStringLiteral("TFormvoices"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie noch zu merkende voices eintragen"));
  setModal(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  // 508 x 419 outside; the frame takes 8 pixels across and 34 down.
  resize(500, 385);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Zu merkende voices"));
  Memo1->setGeometry(32, 16, 417, 321);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus on to Ok instead of inserting a tab character.
  Memo1->setTabChangesFocus(true);

  Button1 = new QPushButton(QStringLiteral("Ok"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(176, 344, 113, 33);
  Button1->setDefault(true);
  connect(Button1, &QPushButton::clicked, this, &TFormvoices::Button1Click);
}

std::vector<std::string> TFormvoices::rememberedLines() const {
  std::vector<std::string> lines;
  // The lines are taken from DisplayedLines of the text box, and each is converted to
  // Windows-1252.
  for (const QString& line : DisplayedLines(Memo1)) lines.push_back(ToCp1252(line));
  return lines;
}

void TFormvoices::setRememberedLines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    text += FromCp1252(line);
    // Every line ends with a newline, the last included, so {"a","b"} becomes "a\nb\n".
    text += QLatin1Char('\n');
  }
  Memo1->setPlainText(text);
}

void TFormvoices::Button1Click() { accept(); }

}  // namespace pw
