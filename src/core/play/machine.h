#pragma once
// The Probelauf's small Daedalus machine. It runs the list's own functions statement by statement
// (if / else if / else, return, assignments to int variables, calls, local variables) and evaluates
// int expressions (arithmetic, comparisons, &&, ||, !). A call of another function is shown as an
// action and not run; what it cannot decide or read becomes an Annahme. It never throws anything but
// Halt, and Halt only when the played code runs too long or nests too deep.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "play/assumptions.h"
#include "play/outside_values.h"
#include "play/story.h"

namespace pw::play {

// A choice that Info_AddChoice offers.
struct Choice {
  std::string text;              // Windows-1252
  bool unknownConstant = false;  // the text is the name of a constant whose value is not known
  int32_t handler = -1;          // name number of the function it runs
  std::string handlerWritten;
  uint32_t token = 0;  // where Info_AddChoice stands
};

// What the played code does to the conversation; the dialogue manager answers.
class Stage {
 public:
  virtual ~Stage() = default;
  // Npc_KnowsInfo of a dialogue (its name number); nothing when the run cannot know it.
  virtual std::optional<bool> knowsInfo(int32_t dialogue) = 0;
  // `speaker` as the call names it (self, other, an instance) after parameters are resolved.
  virtual void speak(std::string speaker, std::string text, std::string sound, uint32_t token) = 0;
  virtual void action(std::string text, uint32_t token) = 0;
  virtual void addChoice(int32_t dialogue, Choice choice) = 0;
  virtual void clearChoices(int32_t dialogue) = 0;
  virtual void stop(uint32_t token) = 0;
};

// The values the played code gave to names (by name number).
using Variables = std::unordered_map<int32_t, int32_t>;

// The played code ran too long or nested too deep: the conversation cannot go on.
struct Halt {
  std::string why;  // Windows-1252
  uint32_t token = 0;
};

class Machine {
 public:
  static constexpr int kMaxSteps = 10000;  // statements and calls per choice
  static constexpr int kMaxCallDepth = 64;
  static constexpr int kMaxNesting = 200;  // blocks, or parentheses of one expression, inside each other
  static constexpr int kMaxExpressionDepth = 1000;  // parentheses of all expressions under way

  Machine(const Story& story, Assumptions& assumptions, const OutsideValues* outside, Stage& stage,
          Variables& variables);

  // A new choice: the step count starts again.
  void resetSteps() { steps_ = 0; }
  // Off while conditions are evaluated: the conversation sees nothing of that code.
  void setEffects(bool on) { effects_ = on; }

  // Runs the list's function of that name: its int value (0 when it returns none). Throws Halt.
  int32_t run(int32_t function);
  // An expression such as an instance field's value.
  int32_t evaluate(Range range);
  // A text: a string, a string constant's value, else as written; `unknownConstant` tells a constant
  // whose value is not known (its name is the text then).
  std::string textOf(Range range, bool& unknownConstant);

  // Visits every branch of the function and of the functions it calls or offers as choices, once
  // each, so that every Annahme it can meet is known beforehand. Nothing reaches the conversation.
  void survey(int32_t function);
  void surveyExpression(Range range);

 private:
  enum class Mode { Validate, Survey, Live };
  enum class Flow { Next, Return };
  struct Operand {
    int32_t value = 0;
    int assumption = -1;
  };
  struct Cursor {
    uint32_t pos;
    uint32_t end;
    int depth = 0;
  };
  struct Local {
    int32_t name;
    int32_t value = 0;
    bool byName = false;  // an instance or string parameter: passed on as written
    std::string bound;
  };
  struct Frame {
    std::vector<Local> locals;
    int32_t result = 0;
  };

  // Statements.
  Flow block(uint32_t first, uint32_t last, Mode mode, Flow& flow);
  uint32_t ifStatement(uint32_t i, uint32_t last, Mode mode, Flow& flow);
  uint32_t callStatement(uint32_t i, uint32_t last, Mode mode);
  uint32_t assignment(uint32_t i, uint32_t last, Mode mode, int opLength);
  uint32_t localDeclaration(uint32_t i, uint32_t last, Mode mode);
  uint32_t statementEnd(uint32_t i, uint32_t last) const;
  int assignmentLength(uint32_t i, uint32_t last) const;
  void step(uint32_t token);
  int32_t invoke(int function, const std::vector<Range>& args, uint32_t token);
  void surveyFunction(int function);

  // Expressions.
  Operand expression(Range range, Mode mode);
  bool readable(Range range);
  Operand binary(Cursor& c, int level, Mode mode);
  Operand unary(Cursor& c, Mode mode);
  Operand primary(Cursor& c, Mode mode);
  Operand callValue(uint32_t name, uint32_t close, Mode mode);
  Operand nameValue(uint32_t token, Mode mode);
  Operand assumption(Range range, bool variable, Mode mode);
  void useAsNumber(const Operand& operand);

  // Helpers.
  std::vector<Range> arguments(uint32_t open, uint32_t close) const;
  uint32_t after(uint32_t open, uint32_t limit) const;
  Local* local(int32_t name);
  std::string boundName(Range range);
  std::string commentAfter(uint32_t token) const;
  int opAt(uint32_t pos, uint32_t end, int& length) const;

  const Story& s_;
  Assumptions& assumptions_;
  const OutsideValues* outside_;
  Stage& stage_;
  Variables& variables_;
  bool effects_ = true;
  int steps_ = 0;
  int callDepth_ = 0;
  int nesting_ = 0;
  int constDepth_ = 0;
  int expressionDepth_ = 0;
  std::vector<Frame> frames_;
  std::vector<char> surveyed_;                      // per function
  std::unordered_map<uint64_t, int> assumptionAt_;  // token range -> Annahme
  // Name numbers of the words the machine knows; -1 when the script has none of them.
  int32_t true_, false_, aiOutput_, addChoice_, clearChoices_, stopProcessInfos_, knowsInfo_;
};

}  // namespace pw::play
