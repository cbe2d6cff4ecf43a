/*
 * Turns a command opcode into the function that carries it out, by looking it up in a constant
 * array of function pointers. The caller runs that function on the engine, and the HandlerExit it
 * returns says how the rule goes on. Position alone ties a handler to its opcode: the number
 * beside each entry is not checked by the compiler. An entry too many does not compile, but one
 * left out moves all later handlers down by one opcode and leaves a null pointer in the last slot.
 */
#include "commands/Handlers.h"

#include "rules/Opcodes.h"

namespace talework {
namespace {

// Indexed by opcode - 52, in the order of the opcode table.
constexpr std::array<Handler, kLastCommandOpcode - kFirstCommandOpcode + 1> kHandlers = {
    &GetItem,             // 52
    &DropItem,            // 53
    &GotoRoom,            // 54
    &Rephrase,            // 55
    &SetDark,             // 56
    &ClearDark,           // 57
    &SetFlag,             // 58
    &DestroyItem,         // 59
    &ClearFlag,           // 60
    &Die,                 // 61
    &PutItem,             // 62
    &GameOver,            // 63
    &SetVarWord,          // 64
    &MulVar,              // 65
    &Inventory,           // 66
    &SetFlag0,            // 67
    &ClearFlag0,          // 68
    &EndContinue,         // 69
    &ClearScreen,         // 70
    &SaveGameCommand,     // 71
    &SwapItems,           // 72
    &BeginContinue,       // 73
    &GetItemAlways,       // 74
    &PutWith,             // 75
    &Look,                // 76
    &DecCounter,          // 77
    &PrintCounter,        // 78
    &SetCounter,          // 79
    &GetItemLoc,          // 80
    &SwapCounter,         // 81
    &AddCounter,          // 82
    &SubCounter,          // 83
    &PrintNoun,           // 84
    &PrintItem,           // 85
    &PrintItemWord,       // 86
    &Nop87,               // 87
    &Delay,               // 88
    &ShowRoomPictures,    // 89
    &ShowSpecialPicture,  // 90
    &DivVar,              // 91
    &CancelScanRequest,   // 92
    &DelayVar,            // 93
    &GetExit,             // 94
    &SetExit,             // 95
    &Nop96,               // 96
    &SwapVars,            // 97
    &CopyVar,             // 98
    &SetVar,              // 99
    &AddVar,              // 100
    &SubVar,              // 101
    &PrintVar,            // 102
    &AbsVar,              // 103
    &NegVar,              // 104
    &AndVar,              // 105
    &OrVar,               // 106
    &XorVar,              // 107
    &RandomVar,           // 108
    &ClearVar,            // 109
    &Special,             // 110
    &RestartScan,         // 111
    &BeginLoop,           // 112
    &EndLoop,             // 113
    &ExitLoop,            // 114
    &BreakLoop,           // 115
    &ContinueScan,        // 116
    &MarkUnderstood,      // 117
    &MarkDone,            // 118
    &SetPrompt,           // 119
    &SaveCommand,         // 120
    &RestoreCommand,      // 121
    &PrintItemArticle,    // 122
    &AddVarVar,           // 123
    &ResetLoops,          // 124
    &CopyFlag,            // 125
    &LoadIndirect,        // 126
    &StoreIndirect,       // 127
};

}  // namespace

// Gives null for an opcode outside the table, so a caller that has not ruled that out must test
// the result before calling it.
Handler CommandHandler(int opcode) {
  // Both ends belong to the range: 52 and 127 have handlers, 51 and 128 give null.
  if (opcode < kFirstCommandOpcode || opcode > kLastCommandOpcode) return nullptr;
  // Opcode 52 gives index 0, GetItem, and 127 gives index 75, StoreIndirect. The range test has to
  // come first, since a negative difference would become a huge index in the cast and the array's
  // [] is not bound to check it.
  return kHandlers[static_cast<std::size_t>(opcode - kFirstCommandOpcode)];
}

}  // namespace talework
