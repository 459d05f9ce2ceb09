#pragma once
// The .dia file: the list's lines, each ended by CR LF, Windows-1252, nothing else.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/line_list.h"
#include "io/file_io.h"

namespace pw {

// Splits text into lines: a line ends at CR, LF or CR LF; a final break adds no empty line;
// a NUL byte ends the text. The same rule serves the NPC lists.
std::vector<std::string> SplitLines(std::string_view bytes);

// Every line followed by CR LF, the last one too.
std::string FormatDiaText(const LineList& list);

// Replaces `list` with the file's lines; on failure the list stays as it was.
FileResult LoadDiaFile(const std::string& path, EditableLineList& list);
FileResult SaveDiaFile(const std::string& path, const LineList& list);

}  // namespace pw
