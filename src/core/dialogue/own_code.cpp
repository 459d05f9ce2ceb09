#include "dialogue/own_code.h"

#include "dialogue/lines.h"
#include "text/search.h"

namespace pw {
namespace {

constexpr std::string_view kCodeKind = "Code";
// The text marker of a code line holds the first "Code: ", so what follows is the line as typed.
constexpr std::string_view kCodeStart = "Code: ";

std::string CodeLine(std::string_view indent, std::string_view code) {
  std::string line;
  line.reserve(indent.size() + code.size() + 9);
  line.append(indent).append(":  :Code: ").append(code);
  return line;
}

}  // namespace

int WriteOwnCode(ProgramState& state, EditableLineList& list, std::string_view indent, int index,
                 const std::vector<std::string>& codeLines) {
  const bool edit = state.EditMode == 1;
  std::vector<std::string> lines;
  lines.reserve(codeLines.size() + 1);
  // The head line belongs to the first code line: an empty box inserts nothing at all.
  if (!edit && !codeLines.empty()) lines.push_back(std::string(indent) + "<>Eigener Code: ");
  for (const std::string& code : codeLines) lines.push_back(CodeLine(indent, code));

  if (edit) {
    // The head line stays as it is; BlockLength reads it first, so a bad index changes nothing.
    DeleteBlock(state.search, list, index, kCodeKind);
    if (!lines.empty()) list.insertMany(index + 1, std::move(lines));
  } else if (!lines.empty()) {
    list.insertMany(index, std::move(lines));
  }
  state.EditMode = 0;
  return edit ? -1 : static_cast<int>(codeLines.size()) + 1;
}

std::vector<std::string> LoadOwnCodeLines(ProgramState& state, const LineList& list, int index) {
  const int n = BlockLength(state.search, list, index, kCodeKind);
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(n));
  for (int k = 1; k <= n; ++k)
    lines.emplace_back(ExtractBetween(state.search, kCodeStart, "", list.at(index + k), 0));
  // EditMode stays 1: the dialog's "Code einfügen" rewrites the element in place, and the caller
  // clears EditMode once the dialog has closed.
  state.GenerateMode = 0;
  return lines;
}

void LoadOwnCode(ProgramState& state, const LineList& list, ScriptOutput& output, int index) {
  const int n = BlockLength(state.search, list, index, kCodeKind);
  for (int k = 1; k <= n; ++k)
    output.append(ExtractBetween(state.search, kCodeStart, "", list.at(index + k), 0));
  state.EditMode = 0;
  state.GenerateMode = 0;
}

void WriteEndOfConversation(ProgramState& state, EditableLineList& list, std::string_view indent, int index) {
  std::string line;
  line.reserve(indent.size() + kEndOfConversationWord.size() + 3);
  line.append(indent).append(kSlotMarker).append(kEndOfConversationWord).append(":");
  list.insert(index, std::move(line));
  state.EditMode = 0;
}

}  // namespace pw
