/*
 * Builds the two-page options dialog: the switches and the mod scripts path on "Einstellungen",
 * nine colour buttons on "Highlight". Each colour lives as a uint32 in a dynamic property of its
 * button, written by setButtonColour and read by buttonColour. fillFrom copies a Settings and the
 * editor's scripts path into the controls, and applyTo copies the switches and colours back.
 * Nothing in this code refills the controls by itself, so they show the constructor's defaults or
 * the last fillFrom. Ok applies to editor_.settings, clears the unreadable-colours list, accepts
 * and then stores the scripts path. Cancel only rejects, and anything typed or picked stays in the
 * controls until the next fillFrom.
 */
#include "forms/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "bridge/colours.h"
#include "forms/dialog_controls.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "widgets/fonts.h"
#include "widgets/gradient_tool_button.h"

namespace pw {
namespace {

// Dynamic property name under which each colour button keeps its raw colour value.
const char* const kColourProperty = "pwColour";

// Label in column 0 and box in column 1; the label is the box's buddy and also gives the box its
// accessible name.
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

OptionsDialog::OptionsDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormOptions"));
  // The same 8 pt stand-in for the original's "MS Sans Serif" as the other forms.
  setFont(FormFont());
  setWindowTitle(QStringLiteral("Optionen"));
  setModal(true);

  pages = new QTabWidget(this);
  pages->setObjectName(QStringLiteral("PageControl1"));

  auto* settingsPage = new QWidget;
  auto* settingsLayout = new QVBoxLayout(settingsPage);
  auto* switches = new QGridLayout;
  // Column 2 takes the spare width, so labels and boxes stay packed to the left.
  switches->setColumnStretch(2, 1);
  settingsLayout->addLayout(switches);
  searchNpcBox =
      AddSwitch(switches, 0, QStringLiteral("Suche vorhandene Npc's automatisch heraus:"), "cbSearchNpc");
  searchHeadsBox =
      AddSwitch(switches, 1, QStringLiteral("Suche vorhandene Dialoge heraus:"), "cbSearchHeads");
  autovoiceBox = AddSwitch(switches, 2, QStringLiteral("Erg\u00e4nze automatisch voices:"), "cbAutovoice");
  // The mod's scripts: every name of a list is checked against them, and the code editors offer them.
  scriptsField = new QLineEdit;
  scriptsField->setObjectName(QStringLiteral("EdModSkripte"));
  scriptsField->setToolTip(
      QStringLiteral("Die Gothic.src des Mods oder der Ordner, der sie enth\u00e4lt (Content)"));
  NoLengthLimit(scriptsField);
  scriptsChooseButton = new QPushButton(QStringLiteral("W\u00e4hlen\u2026"));
  scriptsChooseButton->setObjectName(QStringLiteral("btModSkripte"));
  scriptsChooseButton->setAccessibleDescription(QStringLiteral("W\u00e4hlt die Gothic.src des Mods"));
  auto* scriptsRow = new QHBoxLayout;
  scriptsRow->addWidget(scriptsField, 1);
  scriptsRow->addWidget(scriptsChooseButton);
  settingsLayout->addSpacing(8);
  settingsLayout->addWidget(MakeLabel(QStringLiteral("Skripte des Mods:"), scriptsField, settingsPage));
  settingsLayout->addLayout(scriptsRow);
  npcListsButton = new QPushButton(QStringLiteral("NPC-Listen aus den Skripten erstellen"));
  npcListsButton->setObjectName(QStringLiteral("btNpcListen"));
  npcListsButton->setAccessibleDescription(QStringLiteral(
      "Schreibt Npc_Instancen, Npc_voices und Npc_Pfade aus den Instanzen von C_NPC der Skripte"));
  settingsLayout->addWidget(npcListsButton, 0, Qt::AlignLeft);
  connect(scriptsChooseButton, &QPushButton::clicked, this, &OptionsDialog::onChooseScripts);
  connect(npcListsButton, &QPushButton::clicked, this, &OptionsDialog::onMakeNpcLists);
  settingsLayout->addStretch(1);
  pages->addTab(settingsPage, QStringLiteral("Einstellungen"));

