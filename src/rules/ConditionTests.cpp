/*
 * Answers the yes-or-no questions a rule asks about items, rooms, flags, variables and words
 * before its commands may run. EvaluateConditions reaches each test through the function pointer
 * in its kConditions row, after resolving the arguments, so special values such as 998 have been
 * replaced wherever the row asks for an item or word reading. The tests take the engine as const
 * and keep no state, so their order matters only to the evaluation that joins their results.
 * NounIs and ItemNounIs share the word comparison in NounMatches.
 */
#include "rules/ConditionTests.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"

namespace talework {
namespace {

// True has all bits set, so the evaluation can negate a result with a bitwise complement: ~(-1) is
// 0 and ~0 is -1.
Int16 Truth(bool value) {
  return value ? kTrue : kFalse;
}

Int16 ItemLocation(const Engine& engine, Int16 item) {
  return engine.state().Location(item);
}

Int16 Room(const Engine& engine) {
  return engine.state().Var(kRoomVar);
}

Int16 Counter(const Engine& engine) {
  return engine.state().Var(kCounterVar);
}

Int16 Var(const Engine& engine, Int16 number) {
  return engine.state().Var(number);
}

}  // namespace

std::string GenericName(const Engine& engine, int noun) {
  const std::string& entry = At(engine.db().NounWords, noun);
  // With fewer than two characters there are no end characters to strip, and the unsigned size() -
  // 2 below would wrap round.
  if (entry.size() < 2) return {};
  std::string name = entry.substr(1, entry.size() - 2);
  const std::size_t hash = name.find('#');
  if (hash != std::string::npos) name.erase(hash);
  return name;
}

bool NounMatches(const Engine& engine, int m, int n, bool exactWords) {
  if (m == n) return true;
  if (exactWords) return false;
  const std::string& entry = At(engine.db().NounWords, m);
  // The match runs one way: m's entry is searched for n's name. With n's entry ",WEAPON," the
  // search text is ",WEAPON#", found in ",SWORD,WEAPON#," but not in ",SWORD,WEAPONS#,", because
  // the comma and "#" fix both ends.
  return entry.find("," + GenericName(engine, n) + "#") != std::string::npos;
}

namespace conditions {

// The result still joins the others: it changes nothing under And, but makes the accumulated value
// true under Or and flips it under Xor.
Int16 Always(const Engine& /*engine*/, Int16 /*first*/, Int16 /*second*/, bool /*exactWords*/) {
  return kTrue;
}

Int16 Carried(const Engine& engine, Int16 item, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) == kCarried);
}

Int16 Here(const Engine& engine, Int16 item, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) == Room(engine));
}

Int16 Present(const Engine& engine, Int16 item, Int16 /*second*/, bool /*exactWords*/) {
  const Int16 location = ItemLocation(engine, item);
  return Truth(location == Room(engine) || location == kCarried);
}

Int16 InRoom(const Engine& engine, Int16 room, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(Room(engine) == room);
}

// The room in variable `roomVar` has the text code `textCode`.
Int16 RoomTextIs(const Engine& engine, Int16 roomVar, Int16 textCode, bool /*exactWords*/) {
  return Truth(engine.state().RoomField(Var(engine, roomVar), kRoomTextField) == textCode);
}

// Some item lies in room `place`; 0 stands for the player's inventory.
Int16 SomethingAt(const Engine& engine, Int16 place, Int16 /*second*/, bool /*exactWords*/) {
  const Int16 wanted = place == 0 ? kCarried : place;
  // The smaller limit keeps the loop within both the database's items and the engine's item range;
  // item 0 is included.
  const int lastItem = std::min<int>(engine.db().LastItem, kMaxItem);
  for (int item = 0; item <= lastItem; ++item) {
    if (engine.state().Location(item) == wanted) return kTrue;
  }
  return kFalse;
}

Int16 Exists(const Engine& engine, Int16 item, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) != kNowhere);
}

Int16 Missing(const Engine& engine, Int16 item, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) == kNowhere);
}

// The item lies in the room variable `roomVar` holds.
Int16 ItemInVarRoom(const Engine& engine, Int16 item, Int16 roomVar, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) == Var(engine, roomVar));
}

// The row gives `room` an item reading, so a stored 998 compares the location with the value of
// variable 30.
Int16 ItemAt(const Engine& engine, Int16 item, Int16 room, bool /*exactWords*/) {
  return Truth(ItemLocation(engine, item) == room);
}

Int16 FlagSet(const Engine& engine, Int16 flag, Int16 /*second*/, bool /*exactWords*/) {
  return engine.state().Flag(flag);
}

Int16 FlagClear(const Engine& engine, Int16 flag, Int16 /*second*/, bool /*exactWords*/) {
  // The complement is an exact opposite only for stored values 0 and -1; ~1 is -2, which still
  // counts as true.
  return Wrap16(~engine.state().Flag(flag));
}

Int16 CounterAtMost(const Engine& engine, Int16 number, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(Counter(engine) <= number);
}

Int16 CounterAbove(const Engine& engine, Int16 number, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(Counter(engine) > number);
}

Int16 CounterIs(const Engine& engine, Int16 number, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(Counter(engine) == number);
}

Int16 VarsEqual(const Engine& engine, Int16 var, Int16 otherVar, bool /*exactWords*/) {
  return Truth(Var(engine, var) == Var(engine, otherVar));
}

Int16 VarAboveVar(const Engine& engine, Int16 var, Int16 otherVar, bool /*exactWords*/) {
  return Truth(Var(engine, var) > Var(engine, otherVar));
}

Int16 VarIs(const Engine& engine, Int16 var, Int16 value, bool /*exactWords*/) {
  return Truth(Var(engine, var) == value);
}

Int16 VarAtLeast(const Engine& engine, Int16 var, Int16 value, bool /*exactWords*/) {
  return Truth(Var(engine, var) >= value);
}

Int16 VarZero(const Engine& engine, Int16 var, Int16 /*second*/, bool /*exactWords*/) {
  return Truth(Var(engine, var) == 0);
}

Int16 NounIs(const Engine& engine, Int16 noun, Int16 word, bool exactWords) {
  return Truth(NounMatches(engine, noun, word, exactWords));
}

// The noun of the item matches the word.
Int16 ItemNounIs(const Engine& engine, Int16 item, Int16 word, bool exactWords) {
  return Truth(NounMatches(engine, Get(engine.db().ItemNoun, item), word, exactWords));
}

// The item has one of the attribute bits.
Int16 ItemHasAttr(const Engine& engine, Int16 item, Int16 bits, bool /*exactWords*/) {
  // One shared bit is enough: attributes 6 with bits 3 give 2, which passes, while attributes 8
  // give 0.
  return Truth((Get(engine.state().ItemAttributes, item) & bits) != 0);
}

}  // namespace conditions
}  // namespace talework
