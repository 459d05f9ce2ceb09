/*
 * Loads the scripts that a --scripts setting names. A failed load is reported and gives null.
 * Otherwise the index's messages go to standard error before the scripts are returned.
 */
#include "scripts_option.h"

#include "io/file_io.h"
#include "text/cp1252.h"

namespace pw::convert {

std::unique_ptr<mod::ModScripts> LoadScriptsOption(const std::string& setting) {
  std::unique_ptr<mod::ModScripts> scripts = mod::LoadModScripts(setting);
  if (!scripts->ok()) {
    WriteStandardError("plauderwerk-convert: " + scripts->error + "\n");
    return nullptr;
  }
  // The messages are gathered first so that all of them reach standard error in one write.
  std::string messages;
  for (const mod::IndexMessage& message : scripts->index.messages()) {
    messages.append("plauderwerk-convert: ")
        .append(Cp1252ToUtf8(mod::FormatIndexMessage(message)))
        .append("\n");
  }
  if (!messages.empty()) WriteStandardError(messages);
  return scripts;
}

}  // namespace pw::convert