  // Until the dialog is first opened, each button shows its key's default colour; the two message
  // buttons hold blue and navy, which the list painter reads.
  const Settings defaults;
  auto* highlightPage = new QWidget;
  auto* rows = new QGridLayout(highlightPage);
  // Label in column 0, buddied to the first button, and a second button in column 2 when given;
  // only the Gespraech row passes nullptr.
  auto addRow = [&](int row, const QString& label, GradientToolButton* head, GradientToolButton* other) {
    auto* text = new QLabel(label);
    text->setBuddy(head);
    rows->addWidget(text, row, 0);
    rows->addWidget(head, row, 1);
    if (other != nullptr) rows->addWidget(other, row, 2);
  };
  kopf1Button = makeColourButton("Spb_Kopf1", QStringLiteral("Kopf: Kopfzeile"), defaults.Kopf1);
  kopf2Button = makeColourButton("Spb_Kopf2", QStringLiteral("Kopf: Endzeile"), defaults.Kopf2);
  condition1Button =
      makeColourButton("Spb_Condition1", QStringLiteral("Condition: Kopfzeile"), defaults.Condition1);
  condition2Button =
      makeColourButton("Spb_Condition2", QStringLiteral("Condition: Endzeile"), defaults.Condition2);
  message1Button = makeColourButton("Spb_Message1", QStringLiteral("Messages: Kopfzeile"), 0x00FF0000);
  message2Button = makeColourButton("Spb_Message2", QStringLiteral("Messages: Textzeile"), 0x00800000);
  code1Button = makeColourButton("Spb_Code1", QStringLiteral("Eigener Code: Kopfzeile"), defaults.Code1);
  code2Button = makeColourButton("Spb_Code2", QStringLiteral("Eigener Code: Textzeile"), defaults.Code2);
  gespraechButton = makeColourButton("Spb_Gespraech", QStringLiteral("Gespr\u00e4ch  beenden: Kopfzeile"),
                                     defaults.Gespraech);
  addRow(0, QStringLiteral("Kopf:"), kopf1Button, kopf2Button);
  addRow(1, QStringLiteral("Condition:"), condition1Button, condition2Button);
  addRow(2, QStringLiteral("Messages:"), message1Button, message2Button);
  addRow(3, QStringLiteral("Eigener Code:"), code1Button, code2Button);
  addRow(4, QStringLiteral("Gespr\u00e4ch  beenden:"), gespraechButton, nullptr);
  // Column 3 and row 5 take the spare space, so the buttons stay packed at the top left.
  rows->setColumnStretch(3, 1);
  rows->setRowStretch(5, 1);
  pages->addTab(highlightPage, QStringLiteral("Highlight"));

