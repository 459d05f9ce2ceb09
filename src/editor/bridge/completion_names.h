#pragma once
// The names of the mod's scripts prepared once for completion: every declaration (and the engine's
// built-ins) sorted with letter case folded, a function with its signature, and the C_NPC instances
// the header dialog's NPC field offers.

#include <QString>
#include <QStringList>
#include <vector>

#include "mod/declaration_index.h"

namespace pw {

class CompletionNames {
 public:
  explicit CompletionNames(const mod::DeclarationIndex& index);

  // Up to `max` names that start with `prefix` (letter case ignored), in order.
  QStringList startingWith(const QString& prefix, int max) const;
  // "void AI_Output (C_NPC speaker, C_NPC listener, string sound)" for each function of the name;
  // empty when it names none.
  QStringList signaturesOf(const QString& name) const;
  // The instances of C_NPC, in the scripts' order.
  const QStringList& npcInstances() const { return npcs_; }
  int size() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    QString key;  // folded
    QString name;
    QString signature;  // functions only
  };
  std::vector<Entry> entries_;
  QStringList npcs_;
};

}  // namespace pw
