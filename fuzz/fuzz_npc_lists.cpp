// Any bytes as the three NPC lists, a name, the remembered voices and a typed voice, separated by the
// byte 0x1E in this order: instances, voices, paths, name, remembered lines (LF between them), voice.
// A list part that is the single byte 0x1F is a missing file. Then the voice lookup, remembering,
// the script path and the NPC names. A listed name beyond the end of a shorter list is the list's
// index error, a missing list for the script path is the open error; anything else is a fault.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "fuzz_support.h"
#include "settings/npc_lists.h"
#include "text/search.h"

namespace {

using namespace pw;

constexpr char kPartSeparator = '\x1e';
constexpr std::string_view kMissing = "\x1f";

std::vector<std::string_view> Parts(std::string_view bytes) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = bytes.find(kPartSeparator, start);
    parts.push_back(
        bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  while (parts.size() < 6) parts.emplace_back();
  return parts;
}

struct ListFile {
  const char* name;
  bool present;
  std::vector<std::string> lines;
};

ListFile PlaceList(const std::string& dir, const char* name, std::string_view part) {
  const std::string path = dir + name;
  if (part == kMissing) {
    ::unlink(path.c_str());
    return {name, false, {}};
  }
  pw::fuzz::WriteFile(path, part);
  return {name, true, SplitLines(part)};
}

bool Listed(const ListFile& instances, std::string_view name) {
  if (!instances.present) return false;
  for (const std::string& line : instances.lines) {
    if (TextEquals(line, name, 0) == 1) return true;
  }
  return false;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines) {
    if (l == line) return true;
  }
  return false;
}

bool EndsOneOf(const std::vector<std::string>& lines, const std::string& tail) {
  for (const std::string& l : lines) {
    if (l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = Parts(pw::fuzz::AsText(data, size));
  const std::string& dir = pw::fuzz::ProcessTempDir();
  const ListFile instances = PlaceList(dir, kNpcInstanceList, parts[0]);
  const ListFile voices = PlaceList(dir, kNpcVoiceList, parts[1]);
  const ListFile paths = PlaceList(dir, kNpcPathList, parts[2]);
  const std::string name(parts[3]);
  std::vector<std::string> remembered = SplitLines(parts[4]);
  const std::string voice(parts[5]);
  SearchState search;

  const auto names = LoadNpcNames(dir);
  FUZZ_CHECK(names.has_value() == instances.present);
  if (names) FUZZ_CHECK(*names == instances.lines);
  FUZZ_CHECK(MissingListWarnings(dir).size() == (instances.present ? 0u : 1u) + (voices.present ? 0u : 1u));

  try {
    const std::string found = LookupVoice(search, dir, remembered, name);
    // From the end of a remembered line, or a line of the voice list.
    FUZZ_CHECK(found.empty() || EndsOneOf(remembered, found) || Contains(voices.lines, found));
  } catch (const ListIndexError& e) {
    FUZZ_CHECK(voices.present && e.index() >= static_cast<long>(voices.lines.size()));
  }

  const size_t before = remembered.size();
  RememberVoice(search, dir, remembered, name, voice);
  if (Listed(instances, name)) {
    FUZZ_CHECK(remembered.size() == before);
  } else {
    FUZZ_CHECK(remembered.size() == before || remembered.size() == before + 1);
    // What was just remembered is what the lookup gives for that name. A name or voice that reads
    // like a failure text of the search routines is taken for one, as everywhere in the program.
    if (!name.empty() && !IsSentinel(name) && !IsSentinel(voice)) {
      FUZZ_CHECK(LookupVoice(search, dir, remembered, name) == voice);
    }
  }

  try {
    const std::string path = NpcScriptPath(search, dir, name);
    FUZZ_CHECK(path.empty() || Contains(paths.lines, path));
  } catch (const NpcListOpenError&) {
    FUZZ_CHECK(!paths.present || !instances.present);
  } catch (const ListIndexError& e) {
    FUZZ_CHECK(paths.present && e.index() >= static_cast<long>(paths.lines.size()));
  }
  return 0;
}
