/*
 * Installs a translator that answers only the QShortcut context, with German names for a fixed set
 * of key words. Any other context or word gets an empty string.
 */
#include "bridge/key_names.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QVariant>
#include <cstring>

namespace pw {
namespace {

// Qt names keys and modifiers through its "QShortcut" texts; this answers those the editor shows.
class GermanKeyNames : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* sourceText, const char*, int) const override {
    // A null context or text, or any context other than QShortcut, gets no answer.
    if (context == nullptr || sourceText == nullptr || std::strcmp(context, "QShortcut") != 0) return {};
    static const struct {
      const char* english;
      const char* german;  // UTF-8
    } kNames[] = {
        {"Ctrl", "Strg"},         {"Shift", "Umschalt"},   {"Alt", "Alt"},       {"Ins", "Einfg"},
        {"Del", "Entf"},          {"Return", "Eingabe"},   {"Enter", "Eingabe"}, {"Up", "Pfeil hoch"},
        {"Down", "Pfeil runter"}, {"Menu", "Men\xc3\xbc"},
    };
    for (const auto& name : kNames) {
      if (std::strcmp(sourceText, name.english) == 0) return QString::fromUtf8(name.german);
    }
    return {};
  }
};

}  // namespace

void InstallGermanKeyNames() {
  QCoreApplication* app = QCoreApplication::instance();
  // A dynamic property on the application marks the install, so repeated calls add no second
  // translator.
  if (app == nullptr || app->property("pwGermanKeyNames").toBool()) return;
  app->setProperty("pwGermanKeyNames", true);
  // The application is the translator's parent and so deletes it.
  QCoreApplication::installTranslator(new GermanKeyNames(app));
}

}  // namespace pw
