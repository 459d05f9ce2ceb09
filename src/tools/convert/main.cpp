// plauderwerk-convert: turns .dia dialogue lists into Daedalus .d scripts without a window, through
// the same conversion as the editor's "Umwandeln".

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "check/list_check.h"
#include "check/list_check_thread.h"
#include "compile/convert.h"
#include "dialogue/dia_file.h"
#include "dialogue/state.h"
#include "help_text.h"
#include "import_command.h"
#include "io/file_io.h"
#include "list_modes.h"
#include "map_command.h"
#include "npc_lists_command.h"
#include "play_command.h"
#include "text/cp1252.h"
#include "text/messages.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kVersion = "plauderwerk-convert 1.3\n";
constexpr std::string_view kStandardStream = "-";

struct Options {
  std::vector<std::string> inputs;
  std::string output;     // -o
  std::string outputDir;  // -d
  bool help = false;
  bool version = false;
  bool strict = false;  // --strict: a list with errors gives no script
};

// The progress line of a batch on a terminal; messages first clear it.
bool g_progressShown = false;

void Report(std::string_view message) {
  std::string line = g_progressShown ? "\r\033[K" : "";
  g_progressShown = false;
  line.append("plauderwerk-convert: ").append(message).append("\n");
  pw::WriteStandardError(line);
}

// "12/340 Dateien" on standard error, only when that is a terminal.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(pw::StandardErrorIsTerminal()) {}
  ~Progress() {
    if (g_progressShown) pw::WriteStandardError("\n");
    g_progressShown = false;
  }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void done(size_t count) {
    if (!shown_) return;
    const std::string line = "\r" + std::to_string(count) + "/" + std::to_string(total_) + " Dateien";
    pw::WriteStandardError(line);
    g_progressShown = true;
  }

 private:
  size_t total_;
  bool shown_;
};

int UsageError(std::string_view problem) {
  Report(problem);
  pw::WriteStandardError(pw::help::kUsage);
  return kUsage;
}

// Parses the command line; returns kOk or the usage exit code (the error already reported).
int ParseArguments(const std::vector<std::string>& argv, Options& options) {
  const size_t argc = argv.size();
  bool optionsEnded = false;
  bool haveOutput = false;
  bool haveDir = false;
  for (size_t i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      options.inputs.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--strict") {
      options.strict = true;
    } else if (arg == "-o" || arg == "-d") {
      if (i + 1 >= argc) return UsageError(std::string(arg) + " ohne Angabe");
      const bool isOutput = arg == "-o";
      bool& seen = isOutput ? haveOutput : haveDir;
      if (seen) return UsageError(std::string(arg) + " mehrfach angegeben");
      seen = true;
      (isOutput ? options.output : options.outputDir) = argv[++i];
    } else {
      return UsageError("unbekannte Option " + std::string(arg));
    }
  }
  if (options.help || options.version) return kOk;
  if (options.inputs.empty()) return UsageError("keine Eingabedatei angegeben");
  if (haveOutput && haveDir)
    return UsageError(
        "-o und -d schlie\xc3\x9f"
        "en sich aus");
  if (haveOutput && options.inputs.size() != 1) return UsageError("-o nimmt genau eine Eingabedatei");
  if (!haveOutput && !haveDir && options.inputs.size() != 1) {
    return UsageError("mehrere Eingabedateien nur mit -d ORDNER");
  }
  if ((haveOutput && options.output.empty()) || (haveDir && options.outputDir.empty())) {
    return UsageError("leerer Pfad");
  }
  if (haveDir) {
    for (const std::string& input : options.inputs) {
      if (input == kStandardStream) return UsageError("die Standardeingabe (-) nur ohne -d ORDNER");
    }
  }
  return kOk;
}

// OUTDIR/<base name without .dia>.d
std::string OutputPathFor(const std::string& dir, const std::string& input) {
  std::string name = pw::FileNameOf(input);
  constexpr std::string_view kDia = ".dia";
  if (name.size() > kDia.size()) {
    std::string_view tail = std::string_view(name).substr(name.size() - kDia.size());
    bool isDia = true;
    for (size_t k = 0; k < kDia.size(); ++k) {
      const char c = tail[k];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kDia[k]) isDia = false;
    }
    if (isDia) name.resize(name.size() - kDia.size());
  }
  return pw::JoinPath(dir, name + ".d");
}

// Two inputs that would write the same output: the later one would silently replace the first.
// Reported and true when there are any, before anything is written.
bool ReportSharedOutputs(const Options& options) {
  std::unordered_map<std::string, size_t> firstInput;
  firstInput.reserve(options.inputs.size());
  bool shared = false;
  for (size_t i = 0; i < options.inputs.size(); ++i) {
    const std::string output = OutputPathFor(options.outputDir, options.inputs[i]);
    const auto [it, isNew] = firstInput.emplace(output, i);
    if (isNew) continue;
    Report("\"" + options.inputs[it->second] + "\" und \"" + options.inputs[i] + "\" ergeben beide \"" +
           output + "\"; nichts geschrieben");
    shared = true;
  }
  return shared;
}

// Reads an input file (mapped when large), or standard input for "-".
bool ReadInput(const std::string& input, pw::FileBytes& bytes) {
  pw::FileResult read;
  if (input == kStandardStream) {
    std::string text;
    read = pw::ReadStandardInput(text);
    bytes = pw::FileBytes(std::move(text));
  } else {
    read = pw::ReadFileBytes(input, bytes);
  }
  if (!read) Report(read.message);
  return static_cast<bool>(read);
}

