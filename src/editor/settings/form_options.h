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


class TFormOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TFormOptions(Editor& editor);

  QTabWidget* PageControl;
  QCheckBox* cbSearchNpc;
  QCheckBox* cbSearchHeads;
  QCheckBox* cbAutovoice;
  AdvToolButton* Spb_Kopf1;
  AdvToolButton* Spb_Kopf2;
  AdvToolButton* Spb_Condition1;
  AdvToolButton* Spb_Condition2;
  AdvToolButton* Spb_Message1;
  AdvToolButton* Spb_Message2;
  AdvToolButton* Spb_Code1;
  AdvToolButton* Spb_Code2;
  AdvToolButton* Spb_Gespraech;
  QPushButton* btOk;
  QPushButton* btAbbrechen;

  // The colour value a button holds.
  static uint32_t ButtonColour(const AdvToolButton* button);
  void SetButtonColour(AdvToolButton* button, uint32_t colour);

  // Ticks the boxes and colours the buttons from the settings (on every opening).
  void fillFrom(const Settings& settings);
  // What "Ok" takes over into the settings.
  void applyTo(Settings& settings) const;

  void btOkClick();
  void btAbbrechenClick();
  // Any colour button: the colour dialog preset with the button's colour.
  void colourButtonClick(AdvToolButton* button);

 private:
  AdvToolButton* makeColourButton(const char* name, const QString& accessibleName, uint32_t colour);
  Editor& editor_;
};

}  // namespace pw
