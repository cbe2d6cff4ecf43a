#pragma once
// The files that come with the program, where the system keeps them: the folder of the
// program itself, and the reading view's font (Debian's DejaVu Sans, or the copy in the
// Windows zip's fonts folder beside the program).

#include <filesystem>
#include <string>

namespace talework {

// The folder the running program's file is in; empty when the system does not say.
std::filesystem::path ProgramDirectory();

// The font file of the reading view's text, regular or bold.
std::string ReadingFontFile(bool bold);

}  // namespace talework
