/*
 * Builds the modal voices dialog, whose plain text box holds the remembered lines, and guards the
 * text it hands back. setRememberedLines and rememberedLines convert between Windows-1252 strings
 * and the box's text, reading the lines as the box displays them. showEvent keeps the text as it
 * was on opening. reject uses that copy to put the text back when the box holds characters
 * Windows-1252 lacks, and onOk refuses such text and stays open.
 */
#include "forms/voices_dialog.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "bridge/text_codec.h"
#include "forms/dialog_controls.h"
#include "widgets/fonts.h"
#include "widgets/text_box_lines.h"

namespace pw {

VoicesDialog::VoicesDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormvoices"));
  setWindowTitle(QStringLiteral("Hier k\u00f6nnen Sie noch zu merkende voices eintragen"));
  setModal(true);
  setFont(FormFont());
  // 508 x 419 outside; the frame takes 8 pixels across and 34 down.
  resize(500, 385);

  voicesBox = new QPlainTextEdit(this);
  voicesBox->setObjectName(QStringLiteral("Memo1"));
  voicesBox->setAccessibleName(QStringLiteral("Zu merkende voices"));
  voicesBox->setGeometry(32, 16, 417, 321);
  voicesBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  voicesBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  voicesBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab moves the focus on to Ok instead of typing a tab character into the box.
  voicesBox->setTabChangesFocus(true);

  okButton = new QPushButton(QStringLiteral("Ok"), this);
  okButton->setObjectName(QStringLiteral("Button1"));
  okButton->setGeometry(176, 344, 113, 33);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &VoicesDialog::onOk);
}

std::vector<std::string> VoicesDialog::rememberedLines() const {
  std::vector<std::string> lines;
  // Lines are taken as displayed, and the box wraps at the widget's width, so one long typed line
  // can come back as several lines.
  for (const QString& line : DisplayedLines(voicesBox)) lines.push_back(ToCp1252(line));
  return lines;
}

void VoicesDialog::setRememberedLines(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) {
    text += FromCp1252(line);
    text += QLatin1Char('\n');
  }
  voicesBox->setPlainText(text);
}

void VoicesDialog::showEvent(QShowEvent* event) {
  // Taken on every opening, so reject always goes back to the text of the latest opening rather
  // than the first.
  opened_ = voicesBox->toPlainText();
  QDialog::showEvent(event);
}

void VoicesDialog::onOk() {
  if (RefusedForCp1252(editor_, this, {voicesBox->toPlainText()})) return;
  accept();
}

void VoicesDialog::reject() {
  // A cancel keeps text that Windows-1252 can hold, even if it was edited. Only text containing a
  // character it cannot hold is reset to opened_.
  if (!Cp1252Missing(voicesBox->toPlainText()).isEmpty()) voicesBox->setPlainText(opened_);
  QDialog::reject();
}

}  // namespace pw
