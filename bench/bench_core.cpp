// Figures for the routines every list operation rests on, and for a whole conversion run.
//
//   plauderwerk-bench [--benchmark_filter=Convert]
//   PW_BENCH_DIA=big.dia plauderwerk-bench --benchmark_filter=ConvertDiaFile
//
// The generated lists follow the shape of bench/make_dia.py.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "check/list_check.h"
#include "check/voice_script.h"
#include "compile/convert.h"
#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/header.h"
#include "dialogue/lines.h"
#include "io/file_io.h"
#include "text/search.h"

namespace pw {
namespace {

// A line of `length` characters with the needle only at its very end.
std::string LongLine(int64_t length, std::string_view tail) {
  // The filler plus the tail makes exactly `length` characters, so `length` must be at least
  // `tail.size()`. For example, 1024 with "Condition" gives 1015 filler characters.
  std::string line(static_cast<size_t>(length) - tail.size(), 'x');
  // Every seventh filler character, starting at index 0, becomes a space. The filler therefore
  // reads as six-letter runs between spaces, and the line itself begins with a space.
  for (size_t i = 0; i < line.size(); i += 7) line[i] = ' ';
  line += tail;
  return line;
}

void BM_SearchNeedle(benchmark::State& state) {
  // The line ends in "Condition", which differs from the searched "condition" only in letter case.
  // The search state is built once and reused by every iteration.
  const std::string line = LongLine(state.range(0), "Condition");
  SearchState search;
  for (auto _ : state) benchmark::DoNotOptimize(SearchNeedle(search, "condition", "<>", line, 0));
  // `LongLine` returns exactly `range` characters, so the range itself is the number of bytes
  // scanned per iteration.
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The line lengths run from 1024 to 4194304 characters, multiplying by 16: 1024, 16384, 262144,
// 4194304.
BENCHMARK(BM_SearchNeedle)->RangeMultiplier(16)->Range(1 << 10, 1 << 22);

void BM_ExtractBetween(benchmark::State& state) {
  // A head line whose name field runs over the whole line.
  const std::string line = "<>Kopf: " + LongLine(state.range(0), " | Bauer | ");
  SearchState search;
  for (auto _ : state) {
    // The filler holds no '|', so the first " | " after "Kopf: " is the one in the tail.
    benchmark::DoNotOptimize(ExtractBetween(search, "Kopf: ", " | ", line, 0));
    benchmark::DoNotOptimize(ExtractBetween(search, "| ", " | ", line, 1));
  }
  // The "<>Kopf: " prefix adds 8 characters to `LongLine`'s `range`, so the byte count uses the
  // real line size.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ExtractBetween)->RangeMultiplier(16)->Range(1 << 10, 1 << 22);

void BM_BlockLength(benchmark::State& state) {
  // A header whose end line is the last of `range` lines, and a message with as many text lines.
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(n) + 3);
  lines.push_back("<>Kopf: DIA_Lang | Wirt | ");
  lines.push_back("    <>Message: Wirt, 5 | Zum Helden : ");
  // Each of the n text lines lies inside both blocks, so each block spans about n lines.
  for (int i = 0; i < n; ++i) lines.push_back("    :  :Message: \"Noch eine Zeile.\"");
  lines.push_back("    <>");
  lines.push_back(":  :Ende von Kopf: \"DIA_Lang\"");
  const VectorLineList list(std::move(lines));
  SearchState search;
  for (auto _ : state) {
    benchmark::DoNotOptimize(BlockLength(search, list, 0, "Kopf"));
    benchmark::DoNotOptimize(BlockLength(search, list, 1, "Message"));
  }
  // Each of the two `BlockLength` calls walks roughly n lines, hence 2 * n items per iteration.
  state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_BlockLength)->RangeMultiplier(10)->Range(1000, 1000000);

// A dialogue list of exactly `total` lines in the shape of bench/make_dia.py.
class ListGenerator {
 public:
  // A fixed seed makes `generate` give the same list on every run. The benchmarks use seeds 1 to
  // 4, and `BM_ImportOwnScript` reuses seed 3.
  explicit ListGenerator(unsigned seed) : rng_(seed) {}

  std::vector<std::string> generate(int total) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<size_t>(total));
    int budget = total - 1;
    while (budget > 0) {
      // About 5 in 100 blocks are top-level own code with 1 to 4 code lines; all the others are
      // headers.
      std::vector<std::string> block = chance(5) ? ownCode("", pick(1, 4)) : header();
      // A block too big for what is left is replaced by own code of exactly `budget` lines (one
      // head plus `budget - 1` code lines). This brings `budget` to 0, so the result has exactly
      // `total` lines. A header takes between 7 and 81 lines; for example, with 6 lines left, an
      // own-code block with 5 code lines is written instead. When `budget` is 1, `ownCode` gets a
      // count of 0 and yields just its head line.
      if (static_cast<int>(block.size()) > budget) block = ownCode("", budget - 1);
      budget -= static_cast<int>(block.size());
      for (auto& line : block) lines.push_back(std::move(line));
    }
    // For `total` of 0 or less the loop never runs and this is skipped, so the list comes back
    // empty.
    if (total > 0) lines.emplace_back("<>");
    return lines;
  }

