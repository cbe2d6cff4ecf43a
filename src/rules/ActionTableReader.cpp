/*
 * Reads one encoded argument through ReadValue and stores its three readings in engine.scan.
 */
#include "rules/ActionTableReader.h"

namespace talework {

void FetchArg(Engine& engine) {
  const ArgReadings readings = ResolveArg(engine, ReadValue(engine));
  ScanState& scan = engine.scan;
  scan.ArgRaw = readings.raw;
  scan.ArgItem = readings.item;
  scan.ArgWord = readings.word;
}

}  // namespace talework
