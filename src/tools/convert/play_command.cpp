/*
 * Handles --play, a trial run of one NPC's dialogue from a list or an imported .d script, driven
 * from the command line. Parse fills PlayOptions, and RunPlay then reads the input, builds the
 * story and picks the NPC, either the one named or the story's first. Next it loads the mod's
 * scripts if asked, applies each --assume and follows the --choose numbers through the menus. The
 * transcript goes to standard output and the run's notes to standard error. At the end it lists
 * the assumptions the run met but the command line did not give, in the form --assume takes.
 */
#include "play_command.h"

#include <memory>
#include <string_view>

#include "command_args.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "help_text.h"
#include "io/file_io.h"
#include "play/mod_values.h"
#include "play/play.h"
#include "scripts_option.h"
#include "text/cp1252.h"

namespace pw::convert {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr std::string_view kStandardStream = "-";

struct PlayOptions {
  std::string input;
  std::string npc;
  bool haveNpc = false;
  std::vector<std::pair<std::string, int32_t>> assumptions;  // as written (UTF-8), value
  // Menu entry numbers from 1, in the order they are chosen.
  std::vector<int> choices;
  bool haveChoices = false;
  std::string scripts;  // --scripts: the mod's constants and variables are read there
  bool haveScripts = false;
};

void Report(std::string_view message) {
  std::string line = "plauderwerk-convert: ";
  line.append(message).append("\n");
  WriteStandardError(line);
}

int Usage(std::string_view problem) {
  Report(problem);
  WriteStandardError(pw::help::kUsage);
  return kUsage;
}

// Every byte up to the space, control characters included, counts as blank at either end.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// A whole number that fits the game's int; false for anything else.
bool ParseNumber(std::string_view text, int32_t& value) {
  text = Trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  // With at most 10 digits the value stays below 10^10, which cannot overflow int64_t, so the
  // range check below is enough. For example, "-2147483648" gives INT32_MIN, while "2147483648" is
  // rejected.
  if (text.empty() || text.size() > 10) return false;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<int32_t>(v);
  return true;
}

// "2,1,3": each a menu entry from 1 on.
bool ParseChoices(std::string_view text, std::vector<int>& choices) {
  // When no comma is left, npos minus start takes the rest of the text. An empty piece, as in
  // "2,,3" or "1,", is rejected, and so is 0.
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    int32_t n = 0;
    if (!ParseNumber(text.substr(start, comma - start), n) || n < 1) return false;
    choices.push_back(n);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

int Parse(const std::vector<std::string>& args, PlayOptions& o) {
  bool haveInput = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // An option's value is taken even when it starts with '-', so "--assume -1=2" works.
    const bool takesValue = arg == "--npc" || arg == "--assume" || arg == "--choose" || arg == "--scripts";
    if (!optionsEnded && arg == "--play") continue;
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && takesValue) {
      if (i + 1 >= args.size()) return Usage(std::string(arg) + " ohne Angabe");
      const std::string_view value = args[++i];
      if (arg == "--npc") {
        if (o.haveNpc) return Usage("--npc mehrfach angegeben");
        o.haveNpc = true;
        o.npc = std::string(Trimmed(value));
        if (o.npc.empty()) return Usage("--npc ohne Namen");
      } else if (arg == "--scripts") {
        if (o.haveScripts) return Usage("--scripts mehrfach angegeben");
        o.haveScripts = true;
        o.scripts = std::string(value);
        if (o.scripts.empty()) return Usage("leerer Pfad");
      } else if (arg == "--choose") {
        if (o.haveChoices) return Usage("--choose mehrfach angegeben");
        o.haveChoices = true;
        if (!ParseChoices(value, o.choices))
          return Usage("--choose erwartet Nummern ab 1, durch Kommas getrennt: " + std::string(value));
      } else {
        // Split at the last '=': the expression may hold '=' itself ("x == 1").
        const size_t eq = value.rfind('=');
        int32_t number = 0;
        if (eq == std::string_view::npos || Trimmed(value.substr(0, eq)).empty() ||
            !ParseNumber(value.substr(eq + 1), number)) {
          return Usage("--assume erwartet AUSDRUCK=ZAHL: " + std::string(value));
        }
        o.assumptions.emplace_back(std::string(Trimmed(value.substr(0, eq))), number);
      }
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      return Usage("unbekannte Option " + std::string(arg));
    } else {
      // A second input is a usage error rather than being ignored.
      if (haveInput) return Usage("--play nimmt genau eine Eingabedatei");
      haveInput = true;
      o.input = std::string(arg);
    }
  }
  if (!haveInput) return Usage("keine Eingabedatei angegeben");
  if (o.input.empty()) return Usage("leerer Pfad");
  return kOk;
}

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() > tail.size() && Cp1252EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// A .d script (or a script on standard input) goes through the import; anything else is a list.
bool ReadInput(const std::string& input, VectorLineList& list, bool& fromList) {
  std::string bytes;
  const FileResult read = input == kStandardStream ? ReadStandardInput(bytes) : ReadWholeFile(input, bytes);
  if (!read) {
    Report(read.message);
    return false;
  }
  // Unlike --map, a named file is sniffed for script content only when it is standard input; any
  // file not ending in .d is read as a list.
  const bool script =
      EndsWithNoCase(input, ".d") || (input == kStandardStream && LooksLikeDaedalusScript(bytes));
  list.assign(script ? ImportScript(bytes).lines : SplitLines(bytes));
  fromList = !script;
  return true;
}

