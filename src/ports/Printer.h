#pragma once
// The line printer that output is echoed to while printer echo is on.

#include <string_view>

namespace talework {

class Printer {
 public:
  virtual ~Printer() = default;
  // Text in code page 437, exactly as the screen receives it.
  virtual void Write(std::string_view bytes) = 0;
  virtual void WriteLineEnd() = 0;
};

}  // namespace talework
