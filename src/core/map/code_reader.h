#pragma once
// What the map reads in Daedalus code: the calls that link dialogues (Npc_KnowsInfo, Info_AddChoice)
// and mark them (Info_ClearChoices, AI_StopProcessInfos), the calls of other functions (which the map
// follows into the functions it is given), and the functions and dialogue instances of the code that
// stands outside the headers. Comments and strings are never calls.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "daedalus/tokens.h"

namespace pw::map {

enum class CallKind { KnowsInfo, AddChoice, ClearChoices, StopProcessInfos, Other };

// How an Info_AddChoice names its choice text.
enum class LabelKind {
  Text,        // a string: the label is its text without quotes
  Constant,    // a name: the label is the name
  Expression,  // anything else, such as a call that builds the text: the label is the code
};

struct Call {
  CallKind kind = CallKind::KnowsInfo;
  std::string_view target;  // KnowsInfo: the dialogue; AddChoice: the handler; Other: the called name
  std::string label;        // AddChoice: the choice text, as its kind says
  LabelKind labelKind = LabelKind::Text;
  std::string_view dialogue;  // AddChoice: the dialogue whose choices it adds to, when a plain name
  uint32_t offset = 0;        // byte offset of the called name in the code
};

// Code as tokens, comments left out.
struct Code {
  std::string_view text;
  std::vector<daedalus::Token> tokens;
};
Code ReadCode(std::string_view text);

// The calls among tokens [first, last) of `code`, in order. A call of another function comes before
// the calls in its arguments.
std::vector<Call> FindCalls(const Code& code, size_t first, size_t last);
inline std::vector<Call> FindCalls(const Code& code) { return FindCalls(code, 0, code.tokens.size()); }

// A function (body between its braces) or a C_INFO instance (fields between its braces).
struct Declaration {
  bool instance = false;
  std::string_view name;
  size_t bodyFirst = 0;  // token range of the body, braces excluded
  size_t bodyLast = 0;
  uint32_t offset = 0;  // byte offset of the declaration's first token
};

// The top-level functions and C_INFO instances of the code; anything else is passed over.
std::vector<Declaration> FindDeclarations(const Code& code);

// The fields "name = value;" of an instance body: value as written (a string keeps its quotes).
struct Field {
  std::string_view name;
  std::string_view value;
};
std::vector<Field> InstanceFields(const Code& code, const Declaration& instance);

}  // namespace pw::map
