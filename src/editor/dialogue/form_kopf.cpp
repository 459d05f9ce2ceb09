/*
 * Builds the dialog-header form from two group boxes and an OK button, and moves its fields to and
 * from HeaderFields in Windows-1252. On OK it writes the header into the editor's list at the
 * selected index. setFields or clearForInsert prepares the form, and setConditionNames refills the
 * condition suggestions while keeping the typed text. Ticking Profi-Conditions disables the
 * condition box and greys its label; the npc? button opens the named NPC's script.
 */
#include "dialogue/form_kopf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "app/dialogue_list_model.h"
#include "app/editor.h"
#include "app/text_codec.h"
#include "dialogue/dialog_controls.h"

namespace pw {
namespace {

// The list only suggests names; fields() reads whatever is typed, through currentText.
QComboBox* MakeEditableCombo(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  // Typing a name and pressing Enter must not add it to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  KeepTypedText(combo);
  return combo;
}

// A role of its own holds the folded text, so sorting ignores letter case while the shown text
// stays as it is.
constexpr int kSortKeyRole = Qt::UserRole + 1;

// Keeps the box's list sorted, letter case ignored, however it is filled: the NPC names arrive from
// the start-up data as they stand in their file.
void KeepSorted(QComboBox* combo) {
  // Only a QStandardItemModel is sorted this way; with any other model the list keeps its order.
  auto* model = qobject_cast<QStandardItemModel*>(combo->model());
  if (model == nullptr) return;
  model->setSortRole(kSortKeyRole);
  QObject::connect(model, &QAbstractItemModel::rowsInserted, combo,
                   [combo, model](const QModelIndex&, int first, int last) {
                     for (int row = first; row <= last; ++row) {
                       if (QStandardItem* item = model->item(row)) {
                         // Each new row gets its folded key, so "Diego" and "diego" sort alike.
                         item->setData(item->text().toCaseFolded(), kSortKeyRole);
                       }
                     }
                     // The edit text is saved and put back around the sort, so rows arriving while
                     // the user types do not replace the typed text.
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

TFormKopf::TFormKopf(Editor& editor) : QDialog(nullptr), editor_(editor) {
  setObjectName(QStringLiteral("TFormKopf"));
  setWindowTitle(QStringLiteral("Erstellen eines Dialog-Kopfes"));
  setModal(true);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

  GroupBoxPrimary = new QGroupBox(QStringLiteral("Primary"), this);
  GroupBoxPrimary->setObjectName(QStringLiteral("GroupBoxPrimary"));
  EdKopfName = new QLineEdit(GroupBoxPrimary);
  EdKopfName->setObjectName(QStringLiteral("EdKopfName"));
  NoLengthLimit(EdKopfName);
  comboNPCName = MakeEditableCombo("comboNPCName", GroupBoxPrimary);
  KeepSorted(comboNPCName);
  btnpcsuchen = new QPushButton(QStringLiteral("npc?"), GroupBoxPrimary);
  btnpcsuchen->setObjectName(QStringLiteral("btnpcsuchen"));
  btnpcsuchen->setAccessibleDescription(QStringLiteral("Zeigt das Skript des Npc"));
  EdDescription = new QLineEdit(GroupBoxPrimary);
  EdDescription->setObjectName(QStringLiteral("EdDescription"));
  NoLengthLimit(EdDescription);

  auto* primary = new QGridLayout(GroupBoxPrimary);
  primary->addWidget(MakeLabel(QStringLiteral("Name des Dialoges:"), EdKopfName, GroupBoxPrimary), 0, 0, 1,
                     2);
  primary->addWidget(EdKopfName, 1, 0, 1, 2);
  primary->addWidget(
      MakeLabel(QStringLiteral("Name des Npc dem der Dialog geh\u00f6rt:"), comboNPCName, GroupBoxPrimary), 2,
      0, 1, 2);
  primary->addWidget(comboNPCName, 3, 0);
  primary->addWidget(btnpcsuchen, 3, 1);
  primary->addWidget(MakeLabel(QStringLiteral("Auswahl-Text:"), EdDescription, GroupBoxPrimary), 4, 0, 1, 2);
  primary->addWidget(EdDescription, 5, 0, 1, 2);
  primary->setColumnStretch(0, 1);

  GroupBoxAdvances = new QGroupBox(QStringLiteral("Advances"), this);
  GroupBoxAdvances->setObjectName(QStringLiteral("GroupBoxAdvances"));
  cbImportant = MakeCheckBox("cbImportant", QStringLiteral("Npc soll den Helden bei Sehkontakt ansprechen"),
                             GroupBoxAdvances);
  cbpermanent = MakeCheckBox("cbpermanent", QStringLiteral("Den Dialog immer anzeigen"), GroupBoxAdvances);
  comboCondition = MakeEditableCombo("comboCondition", GroupBoxAdvances);
  Label4 = MakeLabel(QStringLiteral("Muss diesen Dialog kennen (Name angeben):"), comboCondition,
                     GroupBoxAdvances);
  Label4->setObjectName(QStringLiteral("Label4"));
  cbProfiConditions = MakeCheckBox("cbProfiConditions", QStringLiteral("Profi-Conditions"), GroupBoxAdvances);

  auto* advances = new QVBoxLayout(GroupBoxAdvances);
  advances->addWidget(cbImportant);
  advances->addWidget(cbpermanent);
  advances->addWidget(Label4);
  advances->addWidget(comboCondition);
  advances->addWidget(cbProfiConditions);

  BtOk = new QPushButton(QStringLiteral("Ok"), this);
  BtOk->setObjectName(QStringLiteral("BtOk"));
  BtOk->setMinimumSize(137, 33);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBoxPrimary);
  layout->addWidget(GroupBoxAdvances);
  layout->addWidget(BtOk, 0, Qt::AlignHCenter);
  resize(409, 433);

  // Tab runs down the fields to OK and only then to the npc? button, though that button sits
  // beside the NPC box.
  setTabOrder(EdKopfName, comboNPCName);
  setTabOrder(comboNPCName, EdDescription);
  setTabOrder(EdDescription, cbImportant);
  setTabOrder(cbImportant, cbpermanent);
  setTabOrder(cbpermanent, comboCondition);
  setTabOrder(comboCondition, cbProfiConditions);
  setTabOrder(cbProfiConditions, BtOk);
  setTabOrder(BtOk, btnpcsuchen);
  NoDefaultButton(this);

  connect(BtOk, &QPushButton::clicked, this, &TFormKopf::BtOkClick);
  connect(btnpcsuchen, &QPushButton::clicked, this, &TFormKopf::btnpcsuchenClick);
  // Runs on every change of state, also when a fill ticks or unticks the box.
  connect(cbProfiConditions, &QCheckBox::toggled, this, &TFormKopf::cbProfiConditionsClick);
  // Called once so that the condition box and its label start out matching the box's state.
  cbProfiConditionsClick();
}

// Each text goes through ToCp1252, so a character outside the code page comes back as '?'.
HeaderFields TFormKopf::fields() const {
  HeaderFields f;
  f.name = ToCp1252(EdKopfName->text());
  f.npc = ToCp1252(comboNPCName->currentText());
  f.condition = ToCp1252(comboCondition->currentText());
  f.description = ToCp1252(EdDescription->text());
  f.important = cbImportant->isChecked();
  f.permanent = cbpermanent->isChecked();
  f.profiConditions = cbProfiConditions->isChecked();
  return f;
}

void TFormKopf::setFields(const HeaderFields& f) {
  EdKopfName->setText(FromCp1252(f.name));
  // setEditText rather than choosing a list item, so a name the list lacks still shows.
  comboNPCName->setEditText(FromCp1252(f.npc));
  comboCondition->setEditText(FromCp1252(f.condition));
  EdDescription->setText(FromCp1252(f.description));
  cbImportant->setChecked(f.important);
  cbpermanent->setChecked(f.permanent);
  cbProfiConditions->setChecked(f.profiConditions);
}

// Profi-Conditions keeps its last state, and both combo lists keep their items.
void TFormKopf::clearForInsert() {
  EdKopfName->clear();
  comboNPCName->clearEditText();
  comboCondition->clearEditText();
  EdDescription->clear();
  cbImportant->setChecked(false);
  cbpermanent->setChecked(false);
}

void TFormKopf::setConditionNames(const std::vector<std::string>& names) {
  // The typed condition survives the clear and the refill.
  const QString text = comboCondition->currentText();
  comboCondition->clear();
  for (const std::string& name : names) comboCondition->addItem(FromCp1252(name));
  // Adding to an empty editable box would show its first item as the text.
  comboCondition->setEditText(text);
}

void TFormKopf::BtOkClick() {
  ProgramState& state = editor_.state;
  const std::string indent = state.CurrentIndent;
  try {
    // On an exception the message is shown and the dialog stays open with its fields unchanged.
    WriteHeader(state, editor_.list(), indent, state.SelectedIndex, fields());
  } catch (const std::exception& e) {
    editor_.showError(e.what());
    return;
  }
  accept();
}

void TFormKopf::cbProfiConditionsClick() {
  const bool profi = cbProfiConditions->isChecked();
  // Disabling keeps the condition's text, and fields() still reads it.
  comboCondition->setEnabled(!profi);
  QPalette pal = Label4->palette();
  // The label takes the disabled text colour while profi is on, and black otherwise.
  pal.setColor(QPalette::WindowText,
               profi ? palette().color(QPalette::Disabled, QPalette::WindowText) : QColor(Qt::black));
  Label4->setPalette(pal);
}

void TFormKopf::btnpcsuchenClick() {
  try {
    // The name goes as typed, even if no list item matches. A viewer error is shown here, not
    // passed on.
    editor_.StartNpcViewer(ToCp1252(comboNPCName->currentText()));
  } catch (const std::exception& e) {
    editor_.showError(e.what());
  }
}

}  // namespace pw
