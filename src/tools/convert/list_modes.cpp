#include "list_modes.h"

#include <cerrno>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "check/list_check.h"
#include "check/mod_check.h"
#include "check/voice_script.h"
#include "dialogue/dia_file.h"
#include "help_text.h"
#include "io/file_io.h"
#include "scripts_option.h"
#include "text/cp1252.h"
#include "text/messages.h"

namespace pw::convert {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

enum class Mode { None, Check, VoiceScript };

struct ListOptions {
  Mode mode = Mode::None;
  std::vector<std::string> inputs;
  std::string npcDir;   // --npc-dir
  std::string output;   // -o
  std::string scripts;  // --scripts
  bool haveNpcDir = false;
  bool haveOutput = false;
  bool haveScripts = false;
};

void Report(std::string_view message) {
  std::string line = "plauderwerk-convert: ";
  line.append(message).append("\n");
  WriteStandardError(line);
}

int UsageError(std::string_view problem) {
  Report(problem);
  WriteStandardError(pw::help::kUsage);
  return kUsage;
}

Mode ModeOf(std::string_view arg) {
  if (arg == "--check") return Mode::Check;
  if (arg == "--voice-script") return Mode::VoiceScript;
  return Mode::None;
}

// The mode the command line asks for, looking at the options before "--".
Mode RequestedMode(const Arguments& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--") break;
    if (ModeOf(arg) != Mode::None) return ModeOf(arg);
  }
  return Mode::None;
}

// Reads a value option ("--npc-dir DIR", "-o FILE") once.
int TakeValue(const Arguments& args, size_t& i, bool& seen, std::string& value) {
  const std::string arg = args[i];
  if (i + 1 >= args.size()) return UsageError(arg + " ohne Angabe");
  if (seen) return UsageError(arg + " mehrfach angegeben");
  seen = true;
  value = args[++i];
  if (value.empty()) return UsageError("leerer Pfad");
  return kOk;
}

int ParseListArguments(const Arguments& args, ListOptions& options) {
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.inputs.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (ModeOf(arg) != Mode::None) {
      if (options.mode != Mode::None) {
        return UsageError(
            "--check und --voice-script schlie\xc3\x9f"
            "en sich aus");
      }
      options.mode = ModeOf(arg);
    } else if (arg == "--npc-dir" && RequestedMode(args) == Mode::Check) {
      if (const int r = TakeValue(args, i, options.haveNpcDir, options.npcDir); r != kOk) return r;
    } else if (arg == "--scripts" && RequestedMode(args) == Mode::Check) {
      if (const int r = TakeValue(args, i, options.haveScripts, options.scripts); r != kOk) return r;
    } else if (arg == "-o" && RequestedMode(args) == Mode::VoiceScript) {
      if (const int r = TakeValue(args, i, options.haveOutput, options.output); r != kOk) return r;
    } else {
      return UsageError("unbekannte Option " + std::string(arg));
    }
  }
  if (options.inputs.empty()) return UsageError("keine Eingabedatei angegeben");
  if (options.mode == Mode::VoiceScript && options.inputs.size() != 1) {
    return UsageError("--voice-script nimmt genau eine Eingabedatei");
  }
  return kOk;
}

// Reads a .dia file into lines, views into its bytes held once (a large file mapped, not copied);
// false (reported) when it cannot be read.
bool ReadList(const std::string& input, std::unique_ptr<BufferLineList>& list) {
  FileBytes bytes;
  const FileResult read = ReadFileBytes(input, bytes);
  if (!read) {
    Report(read.message);
    return false;
  }
  list = std::make_unique<BufferLineList>(std::move(bytes));
  return true;
}

