#pragma once
// `taletool check`: the faults of a database an author wants to hear of before a player
// meets them. Errors are faults the engine trips over (a table beyond its capacity, a rule
// whose integers do not add up, a message or room that does not exist); warnings are
// likely mistakes that do no harm to the engine (a room no exit reaches, a word that can
// never be typed).

#include <string>
#include <string_view>
#include <vector>

#include "taletool/DatImage.h"

namespace talework::tool {

struct Finding {
  enum class Severity { Warning, Error };
  Severity severity = Severity::Error;
  std::string place;  // "rooms, row 3", "rule 5 (index 80), command 2 (GetItem)"; empty for the file
  std::string message;
};

// Every finding for a database image, in table order.
std::vector<Finding> CheckDatabase(const DatImage& image);

// Reads the file leniently and checks it; a file that cannot be read is one error.
std::vector<Finding> CheckFile(std::string_view fileName, std::string_view bytes);

// "FILE: error: PLACE: MESSAGE", any control byte in it escaped.
std::string FormatFinding(std::string_view fileName, const Finding& finding);

}  // namespace talework::tool
