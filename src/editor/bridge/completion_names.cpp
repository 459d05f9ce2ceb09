/*
 * Builds a list of entries sorted by case-folded key from the declaration index. Prefix and
 * exact-name lookups binary-search it with std::lower_bound, so entries_ must stay sorted after
 * the constructor.
 */
#include "bridge/completion_names.h"

#include <algorithm>

#include "bridge/text_codec.h"

namespace pw {
namespace {

// A member with an empty name adds only its type. For example, type int, name Foo and members (int
// a) and (string) give "int Foo (int a, string)".
QString Signature(const mod::DeclarationIndex& index, const mod::Declaration& d) {
  QString text = FromCp1252(d.type) + QLatin1Char(' ') + FromCp1252(d.name) + QStringLiteral(" (");
  const mod::Member* parameters = index.membersOf(d);
  for (uint32_t k = 0; k < d.memberCount; ++k) {
    if (k > 0) text += QStringLiteral(", ");
    text += FromCp1252(parameters[k].type);
    if (!parameters[k].name.empty()) text += QLatin1Char(' ') + FromCp1252(parameters[k].name);
  }
  return text + QLatin1Char(')');
}

}  // namespace

CompletionNames::CompletionNames(const mod::DeclarationIndex& index) {
  entries_.reserve(index.declarations().size());
  for (const mod::Declaration& d : index.declarations()) {
    // Each name once: the declaration the game uses.
    if (index.find(d.name) != &d) continue;
    Entry entry;
    entry.name = FromCp1252(d.name);
    entry.key = entry.name.toCaseFolded();
    if (d.kind == mod::DeclKind::Func) entry.signature = Signature(index, d);
    // npcs_ is filled before the sort, so it keeps declaration order and leaves out engine-file
    // instances.
    if (d.kind == mod::DeclKind::Instance && d.file != mod::kEngineFile && index.isInstanceOf(d, "C_NPC")) {
      npcs_ << entry.name;
    }
    entries_.push_back(std::move(entry));
  }
  // Ties on the folded key fall back to the exact name, so "Foo" and "FOO" keep a fixed order.
  std::sort(entries_.begin(), entries_.end(),
            [](const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.name < b.name; });
}

QStringList CompletionNames::startingWith(const QString& prefix, int max) const {
  QStringList names;
  const QString key = prefix.toCaseFolded();
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, const QString& k) { return e.key < k; });
  // Matches lie together after the lower bound, so the scan stops at the first non-match or at
  // max; an empty prefix lists from the first entry.
  for (; it != entries_.end() && it->key.startsWith(key) && names.size() < max; ++it) names << it->name;
  return names;
}

QStringList CompletionNames::signaturesOf(const QString& name) const {
  QStringList signatures;
  const QString key = name.toCaseFolded();
  auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                             [](const Entry& e, const QString& k) { return e.key < k; });
  // Each entry with an equal folded key is visited; entries without a signature add nothing.
  for (; it != entries_.end() && it->key == key; ++it) {
    if (!it->signature.isEmpty()) signatures << it->signature;
  }
  return signatures;
}

}  // namespace pw