bool WriteStdout(std::string_view bytes) {
  const FileResult written = WriteStandardOutput(bytes);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

// Appends the UTF-8 of Windows-1252 text: runs of ASCII as they are, each other byte as Cp1252ToUtf8
// gives it (it converts byte by byte). A report of many problems is mostly ASCII.
void AppendUtf8(std::string& out, std::string_view cp1252) {
  size_t run = 0;
  for (size_t k = 0; k < cp1252.size(); ++k) {
    if (static_cast<unsigned char>(cp1252[k]) < 0x80) continue;
    out.append(cp1252.substr(run, k - run)).append(Cp1252ToUtf8(cp1252.substr(k, 1)));
    run = k + 1;
  }
  out.append(cp1252.substr(run));
}

// One line per problem, as compilers write them: "A.dia:12: Fehler: ...", lines counted from 1.
int RunCheck(const ListOptions& options) {
  NpcLists npcLists;
  const NpcLists* lists = nullptr;
  if (options.haveNpcDir) {
    std::string dir = options.npcDir;
    if (dir.back() != '/') dir += '/';
    const FileResult read = ReadNpcListsForCheck(dir, npcLists);
    if (!read) {
      Report(read.message);
      return kFailed;
    }
    lists = &npcLists;
  }
  // The mod's scripts: with them every name is resolved as the game's compiler resolves it.
  std::unique_ptr<mod::ModScripts> scripts;
  if (options.haveScripts && !(scripts = LoadScriptsOption(options.scripts))) return kFailed;
  const mod::DeclarationIndex* index = scripts ? &scripts->index : nullptr;
  // Several lists are checked together: a condition may name a dialogue of another of them.
  int result = kOk;
  std::vector<std::unique_ptr<BufferLineList>> dialogueLists(options.inputs.size());
  std::vector<const LineList*> readable;
  std::vector<size_t> inputOf;
  for (size_t k = 0; k < options.inputs.size(); ++k) {
    if (!ReadList(options.inputs[k], dialogueLists[k])) {
      result = kFailed;
      continue;
    }
    readable.push_back(dialogueLists[k].get());
    inputOf.push_back(k);
  }
  std::vector<std::string> paths;
  for (const size_t k : inputOf) paths.push_back(options.inputs[k]);
  std::vector<std::vector<Problem>> problems;
  if (readable.size() > 1) {
    problems = CheckDialogueListsWithMod(readable, paths, lists, index);
  } else if (readable.size() == 1) {
    problems.push_back(CheckDialogueListWithMod(*readable.front(), lists, index, paths.front()));
  }
  // Written in blocks: a list with a problem on every other line gives a report as large as itself.
  constexpr size_t kBlockSize = 64 << 10;
  std::string out;
  for (size_t r = 0; r < readable.size(); ++r) {
    const std::string& input = options.inputs[inputOf[r]];
    for (const Problem& problem : problems[r]) {
      if (problem.severity == Severity::Error) result = kFailed;
      out.append(input).append(":").append(std::to_string(problem.line + 1)).append(": ");
      AppendUtf8(out, SeverityWord(problem.severity));
      out.append(": ");
      AppendUtf8(out, problem.text);
      out.append("\n");
      if (out.size() >= kBlockSize) {
        if (!WriteStdout(out)) return kFailed;
        out.clear();
      }
    }
    std::vector<Problem>().swap(problems[r]);  // what is written is not held to the end
  }
  if (!WriteStdout(out)) return kFailed;
  return result;
}

int RunVoiceScript(const ListOptions& options) {
  const std::string& input = options.inputs.front();
  std::unique_ptr<BufferLineList> list;
  if (!ReadList(input, list)) return kFailed;
  std::string csv;
  try {
    csv = FormatVoiceScriptCsv(CollectSpokenLines(*list));
  } catch (const std::exception& e) {
    // A list that breaks the grammar can make the run read past its end, as in the conversion.
    Report(input + ": " + e.what());
    return kFailed;
  }
  if (!options.haveOutput) return WriteStdout(csv) ? kOk : kFailed;
  const FileResult written = WriteFileSafely(options.output, csv);
  if (!written) Report(written.message);
  return written ? kOk : kFailed;
}

}  // namespace

bool RunListMode(const Arguments& args, int& status) {
  if (RequestedMode(args) == Mode::None) return false;
  ListOptions options;
  status = ParseListArguments(args, options);
  if (status != kOk) return true;
  status = options.mode == Mode::Check ? RunCheck(options) : RunVoiceScript(options);
  return true;
}

}  // namespace pw::convert
