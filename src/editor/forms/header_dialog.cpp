/*
 * Builds the form for a dialog header: its name, owning NPC, choice text, the important and
 * permanent flags, a known-dialog condition or expert conditions, and extra field lines.
 * setNpcChoices() and setConditionNames() refill the drop-down lists while keeping the typed text.
 * setFields() and clearForInsert() load or empty the controls, and fields() reads them back in
 * Windows-1252. onOk() refuses texts the code page cannot hold and fields set twice, then writes
 * through WriteHeader() at the selected index and indent, closing only on success. The NPC box has
 * two completers: its own completes nothing, and a second offers names as a popup while typing.
 */
#include "forms/header_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include "bridge/text_codec.h"
#include "forms/dialog_controls.h"
#include "list/dialogue_list_model.h"
#include "program/editor.h"
#include "program/prompter.h"
#include "widgets/fonts.h"

namespace pw {
namespace {

// KeepTypedText is applied as well, so a typed name is kept exactly as typed and may be of any
// length.
QComboBox* MakeEditableCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  // Typing a name and pressing Enter must not add it to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  KeepTypedText(combo);
  return combo;
}

// The role that holds each item's case-folded text, by which the model sorts.
constexpr int kSortKeyRole = Qt::UserRole + 1;

// Keeps the box's list sorted, letter case ignored, however it is filled: the NPC names arrive from
// the start-up data as they stand in their file.
void KeepSorted(QComboBox* combo) {
  // A box whose model is not a QStandardItemModel is left unsorted.
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  if (model == nullptr) return;
  model->setSortRole(kSortKeyRole);
  // On every insertion the new rows get their folded key and the whole list is sorted. For
  // example, "wirt", "Anna" and "Bosper" sort by "wirt", "anna" and "bosper", giving Anna, Bosper,
  // wirt.
  QObject::connect(model, &QAbstractItemModel::rowsInserted, combo,
                   [combo, model](const QModelIndex&, int first, int last) {
                     for (int row = first; row <= last; ++row) {
                       if (QStandardItem* item = model->item(row)) {
                         item->setData(item->text().toCaseFolded(), kSortKeyRole);
                       }
                     }
                     // Sorting can move rows under the shown entry, so the edit text is saved and
                     // put back.
                     const QString text = combo->currentText();
                     model->sort(0);
                     combo->setEditText(text);
                   });
}

QCheckBox* MakeCheckBox(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

HeaderDialog::HeaderDialog(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormKopf"));
  setWindowTitle(QStringLiteral("Erstellen eines Dialog-Kopfes"));
  setModal(true);
  setFont(FormFont());

  primaryGroup = new QGroupBox(QStringLiteral("Primary"), this);
  primaryGroup->setObjectName(QStringLiteral("GroupBoxPrimary"));
  nameField = new QLineEdit(primaryGroup);
  nameField->setObjectName(QStringLiteral("EdKopfName"));
  NoLengthLimit(nameField);
  npcBox = MakeEditableCombo("comboNPCName", primaryGroup);
  // Set up before any item is added, so every later fill is sorted.
  KeepSorted(npcBox);
  // A completer of its own beside the box's (which keeps the typed text as it is): it only offers.
  npcCompleter = new QCompleter(new QStringListModel(this), this);
  npcCompleter->setCaseSensitivity(Qt::CaseInsensitive);
  npcCompleter->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
  npcCompleter->setCompletionMode(QCompleter::PopupCompletion);
  npcCompleter->setWidget(npcBox->lineEdit());
  // textEdited fires only for the user's typing, not for setEditText, so filling the box from code
  // opens no popup.
  connect(npcBox->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    npcCompleter->setCompletionPrefix(text);
    // Empty text or no match hides the popup, instead of listing every name or an empty list.
    if (!text.isEmpty() && npcCompleter->completionCount() > 0) {
      npcCompleter->complete();
    } else {
      npcCompleter->popup()->hide();
    }
  });
  // qOverload picks the text overload of activated; the chosen name replaces the typed prefix.
  connect(npcCompleter, qOverload<const QString&>(&QCompleter::activated), this,
          [this](const QString& name) { npcBox->setEditText(name); });
  npcViewerButton = new QPushButton(QStringLiteral("npc?"), primaryGroup);
  npcViewerButton->setObjectName(QStringLiteral("btnpcsuchen"));
  npcViewerButton->setAccessibleDescription(QStringLiteral("Zeigt das Skript des Npc"));
  choiceTextField = new QLineEdit(primaryGroup);
  choiceTextField->setObjectName(QStringLiteral("EdDescription"));
  NoLengthLimit(choiceTextField);

  auto* primary = new QGridLayout(primaryGroup);
  primary->addWidget(MakeLabel(QStringLiteral("Name des Dialoges:"), nameField, primaryGroup), 0, 0, 1, 2);
  primary->addWidget(nameField, 1, 0, 1, 2);
  primary->addWidget(
      MakeLabel(QStringLiteral("Name des Npc dem der Dialog geh\u00f6rt:"), npcBox, primaryGroup), 2, 0, 1,
      2);
  primary->addWidget(npcBox, 3, 0);
  primary->addWidget(npcViewerButton, 3, 1);
  primary->addWidget(MakeLabel(QStringLiteral("Auswahl-Text:"), choiceTextField, primaryGroup), 4, 0, 1, 2);
  primary->addWidget(choiceTextField, 5, 0, 1, 2);
  // Column 0 stretches, so the NPC box takes the width and "npc?" keeps its size.
  primary->setColumnStretch(0, 1);

  advancedGroup = new QGroupBox(QStringLiteral("Advances"), this);
  advancedGroup->setObjectName(QStringLiteral("GroupBoxAdvances"));
  importantBox = MakeCheckBox("cbImportant", QStringLiteral("Npc soll den Helden bei Sehkontakt ansprechen"),
                              advancedGroup);
  permanentBox = MakeCheckBox("cbpermanent", QStringLiteral("Den Dialog immer anzeigen"), advancedGroup);
  conditionBox = MakeEditableCombo("comboCondition", advancedGroup);
  conditionLabel =
      MakeLabel(QStringLiteral("Muss diesen Dialog kennen (Name angeben):"), conditionBox, advancedGroup);
  conditionLabel->setObjectName(QStringLiteral("Label4"));
  expertConditionsBox = MakeCheckBox("cbProfiConditions", QStringLiteral("Profi-Conditions"), advancedGroup);

  extraFieldsBox = new QPlainTextEdit(advancedGroup);
  extraFieldsBox->setObjectName(QStringLiteral("MemoWeitereFelder"));
  // One field a line: a long value scrolls instead of wrapping into what would look like two.
  extraFieldsBox->setLineWrapMode(QPlainTextEdit::NoWrap);
  extraFieldsBox->setTabChangesFocus(true);
  extraFieldsBox->setFixedHeight(64);
  extraFieldsLabel = MakeLabel(QStringLiteral("Weitere Felder:"), extraFieldsBox, advancedGroup);

  auto* advances = new QVBoxLayout(advancedGroup);
  advances->addWidget(importantBox);
  advances->addWidget(permanentBox);
  advances->addWidget(conditionLabel);
  advances->addWidget(conditionBox);
  advances->addWidget(expertConditionsBox);
  advances->addWidget(extraFieldsLabel);
  advances->addWidget(extraFieldsBox);

  okButton = new QPushButton(QStringLiteral("Ok"), this);
  okButton->setObjectName(QStringLiteral("BtOk"));
  okButton->setMinimumSize(137, 33);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(primaryGroup);
  layout->addWidget(advancedGroup);
  layout->addWidget(okButton, 0, Qt::AlignHCenter);
  resize(409, 433);

  // Reading order: "npc?" beside the NPC box it looks up.
  setTabOrder(nameField, npcBox);
  setTabOrder(npcBox, npcViewerButton);
  setTabOrder(npcViewerButton, choiceTextField);
  setTabOrder(choiceTextField, importantBox);
  setTabOrder(importantBox, permanentBox);
  setTabOrder(permanentBox, conditionBox);
  setTabOrder(conditionBox, expertConditionsBox);
  setTabOrder(expertConditionsBox, extraFieldsBox);
  setTabOrder(extraFieldsBox, okButton);
  // NoDefaultButton covers only the buttons that exist when it is called, so it comes after
  // npcViewerButton and okButton are made.
  NoDefaultButton(this);
  // Each opening starts on the name field with its text selected.
  FocusFirstOnOpen(this, [this] { return nameField; });

  connect(okButton, &QPushButton::clicked, this, &HeaderDialog::onOk);
  connect(npcViewerButton, &QPushButton::clicked, this, &HeaderDialog::onNpcViewer);
  // Runs on every change of state, also when a fill ticks or unticks the box.
  connect(expertConditionsBox, &QCheckBox::toggled, this, &HeaderDialog::onExpertConditionsClicked);
  // Run once so that the condition box and label match the unticked start state; toggled fires
  // only on a change.
  onExpertConditionsClicked();
}

HeaderFields HeaderDialog::fields() const {
  HeaderFields f;
  f.name = ToCp1252(nameField->text());
  f.npc = ToCp1252(npcBox->currentText());
  f.condition = ToCp1252(conditionBox->currentText());
  f.description = ToCp1252(choiceTextField->text());
  f.important = importantBox->isChecked();
  f.permanent = permanentBox->isChecked();
  f.profiConditions = expertConditionsBox->isChecked();
  // One pair a line; blank lines carry nothing.
  for (const QString& line : extraFieldsBox->toPlainText().split(QLatin1Char('\n'))) {
    const QString pair = line.trimmed();
    if (!pair.isEmpty()) f.extraFields.push_back(ToCp1252(pair));
  }
  return f;
}

void HeaderDialog::setFields(const HeaderFields& f) {
  nameField->setText(FromCp1252(f.name));
  npcBox->setEditText(FromCp1252(f.npc));
  conditionBox->setEditText(FromCp1252(f.condition));
  choiceTextField->setText(FromCp1252(f.description));
  importantBox->setChecked(f.important);
  permanentBox->setChecked(f.permanent);
  // A changed tick fires toggled, so the condition box and label follow the loaded value.
  expertConditionsBox->setChecked(f.profiConditions);
  QStringList pairs;
  for (const std::string& pair : f.extraFields) pairs << FromCp1252(pair);
  // Joined one per line, in the form that fields() splits and trims again.
  extraFieldsBox->setPlainText(pairs.join(QLatin1Char('\n')));
}

// The text fields and both flags are emptied; the expert-conditions tick and the choice lists are
// kept.
void HeaderDialog::clearForInsert() {
  nameField->clear();
  npcBox->clearEditText();
  conditionBox->clearEditText();
  choiceTextField->clear();
  importantBox->setChecked(false);
  permanentBox->setChecked(false);
  extraFieldsBox->clear();
}

void HeaderDialog::setConditionNames(const std::vector<std::string>& names) {
  const QString text = conditionBox->currentText();
  conditionBox->clear();
  for (const std::string& name : names) conditionBox->addItem(FromCp1252(name));
  // Adding to an empty editable box would show its first item as the text.
  conditionBox->setEditText(text);
}

void HeaderDialog::setNpcChoices(const QStringList& names) {
  const QString text = npcBox->currentText();
  npcBox->clear();
  npcBox->addItems(names);
  if (text.isEmpty()) {
    // With no text before, index -1 leaves the edit field empty instead of showing the first name.
    npcBox->setCurrentIndex(-1);
  } else {
    npcBox->setEditText(text);
  }
  QStringList sorted = names;
  // Sorted case-insensitively because the completer is told its model is sorted that way.
  sorted.sort(Qt::CaseInsensitive);
  static_cast<QStringListModel*>(npcCompleter->model())->setStringList(sorted);
}

void HeaderDialog::onOk() {
  // All five texts are checked, the extra fields as typed. On refusal the dialog stays open and
  // nothing is written.
  if (RefusedForCp1252(editor_, this,
                       {nameField->text(), npcBox->currentText(), conditionBox->currentText(),
                        choiceTextField->text(), extraFieldsBox->toPlainText()})) {
    return;
  }
  const HeaderFields f = fields();
  // The script would set the field twice, and the game keeps only the later value.
  for (const std::string& name : FieldsSetTwice(f)) {
    editor_.prompter.showError(
        this, QStringLiteral("Das Feld \"") + FromCp1252(name) +
                  QStringLiteral("\" ist im Kopf schon gesetzt und steht noch einmal in "
                                 "den weiteren Feldern. Bitte nur an einer Stelle angeben."));
    return;
  }
  ProgramState& state = editor_.state;
  const std::string indent = state.CurrentIndent;
  try {
    // Written at the selected index with the current indent. On a throw the error is shown and the
    // dialog stays open; accept() is reached only after a successful write.
    WriteHeader(state, editor_.list(), indent, state.SelectedIndex, f);
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  accept();
}

void HeaderDialog::onExpertConditionsClicked() {
  const bool profi = expertConditionsBox->isChecked();
  conditionBox->setEnabled(!profi);
  QPalette pal = conditionLabel->palette();
  // The label stays enabled beside the disabled box, so it is greyed by hand with the dialog's
  // disabled text colour; when the box is unticked the label turns black.
  pal.setColor(QPalette::WindowText,
               profi ? palette().color(QPalette::Disabled, QPalette::WindowText) : QColor(Qt::black));
  conditionLabel->setPalette(pal);
}

void HeaderDialog::onNpcViewer() {
  try {
    // The NPC name is passed as typed, in Windows-1252.
    editor_.StartNpcViewer(ToCp1252(npcBox->currentText()));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

}  // namespace pw
