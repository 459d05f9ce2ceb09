#pragma once
// Windows-1252 at the widget boundary: core text is bytes, widgets show QString.

#include <QString>
#include <string>
#include <string_view>

namespace pw {

QString FromCp1252(std::string_view bytes);
// Characters the code page cannot hold become '?' (a surrogate pair gives one '?').
std::string ToCp1252(const QString& text);
QString FromUtf8(const std::string& text);

}  // namespace pw
