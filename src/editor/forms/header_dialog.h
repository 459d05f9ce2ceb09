#pragma once
// The header dialog "Erstellen eines Dialog-Kopfes": name, NPC, choice text, the flags and the
// condition of one dialogue. It only collects values; WriteHeader puts them into the list.

#include <QDialog>
#include <string>
#include <vector>

#include "dialogue/header.h"

class QCheckBox;
class QComboBox;
class QCompleter;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pw {

class Editor;

class HeaderDialog : public QDialog {
  Q_OBJECT
 public:
  explicit HeaderDialog(Editor& editor);

  QGroupBox* primaryGroup;
  QGroupBox* advancedGroup;
  QLineEdit* nameField;
  QComboBox* npcBox;         // its list sorts itself
  QCompleter* npcCompleter;  // offers the NPC names while typing, letter case ignored
  QLineEdit* choiceTextField;
  QCheckBox* importantBox;
  QCheckBox* permanentBox;
  QLabel* conditionLabel;
  QComboBox* conditionBox;
  QCheckBox* expertConditionsBox;
  QLabel* extraFieldsLabel;
  QPlainTextEdit* extraFieldsBox;  // "Weitere Felder:", one "name = value" a line
  QPushButton* okButton;
  QPushButton* npcViewerButton;

  // What the controls hold (Windows-1252).
  HeaderFields fields() const;
  // Edit: every control reset, then filled from a head line's fields.
  void setFields(const HeaderFields& fields);
  // "Kopf einfügen": texts emptied, important and permanent unticked; "Profi-Conditions" and the
  // lists of the two boxes stay.
  void clearForInsert();
  // The list of dialogue names offered as condition; the box's text stays empty.
  void setConditionNames(const std::vector<std::string>& names);
  // The NPC box's list and what it offers while typing (the NPC list's names and the mod's NPCs);
  // its text stays.
  void setNpcChoices(const QStringList& names);

  void onOk();
  void onExpertConditionsClicked();
  void onNpcViewer();

 private:
  Editor& editor_;
};

}  // namespace pw
