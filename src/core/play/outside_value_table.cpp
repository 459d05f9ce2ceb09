/*
 * Keeps outside ints, string constants and function names in three tables, each keyed by
 * DaedalusNameKey of the name, so a lookup finds an entry whose stored name gives the same key; a
 * name never stored gives nothing, or false.
 */
#include "play/outside_value_table.h"

#include "check/daedalus_name.h"

namespace pw::play {

// Setting a name again replaces its earlier value; adding a function twice keeps one entry.
void OutsideValueTable::setInt(std::string_view name, int32_t value) { ints_[DaedalusNameKey(name)] = value; }

void OutsideValueTable::setString(std::string_view name, std::string text) {
  strings_[DaedalusNameKey(name)] = std::move(text);
}

void OutsideValueTable::addFunction(std::string_view name) { functions_.insert(DaedalusNameKey(name)); }

std::optional<int32_t> OutsideValueTable::intValue(std::string_view name) const {
  const auto found = ints_.find(DaedalusNameKey(name));
  if (found == ints_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> OutsideValueTable::stringConstant(std::string_view name) const {
  const auto found = strings_.find(DaedalusNameKey(name));
  if (found == strings_.end()) return std::nullopt;
  return found->second;
}

bool OutsideValueTable::isFunction(std::string_view name) const {
  return functions_.count(DaedalusNameKey(name)) > 0;
}

}  // namespace pw::play
