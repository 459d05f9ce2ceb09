/*
 * Builds the options dialog: a tab with three switches, a tab with nine colour buttons, and Ok and
 * Abbrechen. Each colour button keeps its colour value as a uint32_t in a dynamic property, and
 * what it shows is derived from that value. fillFrom copies Settings into the boxes and buttons,
 * and applyTo copies them back. Ok applies them to the editor's settings and clears the record of
 * unreadable colours before accepting, while Abbrechen only rejects. A click on any colour button
 * opens the prompter's colour dialog and stores the choice.
 */
#include "settings/form_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/adv_tool_button.h"
#include "app/colours.h"
#include "app/editor.h"
#include "app/prompter.h"

namespace pw {
namespace {

// The property holds the stored value rather than the shown QColor. A value that cannot be shown
// therefore goes back into the settings unchanged.
const char* const kColourProperty = "pwColour";

// The label sits in column 0 as the buddy of the box in column 1, and its text also serves as the
// box's accessible name.
QCheckBox* AddSwitch(QGridLayout* grid, int row, const QString& label, const char* name) {
  auto* text = new QLabel(label);
  auto* box = new QCheckBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setAccessibleName(label);
  text->setBuddy(box);
  grid->addWidget(text, row, 0);
  grid->addWidget(box, row, 1);
  return box;
}

}  // namespace

TFormOptions::TFormOptions(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormOptions"));
  setWindowTitle(QStringLiteral("Optionen"));
  setModal(true);

  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl1"));

  auto* settingsPage = new QWidget;
  auto* switches = new QGridLayout(settingsPage);
  cbSearchNpc =
      AddSwitch(switches, 0, QStringLiteral("Suche vorhandene Npc's automatisch heraus:"), "cbSearchNpc");
  cbSearchHeads = AddSwitch(switches, 1, QStringLiteral("Suche vorhandene Dialoge heraus:"), "cbSearchHeads");
  cbAutovoice = AddSwitch(switches, 2, QStringLiteral("Erg\u00e4nze automatisch voices:"), "cbAutovoice");
  // Stretching the empty fourth row keeps the three switches at the top.
  switches->setRowStretch(3, 1);
  PageControl->addTab(settingsPage, QStringLiteral("Einstellungen"));

  // Until the dialog is first opened, each button shows its key's default colour; the two message
  // buttons hold blue and navy, which the list painter reads.
  const Settings defaults;
  auto* highlightPage = new QWidget;
  auto* rows = new QGridLayout(highlightPage);
  // The label's buddy is the first button, and the second button goes into column 2 only when
  // there is one.
  auto addRow = [&](int row, const QString& label, AdvToolButton* head, AdvToolButton* other) {
    auto* text = new QLabel(label);
    text->setBuddy(head);
    rows->addWidget(text, row, 0);
    rows->addWidget(head, row, 1);
    if (other != nullptr) rows->addWidget(other, row, 2);
  };
  Spb_Kopf1 = makeColourButton("Spb_Kopf1", QStringLiteral("Kopf: Kopfzeile"), defaults.Kopf1);
  Spb_Kopf2 = makeColourButton("Spb_Kopf2", QStringLiteral("Kopf: Endzeile"), defaults.Kopf2);
  Spb_Condition1 =
      makeColourButton("Spb_Condition1", QStringLiteral("Condition: Kopfzeile"), defaults.Condition1);
  Spb_Condition2 =
      makeColourButton("Spb_Condition2", QStringLiteral("Condition: Endzeile"), defaults.Condition2);
  // These two presets are literal values, not fields of the default Settings.
  Spb_Message1 = makeColourButton("Spb_Message1", QStringLiteral("Messages: Kopfzeile"), 0x00FF0000);
  Spb_Message2 = makeColourButton("Spb_Message2", QStringLiteral("Messages: Textzeile"), 0x00800000);
  Spb_Code1 = makeColourButton("Spb_Code1", QStringLiteral("Eigener Code: Kopfzeile"), defaults.Code1);
  Spb_Code2 = makeColourButton("Spb_Code2", QStringLiteral("Eigener Code: Textzeile"), defaults.Code2);
  Spb_Gespraech = makeColourButton("Spb_Gespraech", QStringLiteral("Gespr\u00e4ch  beenden: Kopfzeile"),
                                   defaults.Gespraech);
  addRow(0, QStringLiteral("Kopf:"), Spb_Kopf1, Spb_Kopf2);
  addRow(1, QStringLiteral("Condition:"), Spb_Condition1, Spb_Condition2);
  addRow(2, QStringLiteral("Messages:"), Spb_Message1, Spb_Message2);
  addRow(3, QStringLiteral("Eigener Code:"), Spb_Code1, Spb_Code2);
  addRow(4, QStringLiteral("Gespr\u00e4ch  beenden:"), Spb_Gespraech, nullptr);
  // An empty stretching column and row keep the buttons at their fixed size in the top left.
  rows->setColumnStretch(3, 1);
  rows->setRowStretch(5, 1);
  PageControl->addTab(highlightPage, QStringLiteral("Highlight"));

  btOk = new QPushButton(QStringLiteral("Ok"));
  btOk->setObjectName(QStringLiteral("btOk"));
  // As the default button, Ok is pressed by Return.
  btOk->setDefault(true);
  btAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
  btAbbrechen->setObjectName(QStringLiteral("btAbbrechen"));
  connect(btOk, &QPushButton::clicked, this, &TFormOptions::btOkClick);
  connect(btAbbrechen, &QPushButton::clicked, this, &TFormOptions::btAbbrechenClick);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btOk);
  buttons->addWidget(btAbbrechen);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addLayout(buttons);
  resize(420, 300);
}

