#include "play/mod_values.h"

namespace pw::play {

ModValues::ModValues(std::shared_ptr<const mod::ModScripts> scripts) : scripts_(std::move(scripts)) {}

std::optional<int32_t> ModValues::intValue(std::string_view name) const {
  if (!scripts_) return std::nullopt;
  // The index gives a const int its evaluated value and a var int the 0 of a new game; anything
  // else (a float, an instance, a function) is no int the play may read.
  const mod::Declaration* d = scripts_->index.find(name);
  if (d == nullptr || (d->kind != mod::DeclKind::Const && d->kind != mod::DeclKind::Var)) return std::nullopt;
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
