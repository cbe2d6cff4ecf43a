#pragma once
// Texts between the source language and the database. Source files are UTF-8; a database
// holds bytes of code page 437, the DOS character set. Each byte that is not plain printable
// ASCII travels in the source as the glyph the DOS screen showed for it (byte 156 is "£"),
// and a double quote inside a source text is written twice.

#include <string>
#include <string_view>

namespace talework::tool {

// The source form of database bytes: printable ASCII, tab and byte 0 as they are, every
// other byte as its code page 437 glyph in UTF-8.
std::string SourceGlyphs(std::string_view bytes);

// `bytes` as a source text: in double quotes, with inner double quotes doubled.
std::string QuotedText(std::string_view bytes);

// `utf8` (a file name, say) as it may stand in a source comment: printable ASCII and the
// characters of code page 437 as they are, any other byte (a control byte, a character the
// code page lacks, a byte that is not UTF-8) as \xHH. So the comment stays one line that
// a compile reads back and a terminal shows as text.
std::string CommentText(std::string_view utf8);

struct CodePageLine {
  std::string bytes;    // the line in code page 437
  int errorColumn = 0;  // 1-based character column of the first fault, 0 when there is none
  std::string error;
};
// A line of UTF-8 source in code page 437: ASCII as it is, any other character by the byte
// whose glyph it is. A character with no such byte, or bytes that are not UTF-8, are refused.
// `line` is filled afresh; its buffer is kept, so that a file's lines reuse one.
void ToCodePage(std::string_view utf8, CodePageLine& line);

}  // namespace talework::tool