// The errors among the check's problems, on standard error as --check prints them ("A.dia:12:
// Fehler: ..."); warnings are left to --check. Returns their number.
size_t ReportListErrors(const std::string& input, const std::vector<pw::Problem>& problems) {
  std::string out;
  size_t errors = 0;
  for (const pw::Problem& problem : problems) {
    if (problem.severity != pw::Severity::Error) continue;
    ++errors;
    out.append(input).append(":").append(std::to_string(problem.line + 1)).append(": ");
    out.append(pw::Cp1252ToUtf8(pw::SeverityWord(problem.severity))).append(": ");
    out.append(pw::Cp1252ToUtf8(problem.text)).append("\n");
  }
  if (!out.empty()) {
    if (g_progressShown) out.insert(0, "\r\033[K");
    g_progressShown = false;
    pw::WriteStandardError(out);
  }
  return errors;
}

// Writes what `source` makes to standard output as it comes.
pw::FileResult StreamToStandardOutput(const pw::ByteSource& source) {
  struct Failed {
    pw::FileResult result;
  };
  try {
    source([](std::string_view block) {
      if (pw::FileResult written = pw::WriteStandardOutput(block); !written) throw Failed{std::move(written)};
    });
  } catch (Failed& failed) {
    return std::move(failed.result);
  }
  return {};
}

bool WriteToStandardOutput(std::string_view text) {
  const pw::FileResult written = pw::WriteStandardOutput(text);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

// Converts one input into `output` (a file; standard output for "" and "-"). The script goes out in
// blocks of 256 kB as it is made, so that it is never held whole, and the lines are views into the
// file's bytes. The check's errors are reported first; with `strict` they stop the run before
// anything is written. False (reported) when the input cannot be read or converted, the output not
// written, or strict and the list has errors.
bool ConvertOne(const std::string& input, const std::string& output, bool strict) {
  pw::FileBytes bytes;
  if (!ReadInput(input, bytes)) return false;
  const pw::BufferLineList list(std::move(bytes));
  const bool toStandardOutput = output.empty() || output == kStandardStream;
  // Where nobody sees the script before it is whole, the check reads the same lines on a second core
  // while the script is made, and its errors follow; they still stand before any other message.
  std::optional<pw::ListCheckThread> beside;
  if (!strict && pw::SeenOnlyWhenWhole(toStandardOutput ? std::string() : output)) {
    beside.emplace(list);
  } else if (const size_t errors = ReportListErrors(input, pw::CheckDialogueList(list));
             strict && errors > 0) {
    Report(input + ": " + std::to_string(errors) + " Fehler, kein Skript geschrieben (--strict)");
    return false;
  }
  constexpr size_t kBlockSize = 256 << 10;
  const pw::ByteSource source = [&list](const pw::ByteSink& sink) {
    pw::ScriptOutput script;
    script.streamTo(sink, kBlockSize);
    pw::ProgramState state;
    pw::ConvertDialogueList(state, list, script);
    script.flush();
  };
  pw::FileResult written;
  try {
    written = toStandardOutput ? StreamToStandardOutput(source) : pw::WriteFileSafely(output, source);
  } catch (const std::exception& e) {
    // A list that breaks the grammar can make the run read past its end (the editor's error box); a
    // file keeps its old bytes then.
    written = {false, input + ": " + e.what()};
  }
  if (beside) ReportListErrors(input, beside->take());
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

int RunOne(const Options& options) {
  return ConvertOne(options.inputs.front(), options.output, options.strict) ? kOk : kFailed;
}

int RunBatch(const Options& options) {
  if (ReportSharedOutputs(options)) return kUsage;
  // Every input gets its own try: one broken file does not stop the others.
  Progress progress(options.inputs.size());
  int result = kOk;
  for (size_t i = 0; i < options.inputs.size(); ++i) {
    const std::string& input = options.inputs[i];
    if (!ConvertOne(input, OutputPathFor(options.outputDir, input), options.strict)) result = kFailed;
    progress.done(i + 1);
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  // With a file-size limit the write then fails and is reported instead of killing us.
  pw::KeepRunningOnFileSizeLimit();
  // An interrupted run removes its temporary file and ends as the signal would.
  pw::UndoWritesOnInterrupt();

  const std::vector<std::string> args = pw::CommandLineArguments(argc, argv);
  if (int status = 0; pw::convert::RunListMode(args, status)) return status;
  if (pw::convert::IsImportCommand(args)) return pw::convert::RunImport(args);
  if (pw::convert::IsMapCommand(args)) return pw::convert::RunMap(args);
  if (pw::convert::IsNpcListsCommand(args)) return pw::convert::RunNpcLists(args);
  if (pw::convert::IsPlayCommand(args)) return pw::convert::RunPlay(args);

  Options options;
  const int parsed = ParseArguments(args, options);
  if (parsed != kOk) return parsed;
  if (options.help) {
    return WriteToStandardOutput(pw::help::kHelp) ? kOk : kFailed;
  }
  if (options.version) return WriteToStandardOutput(kVersion) ? kOk : kFailed;
  return options.outputDir.empty() ? RunOne(options) : RunBatch(options);
}
