// The mod's scripts: reading a generated mod of the game's size (about 1,700 files and 10 MB,
// Gothic.src with wildcards) into the index, and checking a 50-dialogue list against it. Prints the
// medians against the goals (under 1 s, under 50 ms).
//
//   plauderwerk-mod-bench [FOLDER]     (the mod is made in FOLDER, default a temporary folder)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "check/mod_check.h"
#include "mod/mod_scripts.h"

namespace fs = std::filesystem;

namespace {

// The four file counts add up to 1,710 script files; with Gothic.src, Classes.d and Constants.d,
// MakeMod writes 1,713 files.
constexpr int kNpcFiles = 800;
constexpr int kDialogueFiles = 700;
constexpr int kItemFiles = 60;
constexpr int kAiFiles = 150;
// 700 dialogue files of 8 dialogues each give 5,600 C_INFO instances.
constexpr int kDialoguesPerFile = 8;
// The list refers to DIA_k_Dialog_0, Npc(k) and KONST_k for k below this count, so it must stay at
// or below 700 (dialogue files), 800 (NPCs) and 3000 (constants) for every name to exist.
constexpr int kListDialogues = 50;

// Creates the parent folders first, so a file can go into a folder not yet made; binary mode keeps
// the "\r\n" line ends exactly as written.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// The notes a real NPC file carries about its routine and its part in the story.
std::string NpcComment() {
  // Thirty-four lines of padding bring each NPC file closer to a real file's size.
  std::string text;
  for (int k = 0; k < 34; ++k)
    text += "// Tagesablauf und Rolle in der Geschichte, Zeile " + std::to_string(k) + "\r\n";
  return text;
}

// For example, n = 5 gives "BAU_1005_Bauer"; the same name is the NPC's file name, its instance,
// the npc of its dialogues and the NPC in the list.
std::string Npc(int n) { return "BAU_" + std::to_string(1000 + n) + "_Bauer"; }
// For example, file 3 and k = 7 give "ItMi_Ding_3_7"; k must stay below 40, the number of items
// per file.
std::string Item(int file, int k) { return "ItMi_Ding_" + std::to_string(file) + "_" + std::to_string(k); }

// The mod: classes, constants, helpers, items, NPCs and their dialogues, as the game lays them out.
size_t MakeMod(const fs::path& root) {
  const fs::path content = root / "Content";
  // Only the text sizes are summed; main divides this by 1e6 to print the megabytes.
  size_t bytes = 0;
  const auto write = [&](const fs::path& path, const std::string& text) {
    Write(path, text);
    bytes += text.size();
  };
  // The names here differ in case from the folders written below (ITEMS against Items,
  // STORY\DIALOGE against Story/Dialoge). A clean read therefore needs the loader to match them
  // without regard to case. Classes and constants are listed before the wildcard folders that use
  // them.
  write(content / "Gothic.src",
        "_INTERN\\CLASSES.D\r\n_intern\\Constants.d\r\n\r\nAI\\*.d\r\nITEMS\\*.D\r\nStory\\NPC\\*.d\r\n"
        "STORY\\DIALOGE\\*.D\r\n");
  write(content / "_intern" / "Classes.d",
        "class C_NPC { var int id; var string name[5]; var int voice; var int guild; var int aivar[100];\r\n"
        "  var int attribute[8]; var func daily_routine; var int exp; };\r\n"
        "class C_Item { var string name; var int value; var string visual; var string description; };\r\n"
        "class C_INFO { var int npc; var int nr; var int important; var func condition; var func "
        "information;\r\n"
        "  var string description; var int trade; var int permanent; };\r\n");
  std::string constants =
      "const int TRUE = 1;\r\nconst int FALSE = 0;\r\nconst string DIALOG_ENDE = \"ENDE\";\r\n";
  // Each constant is defined by the one before it: KONST_0 = 1, and KONST_2 = KONST_1 + 1. This
  // gives a chain of 3,000, along with a string TEXT_k for each.
  for (int k = 0; k < 3000; ++k) {
    constants += "const int KONST_" + std::to_string(k) + " = " +
                 (k == 0 ? "1" : "KONST_" + std::to_string(k - 1) + " + 1") + ";\r\nconst string TEXT_" +
                 std::to_string(k) + " = \"Ein Text Nummer " + std::to_string(k) + "\";\r\n";
  }
  write(content / "_intern" / "Constants.d", constants);
  // Each AI file defines B_Hilfe_f_0 to B_Hilfe_f_5 using KONST_0 to KONST_5. The NPC and dialogue
  // files call B_Hilfe_0_0, 1_1, 1_2, 2_3 and the list calls 3_4, so at least four files and six
  // functions are needed.
  for (int f = 0; f < kAiFiles; ++f) {
    std::string text;
    for (int k = 0; k < 6; ++k) {
      const std::string name = "B_Hilfe_" + std::to_string(f) + "_" + std::to_string(k);
      text += "func void " + name +
              " (var C_NPC slf, var int wert)\r\n{\r\n    var int summe;\r\n"
              "    summe = wert + KONST_" +
              std::to_string(k) +
              ";\r\n    slf.aivar[7] = summe;\r\n"
              "    Npc_SetTalentSkill (slf, 1, summe);\r\n};\r\n\r\n";
    }
    write(content / "AI" / ("B_Hilfe_" + std::to_string(f) + ".d"), text);
  }
  for (int f = 0; f < kItemFiles; ++f) {
    std::string text;
    for (int k = 0; k < 40; ++k) {
      text += "instance " + Item(f, k) +
              " (C_Item)\r\n{\r\n    name = \"Ding\";\r\n    value = " + std::to_string(k) +
              ";\r\n    visual = \"ItMi_Ding.3ds\";\r\n    description = name;\r\n};\r\n\r\n";
    }
    write(content / "Items" / ("ItMi_Dinge_" + std::to_string(f) + ".d"), text);
  }
  // daily_routine names Rtn_Start_n, which is defined later in the same file, and its TA_Min calls
  // pass helpers from AI file 1.
  for (int n = 0; n < kNpcFiles; ++n) {
    write(content / "Story" / "NPC" / (Npc(n) + ".d"),
          "instance " + Npc(n) + " (C_NPC)\r\n{\r\n    name[0] = \"Bauer\";\r\n    guild = 2;\r\n    id = " +
              std::to_string(1000 + n) + ";\r\n    voice = " + std::to_string(n % 15) +
              ";\r\n    aivar[7] = FALSE;\r\n    daily_routine = Rtn_Start_" + std::to_string(n) +
              ";\r\n    B_Hilfe_0_0 (self, 3);\r\n};\r\n\r\nfunc void Rtn_Start_" + std::to_string(n) +
              " ()\r\n{\r\n    TA_Min (self, 8, 0, 22, 0, B_Hilfe_1_1, \"NW_FARM_" + std::to_string(n) +
              "\");\r\n    TA_Min (self, 22, 0, 8, 0, B_Hilfe_1_2, \"NW_FARM_BETT_" + std::to_string(n) +
              "\");\r\n};\r\n" + NpcComment());
  }
  // Because there are fewer dialogue files than NPCs, f % kNpcFiles gives each dialogue file its
  // own NPC.
  for (int f = 0; f < kDialogueFiles; ++f) {
    const std::string npc = Npc(f % kNpcFiles);
    std::string text;
    for (int k = 0; k < kDialoguesPerFile; ++k) {
      const std::string d = "DIA_" + std::to_string(f) + "_Dialog_" + std::to_string(k);
      text += "// ******************************************************\r\n// " + d +
              "\r\n// ******************************************************\r\n"
              "instance " +
              d + " (C_INFO)\r\n{\r\n    npc = " + npc + ";\r\n    nr = " + std::to_string(k) +
              ";\r\n    condition = " + d + "_Condition;\r\n    information = " + d +
              "_Info;\r\n    description = TEXT_" + std::to_string(k) +
              ";\r\n};\r\n"
              "func int " +
              d + "_Condition ()\r\n{\r\n    if (Npc_KnowsInfo (other, DIA_" + std::to_string(f) +
              "_Dialog_0)) { return TRUE; };\r\n};\r\nfunc void " + d + "_Info ()\r\n{\r\n";
      for (int m = 0; m < 6; ++m) {
        text += "    AI_Output (other, self, \"" + d + "_15_0" + std::to_string(m) +
                "\"); //Was gibt es Neues auf dem Hof und in der Stadt, Bauer?\r\n";
      }
      // The item index k is below 8, well inside the 40 items of file f % 60.
      text += "    B_Hilfe_2_3 (self, KONST_" + std::to_string(k) + ");\r\n    CreateInvItems (self, " +
              Item(f % kItemFiles, k) + ", 2);\r\n    Info_ClearChoices (" + d + ");\r\n};\r\n\r\n";
    }
    write(content / "Story" / "Dialoge" / ("DIA_" + std::to_string(f) + ".d"), text);
  }
  return bytes;
}

// A list of `count` dialogues that use the mod's names, as a modder writes one.
pw::VectorLineList MakeList(int count) {
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) {
    const std::string name = "DIA_Neu_" + std::to_string(k);
    // For k = 2 this gives "<>Kopf: DIA_Neu_2 | BAU_1002_Bauer | DIA_2_Dialog_0 | "Frage 2" | nr =
    // KONST_2".
    lines.push_back("<>Kopf: " + name + " | " + Npc(k) + " | DIA_" + std::to_string(k) +
                    "_Dialog_0 | \"Frage " + std::to_string(k) + "\" | nr = KONST_" + std::to_string(k));
    // Each dialogue takes 25 lines: the head, 16 message lines, 4 code lines, the slot, the end
    // line and a 2-line top-level code block. Fifty dialogues plus the final "<>" make 1,251
    // lines.
    for (int m = 0; m < 4; ++m) {
      lines.push_back("    <>Message: Der Held, 15 | Zu " + Npc(k) + " : ");
      lines.push_back("    :  :Message: \"Wie steht es mit der Ernte in diesem Jahr?\"");
      lines.push_back("    <>Message: " + Npc(k) + ", 5 | Zum Helden : ");
      lines.push_back("    :  :Message: \"Schlecht, sehr schlecht.\"");
    }
    lines.push_back("    <>Eigener Code: ");
    lines.push_back("    :  :Code: B_Hilfe_3_4 (self, KONST_" + std::to_string(k) + ");");
    lines.push_back("    :  :Code: CreateInvItems (other, " + Item(k % kItemFiles, k % 40) + ", 1);");
    // The choice names NAME_Weiter, which is defined in the top-level code block after the
    // dialogue's end line.
    lines.push_back("    :  :Code: Info_AddChoice (" + name + ", DIALOG_ENDE, " + name + "_Weiter);");
    lines.push_back("    <>");
    lines.push_back(":  :Ende von Kopf: \"" + name + "\"");
    lines.push_back("<>Eigener Code: ");
    lines.push_back(":  :Code: func void " + name + "_Weiter () { Info_ClearChoices (" + name + "); };");
  }
  // The closing slot line ends the list.
  lines.push_back("<>");
  return pw::VectorLineList(std::move(lines));
}

