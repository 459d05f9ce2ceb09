#pragma once
// A table of values known from outside, filled name by name: by the mod's scripts, or by a test.

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "play/outside_values.h"

namespace pw::play {

class OutsideValueTable final : public OutsideValues {
 public:
  void setInt(std::string_view name, int32_t value);
  void setString(std::string_view name, std::string text);
  void addFunction(std::string_view name);

  std::optional<int32_t> intValue(std::string_view name) const override;
  std::optional<std::string> stringConstant(std::string_view name) const override;
  bool isFunction(std::string_view name) const override;

 private:
  std::unordered_map<std::string, int32_t> ints_;  // keyed by DaedalusNameKey
  std::unordered_map<std::string, std::string> strings_;
  std::unordered_set<std::string> functions_;
};

}  // namespace pw::play
