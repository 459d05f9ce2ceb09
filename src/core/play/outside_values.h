#pragma once
// What the Probelauf may know from outside the played list: the mod's int constants and variables,
// its string constants, and which names are its functions. The mod's scripts fill it once they are
// read; without them nothing is known from outside and the undecided becomes an Annahme.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pw::play {

// Names are looked up with letter case ignored, as Daedalus compares them. Texts are Windows-1252.
class OutsideValues {
 public:
  virtual ~OutsideValues() = default;
  // The value of an int constant, or the starting value of an int variable (0 for one that the mod
  // declares without a value).
  virtual std::optional<int32_t> intValue(std::string_view name) const = 0;
  // The text of a string constant, without quotes.
  virtual std::optional<std::string> stringConstant(std::string_view name) const = 0;
  // Whether the name is a function of the mod (a call the game runs but the Probelauf shows only).
  virtual bool isFunction(std::string_view name) const = 0;
};

}  // namespace pw::play
