#pragma once
// Shorthands for the command handlers: fetch the next argument and return one of its
// readings. Each call reads the argument at that point, so a handler's calls, in order,
// are its argument list.

#include "engine/Engine.h"
#include "rules/ActionTableReader.h"

namespace talework {

// The argument as stored: a number, or a flag or variable number.
inline Int16 FetchRaw(Engine& engine) {
  FetchArg(engine);
  return engine.scan.ArgRaw;
}

// The argument as an item: 997, 998 and 999 stand for the items in variables 45, 30, 31.
inline Int16 FetchItem(Engine& engine) {
  FetchArg(engine);
  return engine.scan.ArgItem;
}

// The argument as a noun: 997, 998 and 999 stand for the with-list entry, Noun and Noun2.
inline Int16 FetchWord(Engine& engine) {
  FetchArg(engine);
  return engine.scan.ArgWord;
}

}  // namespace talework
