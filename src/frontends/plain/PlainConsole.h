#pragma once
// The console on the plain front-end in one object, for the tests, the benchmarks and the
// fuzz targets: lines from `in`, screen rows to `out`.

#include <memory>

#include "frontends/FrontendConsole.h"
#include "frontends/plain/PlainFrontend.h"

namespace talework {

class PlainConsole : public FrontendConsole {
 public:
  PlainConsole(std::istream& in, std::ostream& out, bool interactive, const VideoBuffer* video = nullptr)
      : FrontendConsole(std::make_unique<PlainFrontend>(in, out, interactive), video) {}

  // Writes every row still on the screen (the end of the program).
  void Finish() { Close(); }
};

}  // namespace talework
