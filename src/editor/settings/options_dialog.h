#pragma once
// The options dialog: the three switches and the nine list colours.

#include <QDialog>
#include <cstdint>

#include "settings/settings.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace pw {

class Editor;
class AdvToolButton;


class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OptionsDialog(Editor& editor);

  QTabWidget* pages;
  QCheckBox* searchNpcBox;
  QCheckBox* searchHeadsBox;
  QCheckBox* autovoiceBox;
  AdvToolButton* kopf1Button;
  AdvToolButton* kopf2Button;
  AdvToolButton* condition1Button;
  AdvToolButton* condition2Button;
  AdvToolButton* message1Button;
  AdvToolButton* message2Button;
  AdvToolButton* code1Button;
  AdvToolButton* code2Button;
  AdvToolButton* gespraechButton;
  QPushButton* okButton;
  QPushButton* cancelButton;

  // The colour value a button holds.
  static uint32_t buttonColour(const AdvToolButton* button);
  void setButtonColour(AdvToolButton* button, uint32_t colour);

  // Ticks the boxes and colours the buttons from the settings (on every opening).
  void fillFrom(const Settings& settings);
  // What "Ok" takes over into the settings.
  void applyTo(Settings& settings) const;

  void onOk();
  void onCancel();
  // Any colour button: the colour dialog preset with the button's colour.
  void onColourButton(AdvToolButton* button);

 private:
  AdvToolButton* makeColourButton(const char* name, const QString& accessibleName, uint32_t colour);
  Editor& editor_;
};

}  // namespace pw
