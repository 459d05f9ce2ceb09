#pragma once
// The room of the bridge: where core values meet Qt. Windows-1252 text (here), colours as the
// settings store them (colours.h), key names as Qt spells them (key_names.h), Daedalus for
// QScintilla: its highlighting (daedalus_lexer.h) and the mod's names to complete (mod_apis.h,
// completion_names.h). It uses the core, Qt and QScintilla, nothing else of the editor.
//
// This file: Windows-1252 at the widget boundary: core text is bytes, widgets show QString.

#include <QString>
#include <string>
#include <string_view>

namespace pw {

QString FromCp1252(std::string_view bytes);
// Characters the code page cannot hold become '?' (a surrogate pair gives one '?').
std::string ToCp1252(const QString& text);
QString FromUtf8(const std::string& text);

// The characters of `text` that Windows-1252 cannot hold, each once, in order ("" when none).
QString Cp1252Missing(const QString& text);
// The message that names them, for a form that refuses to go on.
QString Cp1252MissingMessage(const QString& missing);

}  // namespace pw
