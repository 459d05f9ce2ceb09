/*
 * Loads a mod's scripts. It finds Gothic.src, reads the files it lists in order into the
 * declaration index, then adds the engine's externals and finishes the index. FormatIndexMessage
 * turns one index message into a line of text.
 */
#include "mod/mod_scripts.h"

#include "io/file_io.h"
#include "mod/gothic_src.h"
#include "text/cp1252.h"

namespace pw::mod {

std::unique_ptr<ModScripts> LoadModScripts(const std::string& setting) {
  auto scripts = std::make_unique<ModScripts>();
  scripts->setting = setting;
  // With no Gothic.src the result holds only the setting and the error, and the index gets no
  // files.
  if (!FindGothicSrc(setting, scripts->srcPath, scripts->error)) return scripts;
  ScriptFileList list = ReadGothicSrc(scripts->srcPath);
  scripts->srcFiles = std::move(list.srcFiles);
  scripts->folders = std::move(list.folders);
  for (IndexMessage& message : list.messages) scripts->index.addMessage(std::move(message));
  scripts->files.reserve(list.files.size());
  for (ScriptFile& file : list.files) {
    std::string bytes;
    const FileResult read = ReadWholeFile(file.diskPath, bytes);
    if (!read) {
      scripts->index.addMessage({file.shown, 0, Utf8ToCp1252(read.message)});
      continue;
    }
    scripts->files.push_back(file.diskPath);
    scripts->index.addFile(std::move(file.shown), std::move(file.diskPath), std::move(bytes));
  }
  scripts->index.addEngineExternals();
  scripts->index.finish();
  return scripts;
}

std::string FormatIndexMessage(const IndexMessage& message) {
  std::string text = message.file;
  if (!text.empty()) {
    if (message.line > 0) text.append(":").append(std::to_string(message.line));
    text.append(": ");
  }
  text.append(message.text);
  return text;
}

}  // namespace pw::mod
