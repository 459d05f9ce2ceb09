// Any bytes as Options.ini: loaded, saved, loaded again. What was loaded survives the save, a second
// save changes no byte, the [Gothic] entry is never touched; and the number and colour texts read
// back what they write. The main window's place, written into the same file, reads back as written
// and changes none of the settings.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "settings/settings.h"
#include "settings/window_placement.h"

namespace {

using namespace pw;

void CheckNumberTexts(std::string_view text, uint32_t bits) {
  if (const auto value = ParseInteger(text)) {
    FUZZ_CHECK(ParseInteger(std::to_string(*value)) == value);
  }
  if (const auto colour = TextToColour(text)) {
    FUZZ_CHECK(TextToColour(ColourToText(*colour)) == colour);
  }
  const std::string written = ColourToText(bits);
  FUZZ_CHECK(TextToColour(written) == bits);
  // "$" and eight capital hex digits, or a name of the table.
  FUZZ_CHECK(written[0] == '$' ? written.size() == 9 : written.compare(0, 2, "cl") == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes = pw::fuzz::AsText(data, size);
  uint32_t bits = 0;
  for (size_t k = 0; k < size && k < 4; ++k) bits = bits << 8 | data[k];
  CheckNumberTexts(bytes.substr(0, bytes.find('\n')).substr(0, 64), bits);

  const std::string& dir = pw::fuzz::ProcessTempDir();
  const std::string path = dir + kOptionsFileName;
  pw::fuzz::WriteFile(path, bytes);

  const std::string gamePath = ReadGamePath(dir);
  const LoadedSettings first = LoadSettings(dir);
  FUZZ_CHECK(first.error.empty() == first.unreadableColours.empty());
  FUZZ_CHECK(SaveSettings(dir, first.settings, first).ok);
  const std::string saved = pw::fuzz::ReadFile(path);

  const LoadedSettings second = LoadSettings(dir);
  FUZZ_CHECK(second.settings == first.settings);
  FUZZ_CHECK(second.error == first.error);
  FUZZ_CHECK(second.unreadableColours == first.unreadableColours);
  FUZZ_CHECK(ReadGamePath(dir) == gamePath);

  FUZZ_CHECK(SaveSettings(dir, second.settings, second).ok);
  FUZZ_CHECK(pw::fuzz::ReadFile(path) == saved);

  // Changed values are written and read back, whatever the file held around them.
  Settings changed = first.settings;
  changed.SearchNpc = first.settings.SearchNpc == 1 ? 0 : 1;
  changed.Code2 = bits;
  changed.Gespraech = ~bits;
  FUZZ_CHECK(SaveSettings(dir, changed, second).ok);
  const LoadedSettings third = LoadSettings(dir);
  FUZZ_CHECK(third.settings == changed);
  FUZZ_CHECK(ReadGamePath(dir) == gamePath);

  const std::optional<WindowPlacement> stored = LoadWindowPlacement(dir);
  FUZZ_CHECK(!stored || (stored->width > 0 && stored->height > 0));
  const WindowPlacement placement{static_cast<int>(bits), -static_cast<int>(bits >> 1),
                                  1 + static_cast<int>(bits >> 8), 1 + static_cast<int>(bits >> 9),
                                  (bits & 1) != 0};
  FUZZ_CHECK(SaveWindowPlacement(dir, placement).ok);
  FUZZ_CHECK(LoadWindowPlacement(dir) == placement);
  const LoadedSettings fourth = LoadSettings(dir);
  FUZZ_CHECK(fourth.settings == changed);
  FUZZ_CHECK(fourth.unreadableColours == third.unreadableColours);
  FUZZ_CHECK(ReadGamePath(dir) == gamePath);
  return 0;
}
