/*
 * Handles --npc-lists, which takes no input files, only --scripts PATH and -d ORDNER. It loads the
 * mod's scripts, makes the NPC lists from their index and writes them into the folder. When the
 * folder already holds such lists, it writes nothing unless --replace is given.
 */
#include "npc_lists_command.h"

#include <memory>
#include <string_view>

#include "command_args.h"
#include "help_text.h"
#include "io/file_io.h"
#include "mod/npc_lists_from_mod.h"
#include "scripts_option.h"

namespace pw::convert {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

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

}  // namespace

bool IsNpcListsCommand(const std::vector<std::string>& args) {
  return AsksFor(args, "--npc-lists");
}

int RunNpcLists(const std::vector<std::string>& args) {
  std::string scriptsSetting;
  std::string dir;
  bool replace = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--npc-lists") continue;
    if (arg == "--replace") {
      replace = true;
    } else if (arg == "--scripts" || arg == "-d") {
      std::string& value = arg == "-d" ? dir : scriptsSetting;
      if (i + 1 >= args.size()) return Usage(std::string(arg) + " ohne Angabe");
      if (!value.empty()) return Usage(std::string(arg) + " mehrfach angegeben");
      value = args[++i];
      if (value.empty()) return Usage("leerer Pfad");
    } else {
      return Usage("unbekannte Option oder Eingabe " + std::string(arg) +
                   " (--npc-lists nimmt keine Eingabedatei)");
    }
  }
  if (scriptsSetting.empty()) return Usage("--npc-lists braucht --scripts PFAD");
  if (dir.empty()) return Usage("--npc-lists braucht -d ORDNER");
  // The folder gets a trailing '/', so "out" becomes "out/" before it is used with the list names.
  if (dir.back() != '/') dir += '/';

  const std::unique_ptr<mod::ModScripts> scripts = LoadScriptsOption(scriptsSetting);
  if (!scripts) return kFailed;
  const std::vector<std::string> existing = mod::ExistingNpcLists(dir);
  // Existing lists are named, for example "A, B", and the run ends with exit 1 before anything is
  // written.
  if (!existing.empty() && !replace) {
    std::string names;
    for (const std::string& name : existing) names.append(names.empty() ? "" : ", ").append(name);
    Report("In " + dir + " gibt es schon " + names + "; nichts geschrieben (--replace ersetzt sie)");
    return kFailed;
  }
  // The lists are made from the scripts' index and written in one call; its failure message is
  // reported as it comes.
  const FileResult written = mod::WriteNpcLists(dir, mod::NpcListsFromMod(scripts->index));
  if (!written) {
    Report(written.message);
    return kFailed;
  }
  return kOk;
}

}  // namespace pw::convert
