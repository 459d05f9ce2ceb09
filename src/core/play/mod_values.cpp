#include "play/mod_values.h"

namespace pw::play {

ModValues::ModValues(std::shared_ptr<const mod::ModScripts> scripts) : scripts_(std::move(scripts)) {}

std::optional<int32_t> ModValues::intValue(std::string_view name) const {
  if (!scripts_) return std::nullopt;
  // Only a const int is fixed. A var int holds what the game has come to (a chapter, a quest's
  // state), which no script tells: it stays an Annahme, starting at 0 as in a new game, that the
  // user can change. Anything else (a float, an instance, a function) is no int the play may read.
  const mod::Declaration* d = scripts_->index.find(name);
  if (d == nullptr || d->kind != mod::DeclKind::Const) return std::nullopt;
  const mod::ConstValue* v = scripts_->index.value(*d);
  if (v == nullptr || v->kind != mod::ConstValue::Kind::Int) return std::nullopt;
  return v->number;
}

std::optional<std::string> ModValues::stringConstant(std::string_view name) const {
  if (!scripts_) return std::nullopt;
  const mod::Declaration* d = scripts_->index.find(name);
  if (d == nullptr || d->kind != mod::DeclKind::Const) return std::nullopt;
  const mod::ConstValue* v = scripts_->index.value(*d);
  if (v == nullptr || v->kind != mod::ConstValue::Kind::String) return std::nullopt;
  return v->text;
}

bool ModValues::isFunction(std::string_view name) const {
  if (!scripts_) return false;
  const mod::Declaration* d = scripts_->index.find(name);
  return d != nullptr && d->kind == mod::DeclKind::Func;
}

}  // namespace pw::play