  okButton = new QPushButton(QStringLiteral("Ok"));
  okButton->setObjectName(QStringLiteral("btOk"));
  // As default button, Ok is triggered by Enter anywhere in the dialog that does not use the key
  // itself.
  okButton->setDefault(true);
  cancelButton = new QPushButton(QStringLiteral("Abbrechen"));
  cancelButton->setObjectName(QStringLiteral("btAbbrechen"));
  connect(okButton, &QPushButton::clicked, this, &OptionsDialog::onOk);
  connect(cancelButton, &QPushButton::clicked, this, &OptionsDialog::onCancel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addLayout(buttons);
  resize(460, 320);
}

// Fixed 41 by 21 pixels with strong focus, so it is reachable by Tab. It gets its initial colour,
// and a click opens the colour picker for this very button.
GradientToolButton* OptionsDialog::makeColourButton(const char* name, const QString& accessibleName,
                                                    uint32_t colour) {
  auto* button = new GradientToolButton;
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  button->setFixedSize(41, 21);
  button->setFocusPolicy(Qt::StrongFocus);
  setButtonColour(button, colour);
  // The dialog is the connection's context, so the captured button pointer is used only while the
  // dialog exists.
  connect(button, &GradientToolButton::clicked, this, [this, button] { onColourButton(button); });
  return button;
}

// Every button built by makeColourButton has the property set there, so this returns the last
// value given to setButtonColour.
uint32_t OptionsDialog::buttonColour(const GradientToolButton* button) {
  return button->property(kColourProperty).toUInt();
}

void OptionsDialog::setButtonColour(GradientToolButton* button, uint32_t colour) {
  button->setProperty(kColourProperty, colour);
  // When the stored value gives an invalid QColor, the palette's text colour is shown instead. The
  // property keeps the raw value, so applyTo writes back what was loaded, not the fallback.
  QColor shown = ToQColor(colour, palette());
  if (!shown.isValid()) shown = palette().color(QPalette::Text);
  button->setAllColours(shown);
}

void OptionsDialog::fillFrom(const Settings& s) {
  // Only the value 1 ticks a box; a stored 2 shows unticked, and applyTo then writes 0.
  searchNpcBox->setChecked(s.SearchNpc == 1);
  searchHeadsBox->setChecked(s.SearchHeads == 1);
  autovoiceBox->setChecked(s.Autovoice == 1);
  setButtonColour(kopf1Button, s.Kopf1);
  setButtonColour(kopf2Button, s.Kopf2);
  setButtonColour(condition1Button, s.Condition1);
  setButtonColour(condition2Button, s.Condition2);
  setButtonColour(message1Button, s.Message1);
  setButtonColour(message2Button, s.Message2);
  setButtonColour(code1Button, s.Code1);
  setButtonColour(code2Button, s.Code2);
  setButtonColour(gespraechButton, s.Gespraech);
  // The scripts path comes from the editor, not from the Settings passed in, and applyTo never
  // writes it.
  scriptsField->setText(editor_.modScriptsSetting());
}

void OptionsDialog::applyTo(Settings& s) const {
  s.SearchNpc = searchNpcBox->isChecked() ? 1 : 0;
  s.SearchHeads = searchHeadsBox->isChecked() ? 1 : 0;
  s.Autovoice = autovoiceBox->isChecked() ? 1 : 0;
  s.Kopf1 = buttonColour(kopf1Button);
  s.Kopf2 = buttonColour(kopf2Button);
  s.Condition1 = buttonColour(condition1Button);
  s.Condition2 = buttonColour(condition2Button);
  s.Message1 = buttonColour(message1Button);
  s.Message2 = buttonColour(message2Button);
  s.Code1 = buttonColour(code1Button);
  s.Code2 = buttonColour(code2Button);
  s.Gespraech = buttonColour(gespraechButton);
}

void OptionsDialog::onOk() {
  // Applied straight into the editor's live settings; the scripts path is handled on its own after
  // accept().
  applyTo(editor_.settings);
  // The user has now confirmed every colour, those that failed to load included: they are written
  // at exit, so the error does not come back at the next start.
  editor_.loadedSettings.unreadableColours.clear();
  accept();
  // Written at once and read anew in the background.
  editor_.setModScriptsSetting(scriptsField->text());
}

void OptionsDialog::onCancel() { reject(); }

void OptionsDialog::onChooseScripts() {
  const QString chosen = editor_.prompter.getOpenFileName(
      this, scriptsField->text(), QStringLiteral("Gothic.src (*.src *.SRC);;Alle Dateien (*)"), QString());
  if (!chosen.isEmpty()) scriptsField->setText(chosen);
}

// Uses the field's current text even if Ok has not stored it yet.
void OptionsDialog::onMakeNpcLists() { editor_.makeNpcListsFromScripts(this, scriptsField->text()); }

void OptionsDialog::onColourButton(GradientToolButton* button) {
  const QColor preset = button->Color;
  const std::optional<QColor> chosen = editor_.prompter.getColor(this, preset);
  // An empty optional, that is a cancelled picker, keeps the old colour; a chosen colour is stored
  // raw through FromQColor.
  if (chosen) setButtonColour(button, FromQColor(*chosen));
}

}  // namespace pw
