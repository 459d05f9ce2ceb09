#pragma once
// The options dialog: the three switches, the mod's script folder (and the NPC lists made from it),
// and the nine list colours.

#include <QDialog>
#include <cstdint>

#include "settings/settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pw {

class Editor;
class GradientToolButton;

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OptionsDialog(Editor& editor);

  QTabWidget* pages;
  QCheckBox* searchNpcBox;
  QCheckBox* searchHeadsBox;
  QCheckBox* autovoiceBox;
  QLineEdit* scriptsField;           // "Skripte des Mods:": Gothic.src or a folder holding it
  QPushButton* scriptsChooseButton;  // "Wählen…"
  QPushButton* npcListsButton;       // "NPC-Listen aus den Skripten erstellen"
  GradientToolButton* kopf1Button;
  GradientToolButton* kopf2Button;
  GradientToolButton* condition1Button;
  GradientToolButton* condition2Button;
  GradientToolButton* message1Button;
  GradientToolButton* message2Button;
  GradientToolButton* code1Button;
  GradientToolButton* code2Button;
  GradientToolButton* gespraechButton;
  QPushButton* okButton;
  QPushButton* cancelButton;

  // The colour value a button holds.
  static uint32_t buttonColour(const GradientToolButton* button);
  void setButtonColour(GradientToolButton* button, uint32_t colour);

  // Ticks the boxes and colours the buttons from the settings (on every opening).
  void fillFrom(const Settings& settings);
  // What "Ok" takes over into the settings.
  void applyTo(Settings& settings) const;

  void onOk();
  void onCancel();
  void onChooseScripts();
  void onMakeNpcLists();
  // Any colour button: the colour dialog preset with the button's colour.
  void onColourButton(GradientToolButton* button);

 private:
  GradientToolButton* makeColourButton(const char* name, const QString& accessibleName, uint32_t colour);
  Editor& editor_;
};

}  // namespace pw
