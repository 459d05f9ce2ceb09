/*
 * Declares the message dialog; it holds a reference, so its Editor must outlive it.
 */
#pragma once

#include <QDialog>

namespace pw {

class Editor;

class TFormMessage : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMessage(Editor& editor);

 private:
  Editor& editor_;
};

}  // namespace pw
