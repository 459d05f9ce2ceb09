// Any bytes as a Daedalus script, played: the Probelauf never crashes, never hangs (libFuzzer's
// timeout), and keeps its transcript in order. The input's last bytes are the choices: each the
// menu entry to take (modulo the menu), a high bit also takes it back, a byte 0xFF sets the first
// Annahme instead.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "play/play.h"
#include "play/story.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pw;
  std::string_view text = pw::fuzz::AsText(data, size);
  const size_t k = std::min<size_t>(text.size(), 12);
  const std::string_view choices = text.substr(text.size() - k);
  text.remove_suffix(k);

  const play::Story story = play::ReadStoryOfScript(text);
  for (size_t n = 0; n < story.npcs.size() && n < 2; ++n) {
    play::Play game(story, story.npcs[n]);
    FUZZ_CHECK(!game.transcript().empty());
    for (const char c : choices) {
      const auto b = static_cast<unsigned char>(c);
      if (b == 0xFF && !game.assumptions().all().empty()) {
        game.setAssumption(0, game.assumptionValue(0) + 1);
      } else if (game.menuSize() > 0) {
        const size_t before = game.transcript().size();
        FUZZ_CHECK(game.choose(1 + (b & 0x7F) % game.menuSize()));
        FUZZ_CHECK(game.transcript().size() >= before);
        if (b & 0x80) FUZZ_CHECK(game.back());
      }
      // The menu shown is the transcript's end; an ended talk's last line says so.
      const auto& lines = game.transcript();
      FUZZ_CHECK(static_cast<size_t>(game.menuSize()) <= lines.size());
      if (game.ended()) FUZZ_CHECK(lines.back().kind == play::LineKind::End);
    }
    game.restart();
  }
  return 0;
}
