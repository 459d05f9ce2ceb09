/*
 * Builds German user messages by converting Windows-1252 templates to UTF-8 around values that are
 * already UTF-8, and gives German reasons for common errno values. FillTemplate replaces only the
 * first %s or %d. The two-placeholder templates are split at their first %s: the path goes in as
 * it is, and only the tail passes through FillTemplate for the reason. Inserted values are never
 * converted, only the template pieces.
 */
#include "text/messages.h"

#include <cerrno>
#include <cstring>

#include "text/cp1252.h"

namespace pw {
namespace {

// The literals are split after each hex escape because "\xf6ffnet" would read the following hex
// letters into the same escape.
constexpr std::string_view kOpenError = "Datei %s kann nicht ge\xf6" "ffnet werden. %s";
constexpr std::string_view kCreateError = "Datei \"%s\" kann nicht erstellt werden. %s";
constexpr std::string_view kListIndexError = "Listenindex \xfc" "berschreitet das Maximum (%d)";

}  // namespace

std::string FillTemplate(std::string_view cp1252Template, std::string_view valueUtf8) {
  size_t at = std::string_view::npos;
  // The loop stops one byte early, so a '%' at the very end has no letter to inspect and stays
  // text; any other '%' pair also stays.
  for (size_t i = 0; i + 1 < cp1252Template.size(); ++i) {
    if (cp1252Template[i] == '%' && (cp1252Template[i + 1] == 's' || cp1252Template[i + 1] == 'd')) {
      at = i;
      break;
    }
  }
  // With no placeholder the whole template is converted and the value is dropped.
  if (at == std::string_view::npos) return Cp1252ToUtf8(cp1252Template);
  // The value goes in verbatim between the converted halves; %d is only a marker here, and the
  // caller passes the number as text, so FormatListIndexError(7) ends in "(7)".
  return Cp1252ToUtf8(cp1252Template.substr(0, at)) + std::string(valueUtf8) +
         Cp1252ToUtf8(cp1252Template.substr(at + 2));
}

std::string FormatOpenError(std::string_view pathUtf8, std::string_view reasonUtf8) {
  // The first fill happens on the template before the path is inserted, so a "%s" in a
  // file name is never taken for the second placeholder.
  const size_t first = kOpenError.find("%s");
  // The head before the first %s is converted on its own, and the path is appended unconverted.
  const std::string head = Cp1252ToUtf8(kOpenError.substr(0, first));
  const std::string tail = FillTemplate(kOpenError.substr(first + 2), reasonUtf8);
  return head + std::string(pathUtf8) + tail;
}

// Same split as FormatOpenError, so a "%s" inside the path is never filled.
std::string FormatCreateError(std::string_view pathUtf8, std::string_view reasonUtf8) {
  const size_t first = kCreateError.find("%s");
  const std::string head = Cp1252ToUtf8(kCreateError.substr(0, first));
  const std::string tail = FillTemplate(kCreateError.substr(first + 2), reasonUtf8);
  return head + std::string(pathUtf8) + tail;
}

std::string FormatListIndexError(long index) {
  return FillTemplate(kListIndexError, std::to_string(index));
}

// These reasons are written directly as UTF-8 escapes, unlike the Windows-1252 templates, because
// they are returned without conversion; any other value gets std::strerror's text.
std::string SystemReason(int errorNumber) {
  switch (errorNumber) {
    case ENOENT:
      return "Das System kann die angegebene Datei nicht finden";
    case ENOTDIR:
      return "Das System kann den angegebenen Pfad nicht finden";
    case EACCES:
    // EACCES and EPERM share one reason.
    case EPERM:
      return "Zugriff verweigert";
    case EISDIR:
      return "Zugriff verweigert (ein Ordner)";
    case ENOSPC:
      return "Auf dem Datentr\xc3\xa4ger ist nicht gen\xc3\xbcgend Speicherplatz vorhanden";
    case EFBIG:
      return "Die Datei ist zu gro\xc3\x9f";
    case EROFS:
      return "Der Datentr\xc3\xa4ger ist schreibgesch\xc3\xbctzt";
    case ENAMETOOLONG:
      return "Der Dateiname ist zu lang";
    default:
      return std::strerror(errorNumber);
  }
}

}  // namespace pw
