#pragma once
// The arguments of the command being run, read from its command area one at a time as its
// handler asks for them, each in the reading the command's row gives. Each read moves ScanPos
// on, so a handler's reads, in order, are its argument list.

#include <array>

#include "engine/Engine.h"
#include "rules/ActionTableReader.h"
#include "rules/Opcodes.h"

namespace talework {

class CommandArgs {
 public:
  // The arguments of a command whose row gives `shapes`, ScanPos just before the first.
  CommandArgs(Engine& engine, const std::array<ArgShape, 3>& shapes) : engine_(engine), shapes_(shapes) {}

  // Reads the next argument, in the reading of its row.
  Int16 Next() {
    const ArgReading reading = ReadingOf(read_++);
    return ResolveArg(engine_, ReadValue(engine_), reading);
  }
  // Reads the next argument in all three readings, for one whose reading depends on an
  // earlier argument (Special's operand, on the sub-function).
  ArgReadings NextReadings() {
    ++read_;
    return FetchArg(engine_);
  }

 private:
  ArgReading ReadingOf(int index) const {
    return index < static_cast<int>(shapes_.size()) ? shapes_[static_cast<std::size_t>(index)].reading
                                                    : ArgReading::Raw;
  }

  Engine& engine_;
  const std::array<ArgShape, 3>& shapes_;
  int read_ = 0;
};

}  // namespace talework