// Each run is timed with the steady clock, which does not jump with the system time.
template <typename F>
double MedianMs(int runs, F f) {
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  // After sorting, the element at size/2 is taken, which is the upper middle for an even count: 20
  // runs pick the 11th smallest. The vector is empty when runs is 0.
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const char* runsText = std::getenv("PW_BENCH_RUNS");
  // atoi gives 0 for text that is not a number, and the max then raises it to one run.
  const int runs = runsText != nullptr ? std::max(1, std::atoi(runsText)) : 5;
  const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "plauderwerk-mod-bench";
  // Clearing the folder first keeps files from an earlier run out of the wildcards.
  fs::remove_all(root);
  const size_t bytes = MakeMod(root);

  std::unique_ptr<pw::mod::ModScripts> scripts;
  // Every run replaces scripts, so the index checked below is the one from the last run.
  const double indexMs =
      MedianMs(runs, [&] { scripts = pw::mod::LoadModScripts((root / "Content").string()); });
  // Any index message counts as a failed read, not only an error.
  if (!scripts->ok() || !scripts->index.messages().empty()) {
    std::fprintf(stderr, "the generated mod did not read cleanly: %s\n", scripts->error.c_str());
    return 1;
  }
  std::printf("Index of a mod of %zu files, %.1f MB, %zu declarations: %.0f ms (goal: under 1000 ms)\n",
              scripts->index.files().size(), static_cast<double>(bytes) / 1e6,
              scripts->index.declarations().size(), indexMs);

  const pw::VectorLineList list = MakeList(kListDialogues);
  size_t errors = 0;
  // Checks are timed over four times as many runs; the default of 5 gives 20.
  const double checkMs = MedianMs(runs * 4, [&] {
    // The count is reset inside each run, so it reflects a single check rather than the sum of all
    // runs.
    errors = 0;
    for (const pw::Problem& p : pw::CheckAgainstMod(list, scripts->index, "Neu.dia"))
      errors += p.severity == pw::Severity::Error ? 1 : 0;
  });
  // The result is thrown away; only the time of the whole check is kept.
  const double wholeMs = MedianMs(
      runs * 4, [&] { (void)pw::CheckDialogueListWithMod(list, nullptr, &scripts->index, "Neu.dia"); });
  std::printf(
      "Check of a %d-dialogue list (%d lines) against it: %.1f ms, with the list check %.1f ms "
      "(goal: under 50 ms); %zu errors (expected 0)\n",
      kListDialogues, list.count(), checkMs, wholeMs, errors);
  fs::remove_all(root);
  // The exit status is 1 if the list produced any error against the mod.
  return errors == 0 ? 0 : 1;
}
