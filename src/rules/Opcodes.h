/*
 * Describes the vocabulary of the action table as constant arrays whose position is the opcode, so
 * the order of entries is part of the table format. Conditions are indexed directly, commands
 * through Command(), which subtracts 52. The evaluator takes the number of condition words from
 * here, and dispatch takes its opcode ranges and some command names.
 */
#pragma once
// The names and argument shapes of the action table's condition and command opcodes,
// shared by the engine (trace, dispatch) and the authoring tools (compiler, decompiler).

#include <array>
#include <string_view>

namespace talework {

// How an argument is read: as stored (raw), as an item (997, 998, 999 stand for the items in
// variables 45, 30, 31) or as a word (997, 998, 999 stand for the with-list entry, Noun, Noun2).
enum class ArgReading { Raw, Item, Word };

// The special argument values.
constexpr int kArgWithItem = 997;
// ResolveArg returns early for anything below 997, so the special values must remain the highest
// ones it handles. They fit the 10-bit argument of a condition word, whose limit is 1023.
constexpr int kArgNoun = 998;
constexpr int kArgNoun2 = 999;

// The argument count steers evaluation: at 2, EvaluateConditions reads another word and takes the
// last mark from it. A wrong count would shift every later read in the rule.
struct ConditionInfo {
  std::string_view name;
  int arguments;  // 0, 1 or 2; a second argument comes in a second condition word
  // Descriptive for evaluation: Test chooses the raw, item or word reading itself, so a change
  // here needs a matching change there.
  ArgReading first;
  ArgReading second;
};

using R = ArgReading;
// The 32 entries cover every value of the 5-bit opcode field, so the evaluator can index without a
// range check. Entries named Cond plus a number have no test and count as true.
inline constexpr std::array<ConditionInfo, 32> kConditions = {{
    {"Always", 0, R::Raw, R::Raw},       {"Carried", 1, R::Item, R::Raw},
    {"Here", 1, R::Item, R::Raw},        {"Present", 1, R::Item, R::Raw},
    {"InRoom", 1, R::Raw, R::Raw},       {"RoomTextIs", 2, R::Raw, R::Raw},
    {"Cond6", 0, R::Raw, R::Raw},        {"Cond7", 0, R::Raw, R::Raw},
    {"FlagSet", 1, R::Item, R::Raw},     {"FlagClear", 1, R::Item, R::Raw},
    {"SomethingAt", 1, R::Item, R::Raw}, {"Cond11", 0, R::Raw, R::Raw},
    {"Cond12", 0, R::Raw, R::Raw},       {"Exists", 1, R::Item, R::Raw},
    {"Missing", 1, R::Item, R::Raw},     {"CounterAtMost", 1, R::Raw, R::Raw},
    {"CounterAbove", 1, R::Raw, R::Raw}, {"VarsEqual", 2, R::Raw, R::Raw},
    {"VarAboveVar", 2, R::Raw, R::Raw},  {"CounterIs", 1, R::Raw, R::Raw},
    {"VarIs", 2, R::Raw, R::Raw},        {"VarAtLeast", 2, R::Raw, R::Raw},
    {"VarZero", 1, R::Raw, R::Raw},      {"ItemInVarRoom", 2, R::Item, R::Raw},
    {"Cond24", 0, R::Raw, R::Raw},       {"Cond25", 0, R::Raw, R::Raw},
    {"ItemAt", 2, R::Item, R::Item},     {"Cond27", 0, R::Raw, R::Raw},
    {"NounIs", 2, R::Word, R::Word},     {"ItemNounIs", 2, R::Item, R::Word},
    {"ItemHasAttr", 2, R::Item, R::Raw}, {"Logic", 1, R::Raw, R::Raw},
}};

constexpr int kLogicOpcode = 31;

// The arguments of Logic (opcode 31).
constexpr int kLogicAnd = 0;
// Also defers failure for the rest of the rule. The words Or, false, true pass: the false starts
// the value and is kept, then false OR true gives true. Placed after a false condition it comes
// too late, unless failure was already deferred.
constexpr int kLogicOr = 1;
// Unlike Or, leaves failure immediate: Xor, true, true fails at the second result.
constexpr int kLogicXor = 2;
// Applies to the next joined result, then resets the mode to none, which also ends an earlier
// NegateAll. Just before CloseGroup it negates the group's value; before OpenGroup it negates the
// first result inside.
constexpr int kLogicNegateOnce = 3;
constexpr int kLogicNegateAll = 4;
constexpr int kLogicNegateNone = 5;
// Saves the accumulated value but not the joining mode, so an And inside the group also governs
// how the closed group joins what came before.
constexpr int kLogicOpenGroup = 6;
constexpr int kLogicCloseGroup = 7;
constexpr int kLogicDeferFailure = 8;
// Lasts until ExactWords or the end of the rule, and affects NounIs and ItemNounIs.
constexpr int kLogicGenericWords = 9;
constexpr int kLogicExactWords = 10;
// Indexed by the Logic argument, in the order of the constants above. An argument can reach 1023,
// so it needs a range check before the look-up.
inline constexpr std::array<std::string_view, 11> kLogicNames = {
    "And",       "Or",         "Xor",          "NegateOnce",   "NegateAll", "NegateNone",
    "OpenGroup", "CloseGroup", "DeferFailure", "GenericWords", "ExactWords"};

constexpr int kFirstCommandOpcode = 52;
constexpr int kLastCommandOpcode = 127;
constexpr int kFirstHighMessageOpcode = 128;  // opcodes from 128 print message opcode - 76

// Names are more than labels: dispatch compares them to decide which commands raise FileCommands,
// so a renamed entry can drop out of that count.
struct CommandInfo {
  std::string_view name;
  int arguments;  // 0 to 3
  std::array<ArgReading, 3> readings;
};

// Commands 52 to 127, indexed by opcode - 52.
inline constexpr std::array<CommandInfo, 76> kCommands = {{
    {"GetItem", 1, {R::Item}},
    {"DropItem", 1, {R::Item}},
    {"GotoRoom", 1, {R::Raw}},
    {"Rephrase", 2, {R::Raw, R::Raw}},
    {"SetDark", 0, {}},
    {"ClearDark", 0, {}},
    {"SetFlag", 1, {R::Raw}},
    {"DestroyItem", 1, {R::Item}},
    {"ClearFlag", 1, {R::Raw}},
    {"Die", 0, {}},
    {"PutItem", 2, {R::Item, R::Raw}},
    {"GameOver", 0, {}},
    {"SetVarWord", 2, {R::Word, R::Raw}},
    {"MulVar", 2, {R::Raw, R::Raw}},
    {"Inventory", 0, {}},
    {"SetFlag0", 0, {}},
    {"ClearFlag0", 0, {}},
    {"EndContinue", 0, {}},
    {"ClearScreen", 0, {}},
    {"SaveGame", 0, {}},
    {"SwapItems", 2, {R::Item, R::Item}},
    {"BeginContinue", 0, {}},
    {"GetItemAlways", 1, {R::Item}},
    {"PutWith", 2, {R::Item, R::Item}},
    {"Look", 0, {}},
    {"DecCounter", 0, {}},
    {"PrintCounter", 0, {}},
    {"SetCounter", 1, {R::Raw}},
    {"GetItemLoc", 2, {R::Item, R::Raw}},
    {"SwapCounter", 1, {R::Raw}},
    {"AddCounter", 1, {R::Raw}},
    {"SubCounter", 1, {R::Raw}},
    {"PrintNoun", 0, {}},
    {"PrintItem", 1, {R::Item}},
    {"PrintItemWord", 1, {R::Item}},
    {"Nop87", 0, {}},
    {"Delay", 0, {}},
    {"ShowRoomPictures", 0, {}},
    {"ShowSpecialPicture", 1, {R::Raw}},
    {"DivVar", 3, {R::Raw, R::Raw, R::Raw}},
    {"CancelScanRequest", 0, {}},
    {"DelayVar", 1, {R::Raw}},
    {"GetExit", 3, {R::Raw, R::Raw, R::Raw}},
    {"SetExit", 3, {R::Raw, R::Raw, R::Raw}},
    {"Nop96", 0, {}},
    {"SwapVars", 2, {R::Raw, R::Raw}},
    {"CopyVar", 2, {R::Raw, R::Raw}},
    {"SetVar", 2, {R::Raw, R::Raw}},
    {"AddVar", 2, {R::Raw, R::Raw}},
    {"SubVar", 2, {R::Raw, R::Raw}},
    {"PrintVar", 1, {R::Raw}},
    {"AbsVar", 1, {R::Raw}},
    {"NegVar", 1, {R::Raw}},
    {"AndVar", 2, {R::Raw, R::Raw}},
    {"OrVar", 2, {R::Raw, R::Raw}},
    {"XorVar", 2, {R::Raw, R::Raw}},
    {"RandomVar", 1, {R::Raw}},
    {"ClearVar", 1, {R::Raw}},
    {"Special", 2, {R::Raw, R::Raw}},
    {"RestartScan", 0, {}},
    {"BeginLoop", 0, {}},
    {"EndLoop", 0, {}},
    {"ExitLoop", 0, {}},
    {"BreakLoop", 0, {}},
    {"ContinueScan", 0, {}},
    {"MarkUnderstood", 0, {}},
    {"MarkDone", 0, {}},
    {"SetPrompt", 1, {R::Raw}},
    {"SaveCommand", 0, {}},
    {"RestoreCommand", 0, {}},
    {"PrintItemArticle", 1, {R::Item}},
    {"AddVarVar", 2, {R::Raw, R::Raw}},
    {"ResetLoops", 0, {}},
    {"CopyFlag", 2, {R::Raw, R::Raw}},
    {"LoadIndirect", 2, {R::Raw, R::Raw}},
    {"StoreIndirect", 2, {R::Raw, R::Raw}},
}};

// Unchecked: the opcode must lie in 52 to 127. Opcode 71, for example, gives index 19, SaveGame.
inline constexpr const CommandInfo& Command(int opcode) {
  return kCommands[static_cast<std::size_t>(opcode - kFirstCommandOpcode)];
}

// Sub-functions of Special (command 110).
inline constexpr std::array<std::string_view, 12> kSpecialNames = {
    "",          "RestoreGame", "StoreSpecial", "EmptyStore",     "DrawStored",  "DrawSpecialNumber",
    "HitAnyKey", "DrawObject",  "DrawRoom",     "SwapAttributes", "StoreObject", "StoreRoom"};

}  // namespace talework
