#pragma once
// What the mod's scripts tell the Probelauf: their int constants by their evaluated values, their
// string constants, their functions. Their variables hold what the game has come to, which no script
// tells, so they stay unknown like a name the scripts do not declare (or a constant they cannot
// evaluate): the play makes them Annahmen. Keeps the scripts alive for as long as it is asked.

#include <memory>

#include "mod/mod_scripts.h"
#include "play/outside_values.h"

namespace pw::play {

class ModValues final : public OutsideValues {
 public:
  explicit ModValues(std::shared_ptr<const mod::ModScripts> scripts);

  std::optional<int32_t> intValue(std::string_view name) const override;
  std::optional<std::string> stringConstant(std::string_view name) const override;
  bool isFunction(std::string_view name) const override;

 private:
  std::shared_ptr<const mod::ModScripts> scripts_;
};

}  // namespace pw::play
