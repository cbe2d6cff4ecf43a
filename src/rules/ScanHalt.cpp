/*
 * Records a halt in the engine, with a reason built from the caller's text and the position the
 * scan holds at that moment.
 */
#include "rules/ScanHalt.h"

#include <string>

#include "engine/Engine.h"

namespace talework {

void HaltScan(Engine& engine, std::string_view problem) {
  const ScanState& scan = engine.scan;
  engine.outcome = Outcome::Halt;
  engine.haltReason = "The game cannot go on: " + std::string(problem) + " (rule " +
                      std::to_string(scan.RuleNumber) + ", header at index " +
                      std::to_string(scan.RuleStart) + ").";
}

}  // namespace talework
