#pragma once
// The value of a constant's initializer: a literal, or an expression over literals and other
// constants, as the game's compiler folds it (32-bit integers that wrap, C's precedence). Anything
// else (a function call, a variable, a division by zero) has no value here.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "mod/declaration_index.h"

namespace pw::mod {

// The value of another constant (element `element` of an array); null when it has none.
using ConstLookup = std::function<const ConstValue*(std::string_view name, int32_t element)>;

// `type` is the constant's type: an int literal in a float constant becomes a float.
ConstValue EvaluateConstExpression(std::string_view expression, BaseType type, const ConstLookup& lookup);

// The elements of an array initializer "{ a, b, c }" (the braces included), split at its commas of
// depth 0; empty when the text is no such list.
std::vector<std::string_view> ArrayElements(std::string_view initializer);

}  // namespace pw::mod
