#pragma once
// Reading the action table during a scan. Every read advances ScanPos by one integer;
// reads past the table's last index give 0, so a malformed table cannot make the scan
// read outside it.

#include "world/World.h"

namespace talework {

struct Engine;

// The three readings of an argument: as stored (raw); as an item, where 998, 999 and 997
// stand for the items in variables 30, 31 and 45; as a word, where they stand for Noun,
// Noun2 and the with-list entry numbered by variable 44.
struct ArgReadings {
  Int16 raw = 0;
  Int16 item = 0;
  Int16 word = 0;
};

// The integer at `index`: 0 outside 0 to LastActionIndex.
Int16 IntegerAt(const Engine& engine, int index);
// The integer at ScanPos + 1 (0 past the end of the table); ScanPos moves onto it.
Int16 ReadInteger(Engine& engine);
// One encoded value: an integer below 128 stands for itself; one of 128 to 255 is followed
// by a second integer w and the pair stands for (v AND 127) * 256 OR w.
Int16 ReadValue(Engine& engine);
// The readings of the argument value `raw` for the current command and variables.
ArgReadings ResolveArg(const Engine& engine, Int16 raw);
// Reads a command argument and sets its three readings ArgRaw, ArgItem and ArgWord.
void FetchArg(Engine& engine);
// True once ScanPos has reached or passed the table's last integer.
bool AtTableEnd(const Engine& engine);
// True once ScanPos has passed the table's last integer: later reads give only 0.
bool PastTableEnd(const Engine& engine);

}  // namespace talework
