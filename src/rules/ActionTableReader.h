#pragma once
// Reading the action table during a scan. Every read advances ScanPos by one integer;
// reads past the table's last index give 0, so a malformed table cannot make the scan
// read outside it.

#include "world/World.h"

namespace talework {

struct Engine;

// The integer at ScanPos + 1 (0 past the end of the table); ScanPos moves onto it.
Int16 ReadInteger(Engine& engine);
// One encoded value: an integer below 128 stands for itself; one of 128 to 255 is followed
// by a second integer w and the pair stands for (v AND 127) * 256 OR w.
Int16 ReadValue(Engine& engine);
// Reads a command argument and sets its three readings ArgRaw, ArgItem and ArgWord.
void FetchArg(Engine& engine);
// True once ScanPos has reached or passed the table's last integer.
bool AtTableEnd(const Engine& engine);

}  // namespace talework
