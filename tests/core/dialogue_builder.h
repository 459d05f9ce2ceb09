#pragma once
// Builds dialogue lists the way the element dialogs do: select a line, then run the element's writer
// with SelectedIndex and CurrentIndent.

#include <string>
#include <vector>

#include "dialogue/header.h"
#include "dialogue/line_list.h"
#include "dialogue/message.h"
#include "dialogue/own_code.h"
#include "dialogue/state.h"

namespace pw::testing {

struct DialogueBuilder {
  ProgramState state;
  VectorLineList list{{"<>"}};

  // A click on a head or slot line: its index and the text before its first "<>".
  DialogueBuilder& select(int index) {
    state.SelectedIndex = index;
    const std::string_view line = list.at(index);
    state.CurrentIndent = line.substr(0, line.find("<>"));
    return *this;
  }
  // SelectAndRefresh(SelectedIndex, offset).
  void selectBelow(int offset) { select(state.SelectedIndex + offset); }

  // "Kopf einfügen", "Ok".
  DialogueBuilder& header(const HeaderFields& fields) {
    state.EditMode = 0;
    WriteHeader(state, list, state.CurrentIndent, state.SelectedIndex, fields);
    selectBelow(1);
    return *this;
  }
  // "Message einfügen", "Ok".
  DialogueBuilder& message(const std::string& speaker, const std::string& voice, const std::string& listener,
                           const std::vector<std::string>& text) {
    state.EditMode = 0;
    const int m = WriteMessage(state, list, state.CurrentIndent, state.SelectedIndex,
                               MessageFields{speaker, voice, listener, text, {}});
    selectBelow(m + 1);
    return *this;
  }
  // "Code einfügen", "Code einfügen".
  DialogueBuilder& code(const std::vector<std::string>& lines) {
    state.EditMode = 0;
    const int offset = WriteOwnCode(state, list, state.CurrentIndent, state.SelectedIndex, lines);
    selectBelow(offset);
    return *this;
  }
  // "Gespräch beenden".
  DialogueBuilder& endOfConversation() {
    WriteEndOfConversation(state, list, state.CurrentIndent, state.SelectedIndex);
    selectBelow(1);
    return *this;
  }

  const std::vector<std::string>& lines() const { return list.lines(); }
};

inline HeaderFields Header(std::string name, std::string npc) {
  HeaderFields f;
  f.name = std::move(name);
  f.npc = std::move(npc);
  return f;
}

// Splits text at CR LF (every line must end with it).
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start != text.size()) lines.push_back("<missing CR LF>" + text.substr(start));
  return lines;
}

}  // namespace pw::testing