 private:
  // Both bounds are inclusive. A fresh distribution is drawn from the shared `rng_` on each call.
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  // This is true for `percent` of the 100 equally likely values; `chance(5)` holds for 1 to 5.
  bool chance(int percent) { return pick(1, 100) <= percent; }

  std::string sentence() {
    // Literals such as "m\xf6" "chte" are split because a \x escape consumes every following hex
    // digit, and c, b and e are hex digits.
    static const char* const kWords[] = {"Hallo",
                                         "Fremder",
                                         "was",
                                         "willst",
                                         "du",
                                         "hier",
                                         "Arbeit",
                                         "f\xfcr",
                                         "dich",
                                         "Gold",
                                         "Bier",
                                         "\xc4rger",
                                         "Lager",
                                         "sch\xf6n",
                                         "m\xf6"
                                         "chte",
                                         "Frage",
                                         "\xfc"
                                         "ber",
                                         "Mine",
                                         "Orks",
                                         "Nacht"};
    std::string text;
    // Each sentence has 3 to 12 words.
    for (int i = pick(3, 12); i > 0; --i) {
      if (!text.empty()) text += ' ';
      // The table holds 20 entries, so the index is drawn from 0 to 19.
      text += kWords[pick(0, static_cast<int>(std::size(kWords)) - 1)];
    }
    return text + ".";
  }

  // This returns `count + 1` lines, all carrying the same indent; `generate` relies on that count.
  std::vector<std::string> ownCode(const std::string& indent, int count) {
    std::vector<std::string> lines{indent + "<>Eigener Code: "};
    for (int i = 0; i < count; ++i)
      lines.push_back(indent + ":  :Code: B_GiveInvItems (self, hero, ItMi_Gold, 10);");
    return lines;
  }

  std::vector<std::string> header() {
    const std::string npc = chance(50) ? "Wirt" : "Bauer";
    // `number_` only grows, so every header name from one generator is distinct.
    const std::string name = "DIA_" + npc + "_" + std::to_string(number_++);
    // About a quarter of the headers get a Condition block. Only the others may name the previous
    // header as a field on their head line.
    const bool profi = chance(25);
    std::string head = "<>Kopf: " + name + " | " + npc;
    if (!previous_.empty() && !profi && chance(30)) head += " | " + previous_;
    if (chance(20)) head += " | important";
    if (chance(30)) head += " | permanent";
    if (chance(80)) head += " | \"" + sentence() + "\"";
    std::vector<std::string> lines{head + " | "};
    if (profi) {
      // The very first header has no predecessor, so its condition names the header itself.
      lines.insert(lines.end(), {"    <>Condition:", "        <>Eigener Code: ",
                                 "        :  :Code: return Npc_KnowsInfo (hero, " +
                                     (previous_.empty() ? name : previous_) + ");",
                                 "        <>", "    :  :Ende von Condition:"});
    }
    // There are 2 to 8 messages. The hero speaks with 15; the NPC speaks with a number from 1 to
    // 14.
    for (int m = pick(2, 8); m > 0; --m) {
      const bool hero = chance(50);
      lines.push_back(hero ? "    <>Message: Der Held, 15 | Zu " + npc + " : "
                           : "    <>Message: " + npc + ", " + std::to_string(pick(1, 14)) +
                                 " | Zum Helden : ");
      // Each message gets 1 to 4 text lines.
      for (int t = pick(1, 4); t > 0; --t) lines.push_back("    :  :Message: \"" + sentence() + "\"");
      // About 15 in 100 messages are followed by indented own code of 1 to 3 lines.
      if (chance(15)) {
        for (auto& line : ownCode("    ", pick(1, 3))) lines.push_back(std::move(line));
      }
    }
    if (chance(70))
      lines.push_back(
          "    <>Gespr\xe4"
          "ch beenden:");
    // The "    <>" line closes the header's contents; the end line repeats the header's name.
    lines.insert(lines.end(), {"    <>", ":  :Ende von Kopf: \"" + name + "\""});
    // This is set only after the head line is built, so the next header refers to this one.
    previous_ = name;
    return lines;
  }