// List lines are counted from 0 and shown from 1: listLine 11 gives " (Zeile 12)". A negative
// number gives no position.
std::string Where(int listLine) {
  return listLine >= 0 ? " (Zeile " + std::to_string(listLine + 1) + ")" : std::string();
}

// The transcript as the batch prints it; the Probelauf's own notes go to standard error.
// Lines of a list are named; a script's lines are those of the list its import made, so none is named.
bool Print(const std::vector<play::Line>& lines, bool fromList) {
  std::string out;
  for (const play::Line& line : lines) {
    if (line.kind != play::LineKind::Note) {
      out += Cp1252ToUtf8(play::PlainText(line)) + "\n";
      continue;
    }
    // Ordinary lines are written out before each note, so on a shared terminal a note appears
    // after the lines that led to it.
    if (!out.empty() && !WriteStandardOutput(out)) return false;
    out.clear();
    Report("Hinweis: " + Cp1252ToUtf8(line.text) + (fromList ? Where(line.listLine) : std::string()));
  }
  // The last write runs even when the buffer is empty, so its failure still decides the result.
  const FileResult written = WriteStandardOutput(out);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

std::string NpcNames(const play::Story& story) {
  std::string names;
  for (const std::string& npc : story.npcs) names += (names.empty() ? "" : ", ") + Cp1252ToUtf8(npc);
  return names;
}

}  // namespace

bool IsPlayCommand(const std::vector<std::string>& args) {
  return AsksFor(args, "--play");
}

int RunPlay(const std::vector<std::string>& args) {
  PlayOptions o;
  if (const int parsed = Parse(args, o); parsed != kOk) return parsed;
  VectorLineList list;
  bool fromList = true;
  if (!ReadInput(o.input, list, fromList)) return kFailed;
  const play::Story story = play::ReadStory(list);
  // A problem in the story is reported, but the run goes on if an NPC can still be played.
  if (!story.problem.empty()) Report(o.input + ": " + story.problem);
  if (story.npcs.empty()) {
    Report(o.input + ": kein Dialog mit Npc");
    return kFailed;
  }
  // A name given on the command line is converted to CP1252 so that it can match the story's
  // names.
  const std::string npc = o.haveNpc ? Utf8ToCp1252(o.npc) : story.npcs.front();
  if (story.dialoguesOf(npc).empty()) {
    Report(o.input + ": kein Dialog des Npc " + o.npc + " (da sind: " + NpcNames(story) + ")");
    return kFailed;
  }
  // The mod's scripts answer what the list does not declare; read once the list is known to play.
  std::shared_ptr<const mod::ModScripts> scripts;
  if (o.haveScripts && !(scripts = LoadScriptsOption(o.scripts))) return kFailed;
  const play::ModValues modValues(scripts);
  // ModValues is passed only when scripts were loaded; otherwise the game gets a null pointer.
  play::Play game(story, npc, scripts ? &modValues : nullptr);
  for (const auto& [written, value] : o.assumptions) {
    // setAssumption returns the index of the entry in all(); if the run never asks about it, met
    // stays false and a note is given, but the run goes on.
    const int index = game.setAssumption(Utf8ToCp1252(written), value);
    if (!game.assumptions().all()[static_cast<size_t>(index)].met)
      Report("Annahme \"" + written + "\" kommt im Probelauf nicht vor");
  }
  size_t taken = 0;
  // The loop stops at the end of the conversation or of the choices; taken counts how many were
  // applied.
  for (; taken < o.choices.size() && !game.ended(); ++taken) {
    const int n = o.choices[taken];
    // A number past the menu ends the run with exit 1 after the transcript so far. For example,
    // --choose 4 on a three-entry menu reports that the menu has 3 entries.
    if (n > game.menuSize()) {
      if (!Print(game.transcript(), fromList)) return kFailed;
      Report("Wahl " + std::to_string(n) + " gibt es nicht: das Men\xc3\xbc hat " +
             std::to_string(game.menuSize()) + (game.menuSize() == 1 ? " Eintrag" : " Eintr\xc3\xa4ge"));
      return kFailed;
    }
    game.choose(n);
  }
  if (!Print(game.transcript(), fromList)) return kFailed;
  // Choices left over after the conversation ended only produce a note, and the exit code stays 0.
  if (taken < o.choices.size()) {
    Report(
        "das Gespr\xc3\xa4"
        "ch endete vor der Wahl Nr. " +
        std::to_string(taken + 1) + " von --choose");
  }
  // What else could be assumed, written as --assume takes it.
  const auto& all = game.assumptions().all();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i].met) continue;
    bool given = false;
    for (const auto& a : o.assumptions)
      given = given || play::Assumptions::KeyOf(Utf8ToCp1252(a.first)) == all[i].key;
    // Each assumption the run met but nobody gave is printed with the value it had, ready to be
    // passed back as --assume.
    if (!given)
      Report("Annahme: " + Cp1252ToUtf8(all[i].written) + "=" +
             std::to_string(game.assumptionValue(static_cast<int>(i))));
  }
  return kOk;
}

}  // namespace pw::convert
