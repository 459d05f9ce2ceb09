#include "map_command.h"

#include <memory>
#include <string_view>

#include "daedalus/import.h"
#include "dialogue/dia_file.h"
#include "dialogue/line_list.h"
#include "help_text.h"
#include "io/file_io.h"
#include "map/dialogue_map.h"
#include "map/dot_writer.h"
#include "mod/map_choices.h"
#include "scripts_option.h"
#include "text/cp1252.h"
#ifdef PW_HAVE_GRAPHVIZ
#include "map_drawing.h"
#endif

namespace pw::convert {

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr std::string_view kStandardStream = "-";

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

bool EndsWithNoCase(std::string_view text, std::string_view tail) {
  return text.size() > tail.size() && Cp1252EqualsNoCase(text.substr(text.size() - tail.size()), tail);
}

// A .d script goes through the import first; anything else is read as a dialogue list.
bool ReadInput(const std::string& input, VectorLineList& list) {
  std::string bytes;
  const FileResult read = input == kStandardStream ? ReadStandardInput(bytes) : ReadWholeFile(input, bytes);
  if (!read) {
    Report(read.message);
    return false;
  }
  list.assign(EndsWithNoCase(input, ".d") ? ImportScript(bytes).lines : SplitLines(bytes));
  return true;
}

bool Write(const std::string& output, std::string_view text) {
  const FileResult written =
      output.empty() || output == kStandardStream ? WriteStandardOutput(text) : WriteFileSafely(output, text);
  if (!written) Report(written.message);
  return static_cast<bool>(written);
}

// The drawing as SVG; false (reported) when it cannot be made.
bool DrawSvg(const std::string& dot, std::string& svg) {
#ifdef PW_HAVE_GRAPHVIZ
  graphviz::Drawing drawing;
  std::string error;
  if (!graphviz::DrawDot(dot, drawing, error)) {
    Report(error);
    return false;
  }
  svg = std::move(drawing.svg);
  return true;
#else
  (void)dot;
  (void)svg;
  Report(
      "Diese Ausgabe des Programms zeichnet keine SVG-Karten (ohne Graphviz gebaut); mit -o KARTE.dot "
      "wird die Karte als DOT geschrieben");
  return false;
#endif
}

}  // namespace

bool IsMapCommand(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") return false;
    if (args[i] == "--map") return true;
  }
  return false;
}

int RunMap(const std::vector<std::string>& args) {
  std::vector<std::string> inputs;
  std::string output;
  std::string scriptsSetting;  // --scripts: choice texts given as constants are read there
  bool haveOutput = false;
  bool haveScripts = false;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == kStandardStream) {
      inputs.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--map") {
      continue;
    } else if (arg == "--scripts") {
      if (i + 1 >= args.size()) return Usage("--scripts ohne Angabe");
      if (haveScripts) return Usage("--scripts mehrfach angegeben");
      haveScripts = true;
      scriptsSetting = args[++i];
      if (scriptsSetting.empty()) return Usage("leerer Pfad");
    } else if (arg == "-o") {
      if (i + 1 >= args.size()) return Usage("-o ohne Angabe");
      if (haveOutput) return Usage("-o mehrfach angegeben");
      haveOutput = true;
      output = args[++i];
      if (output.empty()) return Usage("leerer Pfad");
    } else {
      return Usage("unbekannte Option " + std::string(arg));
    }
  }
  if (inputs.empty()) return Usage("keine Eingabedatei angegeben");

  // Every input is read before anything is written: a map without one of them would mislead.
  std::vector<VectorLineList> lists(inputs.size());
  bool allRead = true;
  for (size_t k = 0; k < inputs.size(); ++k) allRead = ReadInput(inputs[k], lists[k]) && allRead;
  if (!allRead) return kFailed;
  std::vector<const LineList*> views;
  for (const VectorLineList& list : lists) views.push_back(&list);
  map::DialogueMap dialogueMap = map::BuildDialogueMap(views);
  if (haveScripts) {
    const std::unique_ptr<mod::ModScripts> scripts = LoadScriptsOption(scriptsSetting);
    if (!scripts) return kFailed;
    mod::ResolveChoiceConstants(dialogueMap, scripts->index);
  }
  const std::string dot = map::FormatDot(dialogueMap);

  const bool asDot = EndsWithNoCase(output, ".dot") || EndsWithNoCase(output, ".gv");
  if (asDot) return Write(output, dot) ? kOk : kFailed;
  std::string svg;
  if (!DrawSvg(dot, svg)) return kFailed;
  return Write(output, svg) ? kOk : kFailed;
}

}  // namespace pw::convert