  std::mt19937 rng_;
  int number_ = 0;
  std::string previous_;
};

void BM_ConvertDialogueList(benchmark::State& state) {
  // The list is generated outside the timed loop; only the conversion is measured.
  const VectorLineList list(ListGenerator(1).generate(static_cast<int>(state.range(0))));
  size_t bytes = 0;
  for (auto _ : state) {
    // A fresh `ProgramState` each round keeps one run's state from carrying into the next.
    ProgramState program;
    const std::string script = ConvertDialogueList(program, list);
    // Only the last run's script size is kept, for the `script_bytes` counter.
    bytes = script.size();
    benchmark::DoNotOptimize(script.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["script_bytes"] = static_cast<double>(bytes);
}
// The runs cover 1000, 10000, 100000 and 1000000 lines.
BENCHMARK(BM_ConvertDialogueList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_CollectDialogueNames(benchmark::State& state) {
  const VectorLineList list(ListGenerator(2).generate(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    ProgramState program;
    std::vector<std::string> names;
    CollectDialogueNames(program, list, names);
    benchmark::DoNotOptimize(names.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectDialogueNames)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// The list check over a correct list, with the NPC lists of its speakers.
void BM_CheckDialogueList(benchmark::State& state) {
  const VectorLineList list(ListGenerator(3).generate(static_cast<int>(state.range(0))));
  // Wirt and Bauer are the only NPC names `ListGenerator` writes, and 15 is the number its hero
  // messages carry.
  const NpcLists npcLists{{"Wirt", "Bauer", "PC_Hero"}, {"5", "2", "15"}};
  size_t problems = 0;
  for (auto _ : state) {
    const std::vector<Problem> found = CheckDialogueList(list, &npcLists);
    problems = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckDialogueList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

// A list where almost every line is a problem: headers without end lines (each open until the next),
// messages whose speakers the script cannot name, lines outside the grammar. Stays linear.
void BM_CheckBrokenList(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(n));
  // Three lines are added per round until there are at least `n - 1`. For n = 1000, 333 rounds
  // give exactly 999.
  for (int i = 0; static_cast<int>(lines.size()) < n - 1; ++i) {
    // `i % 100` repeats the same 100 names throughout the list.
    lines.push_back("<>Kopf: DIA " + std::to_string(i % 100) + " | Wirt | ");
    lines.push_back("    <>Message: Der Wirt, x | Zu Bauer : ");
    lines.push_back("kein Teil der Liste");
  }
  // This trims a partial last round, so the closing "<>" makes exactly n lines.
  lines.resize(static_cast<size_t>(n - 1));
  lines.emplace_back("<>");
  const VectorLineList list(std::move(lines));
  size_t problems = 0;
  for (auto _ : state) {
    // No NPC lists are passed here, unlike in `BM_CheckDialogueList`.
    const std::vector<Problem> found = CheckDialogueList(list);
    problems = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckBrokenList)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

void BM_VoiceScriptCsv(benchmark::State& state) {
  const VectorLineList list(ListGenerator(4).generate(static_cast<int>(state.range(0))));
  // Both collecting the spoken lines and formatting them as CSV are timed.
  for (auto _ : state) benchmark::DoNotOptimize(FormatVoiceScriptCsv(CollectSpokenLines(list)).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The runs stop at 100000 lines.
BENCHMARK(BM_VoiceScriptCsv)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

// The whole converter path on a file from make_dia.py: PW_BENCH_DIA=path.
void BM_ConvertDiaFile(benchmark::State& state) {
  // The file is read once, outside the timed loop, so the disk is not part of the figure.
  const char* path = std::getenv("PW_BENCH_DIA");
  std::string bytes;
  if (path == nullptr || !ReadWholeFile(path, bytes)) {
    // When the variable is unset or the file cannot be read, this benchmark is reported as skipped
    // with this message, and no time is measured.
    state.SkipWithError("set PW_BENCH_DIA to a .dia file (bench/make_dia.py)");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ConvertDiaText(bytes).size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ConvertDiaFile)->Unit(benchmark::kMillisecond);

// Import of a script of about `range` bytes. Written by this program: the script of a generated list.
void BM_ImportOwnScript(benchmark::State& state) {
  const auto want = static_cast<size_t>(state.range(0));
  std::string script;
  // The generated list doubles from 1000 lines until its script reaches `want` bytes. Each try
  // starts over from seed 3 with a fresh state.
  for (int lines = 1000; script.size() < want; lines *= 2) {
    ProgramState program;
    script = ConvertDialogueList(program, VectorLineList(ListGenerator(3).generate(lines)));
  }
  // Cut after the dialogue that ends nearest the size asked for.
  const size_t cut = script.find("\r\ninstance ", want);
  // Keeping the two extra characters keeps the "\r\n" that ends the previous dialogue. When no
  // later instance exists, the whole script is kept.
  if (cut != std::string::npos) script.resize(cut + 2);
  int mapped = 0;
  for (auto _ : state) {
    const ImportResult r = ImportScript(script);
    // This holds the count from the last run, reported as the `dialogues` counter.
    mapped = r.mappedDialogues;
    benchmark::DoNotOptimize(r.lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
  state.counters["script_bytes"] = static_cast<double>(script.size());
  state.counters["dialogues"] = mapped;
}
BENCHMARK(BM_ImportOwnScript)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// Written by hand: tabs, any letter case, banner comments, choices and their handlers.
void BM_ImportHandWrittenScript(benchmark::State& state) {
  const auto want = static_cast<size_t>(state.range(0));
  std::string script;
  // Whole dialogues are appended until the size reaches `want`, so the script can end up slightly
  // larger. Every condition asks about DIA_Hand_0.
  for (int n = 0; script.size() < want; ++n) {
    const std::string d = "DIA_Hand_" + std::to_string(n);
    script += "// ************************************************************\r\n// \t\t" + d +
              "\r\n// ************************************************************\r\n\r\n"
              "INSTANCE " + d + " (C_INFO)\r\n{\r\n\tnpc         = VLK_400_Wirt;\r\n\tnr          = " +
              std::to_string(n) + ";\r\n\tcondition   = " + d + "_Condition;\r\n\tinformation = " + d +
              "_Info;\r\n\tpermanent   = FALSE;\r\n\tdescription = \"Hast du Arbeit f\xfcr mich?\";\r\n};\r\n\r\n"
              "FUNC INT " + d + "_Condition ()\r\n{\r\n\tif (Npc_KnowsInfo (hero, DIA_Hand_0))\r\n\t{\r\n"
              "\t\treturn TRUE;\r\n\t};\r\n};\r\n\r\nFUNC VOID " + d + "_Info ()\r\n{\r\n"
              "\tAI_Output (other, self, \"" + d + "_15_00\"); //Hast du Arbeit f\xfcr mich?\r\n"
              "\tAI_Output (self, other, \"" + d + "_05_01\"); //Vielleicht. Kannst du mit einem Hammer umgehen?\r\n"
              "\tAI_Output (self, other, \"SVM_5_Arbeit\"); //Dann komm morgen wieder.\r\n"
              "\tInfo_ClearChoices (" + d + ");\r\n\tInfo_AddChoice (" + d + ", \"Klar.\", " + d +
              "_Ja);\r\n};\r\n\r\nFUNC VOID " + d + "_Ja ()\r\n{\r\n\tAI_Output (other, self, \"" + d +
              "_Ja_15_00\"); //Klar.\r\n\tInfo_ClearChoices (" + d + ");\r\n};\r\n\r\n";
  }
  // Building the script is not timed; only the import is.
  for (auto _ : state) benchmark::DoNotOptimize(ImportScript(script).lines.data());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(script.size()));
  state.counters["script_bytes"] = static_cast<double>(script.size());
}
BENCHMARK(BM_ImportHandWrittenScript)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pw