AdvToolButton* TFormOptions::makeColourButton(const char* name, const QString& accessibleName,
                                              uint32_t colour) {
  auto* button = new AdvToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setFixedSize(41, 21);
  // StrongFocus lets the buttons be reached with Tab as well as by clicking.
  button->setFocusPolicy(Qt::StrongFocus);
  SetButtonColour(button, colour);
  // The lambda captures its own button, so one method serves all nine.
  connect(button, &AdvToolButton::clicked, this, [this, button] { colourButtonClick(button); });
  return button;
}

uint32_t TFormOptions::ButtonColour(const AdvToolButton* button) {
  // A button without the property yields 0.
  return button->property(kColourProperty).toUInt();
}

void TFormOptions::SetButtonColour(AdvToolButton* button, uint32_t colour) {
  button->setProperty(kColourProperty, colour);
  QColor shown = ToQColor(colour, palette());
  // When ToQColor gives no valid colour, the button is painted in the palette's text colour, but
  // the property keeps the original value.
  if (!shown.isValid()) shown = palette().color(QPalette::Text);
  button->setAllColours(shown);
}

void TFormOptions::fillFrom(const Settings& s) {
  // Only exactly 1 ticks a box, so any other stored number, such as 2, is written back as 0 after
  // Ok.
  cbSearchNpc->setChecked(s.SearchNpc == 1);
  cbSearchHeads->setChecked(s.SearchHeads == 1);
  cbAutovoice->setChecked(s.Autovoice == 1);
  SetButtonColour(Spb_Kopf1, s.Kopf1);
  SetButtonColour(Spb_Kopf2, s.Kopf2);
  SetButtonColour(Spb_Condition1, s.Condition1);
  SetButtonColour(Spb_Condition2, s.Condition2);
  SetButtonColour(Spb_Message1, s.Message1);
  SetButtonColour(Spb_Message2, s.Message2);
  SetButtonColour(Spb_Code1, s.Code1);
  SetButtonColour(Spb_Code2, s.Code2);
  SetButtonColour(Spb_Gespraech, s.Gespraech);
}

void TFormOptions::applyTo(Settings& s) const {
  s.SearchNpc = cbSearchNpc->isChecked() ? 1 : 0;
  s.SearchHeads = cbSearchHeads->isChecked() ? 1 : 0;
  s.Autovoice = cbAutovoice->isChecked() ? 1 : 0;
  s.Kopf1 = ButtonColour(Spb_Kopf1);
  s.Kopf2 = ButtonColour(Spb_Kopf2);
  s.Condition1 = ButtonColour(Spb_Condition1);
  s.Condition2 = ButtonColour(Spb_Condition2);
  s.Message1 = ButtonColour(Spb_Message1);
  s.Message2 = ButtonColour(Spb_Message2);
  s.Code1 = ButtonColour(Spb_Code1);
  s.Code2 = ButtonColour(Spb_Code2);
  s.Gespraech = ButtonColour(Spb_Gespraech);
}

void TFormOptions::btOkClick() {
  // The settings change only here. Abbrechen leaves them untouched.
  applyTo(editor_.settings);
  // The user has now confirmed every colour, those that failed to load included: they are written
  // at exit, so the error does not come back at the next start.
  editor_.loadedSettings.unreadableColours.clear();
  accept();
}

void TFormOptions::btAbbrechenClick() { reject(); }

void TFormOptions::colourButtonClick(AdvToolButton* button) {
  const QColor preset = button->Color;
  const std::optional<QColor> chosen = editor_.prompter.getColor(this, preset);
  // A cancelled colour dialog leaves the button and its stored value as they were.
  if (chosen) SetButtonColour(button, FromQColor(*chosen));
}

}  // namespace pw
