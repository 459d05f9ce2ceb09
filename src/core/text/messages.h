#pragma once
// The program's own message texts. Stored as Windows-1252 (as the program shows them) and handed out
// as UTF-8 ready for display, with the placeholders filled in.

#include <string>
#include <string_view>

namespace pw {

// "Datei %s kann nicht geöffnet werden. %s"
std::string FormatOpenError(std::string_view pathUtf8, std::string_view reasonUtf8);
// "Datei "%s" kann nicht erstellt werden. %s"
std::string FormatCreateError(std::string_view pathUtf8, std::string_view reasonUtf8);
// "Listenindex überschreitet das Maximum (%d)"
std::string FormatListIndexError(long index);

// The system's reason for an errno value, in German for the common cases.
std::string SystemReason(int errorNumber);

// Replaces the first "%s" or "%d" of a Windows-1252 template, then converts it to UTF-8.
std::string FillTemplate(std::string_view cp1252Template, std::string_view valueUtf8);

}  // namespace pw
