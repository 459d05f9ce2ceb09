/*
 * Looks up NPC data in parallel list files, read afresh at each call, and keeps remembered speaker
 * voices as "name = voice" lines in a vector the caller owns. A name's 0-based line in the
 * instance list, found by a whole-line match ignoring case, selects the same line of the voice or
 * path list. Existence checks before reading decide when a missing list just yields nothing. The
 * start-up warnings are built from Windows-1252 lines and converted to UTF-8 for display.
 */
#include "settings/npc_lists.h"

#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "io/file_io.h"
#include "settings/settings.h"
#include "text/cp1252.h"

namespace pw {
namespace {

constexpr std::string_view kRememberSeparator = " = ";

// Any read failure becomes NpcListOpenError, carrying the file layer's message.
std::vector<std::string> ReadList(const std::string& path) {
  std::string bytes;
  const FileResult result = ReadWholeFile(path, bytes);
  if (!result) throw NpcListOpenError(result.message);
  return SplitLines(bytes);
}

// The 0-based line of the first whole-line match, ignoring case; -1 when none.
long FindListed(const std::vector<std::string>& instances, std::string_view name) {
  for (size_t i = 0; i < instances.size(); ++i) {
    if (TextEquals(instances[i], name, 0) == 1) return static_cast<long>(i);
  }
  return -1;
}

// The parallel list's line for a listed name; a shorter list is an index error, as for any list.
const std::string& LineAt(const std::vector<std::string>& list, long index) {
  // Example: a name on the fifth instance line gives index 4; a voice list of four lines then
  // throws ListIndexError(4).
  if (index >= static_cast<long>(list.size())) throw ListIndexError(index);
  return list[static_cast<size_t>(index)];
}

// Looks for `name` anywhere in the line, unlike the whole-line match of FindListed.
bool ContainsName(SearchState& search, std::string_view line, std::string_view name) {
  return !IsSentinel(SearchNeedle(search, name, {}, line, 0));
}

// Separators go only between lines: {"a", "b"} gives "a\r\nb", with no line end after the last.
std::string JoinCrLf(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

}  // namespace

std::string LookupVoice(SearchState& search, const std::string& appDir,
                        const std::vector<std::string>& remembered, std::string_view name) {
  for (const auto& line : remembered) {
    if (!ContainsName(search, line, name)) continue;
    // The first line that mentions the name decides, even when it holds no voice for it.
    const std::string marker = std::string(name) + std::string(kRememberSeparator);
    // Example: for the line "Wache = 7" and the name Wache, the marker is "Wache = " and the voice
    // is 7.
    const std::string_view voice = ExtractBetween(search, marker, {}, line, 0);
    return IsSentinel(voice) ? std::string() : std::string(voice);
  }

  const std::string voicePath = appDir + kNpcVoiceList;
  const std::string instancePath = appDir + kNpcInstanceList;
  // Both lists must exist before either is read, so a missing one gives an empty voice instead of
  // an exception.
  if (!FileExists(voicePath) || !FileExists(instancePath)) return {};
  const std::vector<std::string> voices = ReadList(voicePath);
  const long index = FindListed(ReadList(instancePath), name);
  if (index < 0) return {};
  return LineAt(voices, index);
}

void RememberVoice(SearchState& search, const std::string& appDir, std::vector<std::string>& remembered,
                   std::string_view name, std::string_view voice) {
  // The early return below is needed because LookupVoice consults the remembered lines before the
  // lists; a remembered line for a listed NPC would otherwise win over the voice list.
  const std::string instancePath = appDir + kNpcInstanceList;
  // Listed NPCs take their voice from the voice list.
  if (FileExists(instancePath) && FindListed(ReadList(instancePath), name) >= 0) return;

  std::string entry = std::string(name) + std::string(kRememberSeparator) + std::string(voice);
  // The first line containing the name is replaced, which is the same line LookupVoice stops at,
  // so the new voice is the one read next.
  for (auto& line : remembered) {
    if (ContainsName(search, line, name)) {
      line = std::move(entry);
      return;
    }
  }
  remembered.push_back(std::move(entry));
}

std::optional<std::vector<std::string>> LoadNpcNames(const std::string& appDir) {
  const std::string path = appDir + kNpcInstanceList;
  // nullopt marks a missing list; an existing list with no lines gives an empty vector.
  if (!FileExists(path)) return std::nullopt;
  return ReadList(path);
}

std::string NpcScriptPath(SearchState& /*search*/, const std::string& appDir, std::string_view name) {
  const std::vector<std::string> paths = ReadList(appDir + kNpcPathList);
  const long index = FindListed(ReadList(appDir + kNpcInstanceList), name);
  if (index < 0) return {};
  return LineAt(paths, index);
}

bool GamePathDisablesNpcButtons(const std::string& appDir) {
  const std::string path = ReadGamePath(appDir);
  // The whole value is compared. The default "Kein Eintag" for a missing entry matches neither
  // text, so the buttons stay enabled.
  return TextEquals(path, "Kein Gothic vorhanden", 0) == 1 || TextEquals(path, "Buggy Pfad", 0) == 1;
}

std::vector<std::string> MissingListWarnings(const std::string& appDir, const ListPlaces& places) {
  // "ihrem Ordner" stays as it always was; the folder itself follows, since it is not the program's
  // own for an installed program.
  const auto withPlace = [&places](std::string warning, std::string_view listName) {
    if (places.folder.empty()) return warning;
    warning += "\r\n\r\nIhr Ordner: " + places.folder + "\r\nLegen Sie die Liste dort als ";
    warning += listName;
    warning += " ab.";
    // The examples sentence is added only after the folder line, so it needs a known folder too.
    if (!places.examples.empty()) {
      warning += "\r\n" + Cp1252ToUtf8("Zum Ausprobieren k\xf6" "nnen Sie die Beispiel-Listen aus ") +
                 places.examples + " dorthin kopieren.";
    }
    return warning;
  };
  std::vector<std::string> warnings;
  if (!FileExists(appDir + kNpcInstanceList)) {
    // Each message is converted from Windows-1252 before withPlace appends the text from `places`,
    // which is UTF-8 already, so those bytes are never converted a second time.
    warnings.push_back(withPlace(Cp1252ToUtf8(JoinCrLf({
                                     "Sie haben keine Npc Instanz Liste in ihrem Ordner.",
                                     "Um alle Funktionen auszunutzen, m\xfc"
                                     "ssen Sie eine Instance Liste",
                                     "mit dem Listenpfleger erstellen.",
                                 })),
                                 kNpcInstanceList));
  }
  if (!FileExists(appDir + kNpcVoiceList)) {
    warnings.push_back(withPlace(Cp1252ToUtf8(JoinCrLf({
                                     "Sie haben keine Npc Voice Liste in ihrem Ordner.",
                                     "Um alle Funktionen auszunutzen, m\xfc"
                                     "ssen Sie eine Voice Liste",
                                     "mit dem Listenpfleger erstellen.",
                                 })),
                                 kNpcVoiceList));
  }
  return warnings;
}

}  // namespace pw
