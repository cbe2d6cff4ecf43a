#pragma once
// One row per command opcode, 52 to 127: its name, its handler, the shapes of its arguments
// and what it may reach. The dispatch (Dispatch.h) runs the handler with the arguments read in
// the row's readings, the scan's guards count the commands that reach files or pictures, and
// taletool compiles, decompiles and checks the arguments by the shapes; a test holds
// docs/authoring.md to the rows. A new command is one row here and its handler.

#include <array>
#include <string_view>

#include "commands/Handlers.h"
#include "rules/Opcodes.h"

namespace talework {

// What a command may reach besides the engine's own tables. Reading or writing a file and
// decoding pictures are each far dearer than anything else a rule does, so a scan that runs
// too many such commands is taken to run in circles (engine/ScanState.h).
enum class Reach { Tables, FilesOrPictures };

// A row is written with its name and handler, so a table with a row left out does not compile.
struct CommandRow {
  constexpr CommandRow(std::string_view commandName, Handler commandHandler,
                       std::array<ArgShape, 3> shapes = {}, Reach commandReach = Reach::Tables)
      : name(commandName),
        handler(commandHandler),
        args(shapes),
        arguments(ArgumentCount(shapes)),
        reach(commandReach) {}

  std::string_view name;
  Handler handler;
  std::array<ArgShape, 3> args;
  int arguments;  // how many `args` gives
  Reach reach;
};

inline constexpr std::array<CommandRow, kCommandCount> kCommands = {{
    {"GetItem", &commands::GetItem, {kItemArg}},
    {"DropItem", &commands::DropItem, {kItemArg}},
    {"GotoRoom", &commands::GotoRoom, {kRoomArg}},
    {"Rephrase", &commands::Rephrase, {kVerbArg, kNounArg}},
    {"SetDark", &commands::SetDark},
    {"ClearDark", &commands::ClearDark},
    {"SetFlag", &commands::SetFlag, {kFlagArg}},
    {"DestroyItem", &commands::DestroyItem, {kItemArg}},
    {"ClearFlag", &commands::ClearFlag, {kFlagArg}},
    {"Die", &commands::Die},
    {"PutItem", &commands::PutItem, {kItemArg, kRoomArg}},
    {"GameOver", &commands::GameOver},
    {"SetVarWord", &commands::SetVarWord, {kNounAsWordArg, kVarArg}},
    {"MulVar", &commands::MulVar, {kVarArg, kVarArg}},
    {"Inventory", &commands::Inventory},
    {"SetFlag0", &commands::SetFlag0},
    {"ClearFlag0", &commands::ClearFlag0},
    {"EndContinue", &commands::EndContinue},
    {"ClearScreen", &commands::ClearScreen},
    {"SaveGame", &commands::SaveGame, {}, Reach::FilesOrPictures},
    {"SwapItems", &commands::SwapItems, {kItemArg, kItemArg}},
    {"BeginContinue", &commands::BeginContinue},
    {"GetItemAlways", &commands::GetItemAlways, {kItemArg}},
    {"PutWith", &commands::PutWith, {kItemArg, kItemArg}},
    {"Look", &commands::Look},
    {"DecCounter", &commands::DecCounter},
    {"PrintCounter", &commands::PrintCounter},
    {"SetCounter", &commands::SetCounter, {kNumberArg}},
    {"GetItemLoc", &commands::GetItemLoc, {kItemArg, kVarArg}},
    {"SwapCounter", &commands::SwapCounter, {kVarArg}},
    {"AddCounter", &commands::AddCounter, {kNumberArg}},
    {"SubCounter", &commands::SubCounter, {kNumberArg}},
    {"PrintNoun", &commands::PrintNoun},
    {"PrintItem", &commands::PrintItem, {kItemArg}},
    {"PrintItemWord", &commands::PrintItemWord, {kItemArg}},
    {"Nop87", &commands::Nop87},
    {"Delay", &commands::Delay},
    {"ShowRoomPictures", &commands::ShowRoomPictures, {}, Reach::FilesOrPictures},
    {"ShowSpecialPicture", &commands::ShowSpecialPicture, {kPictureArg}, Reach::FilesOrPictures},
    {"DivVar", &commands::DivVar, {kVarArg, kVarArg, kVarArg}},
    {"CancelScanRequest", &commands::CancelScanRequest},
    {"DelayVar", &commands::DelayVar, {kVarArg}},
    {"GetExit", &commands::GetExit, {kVarArg, kVarArg, kVarArg}},
    {"SetExit", &commands::SetExit, {kVarArg, kVarArg, kVarArg}},
    {"Nop96", &commands::Nop96},
    {"SwapVars", &commands::SwapVars, {kVarArg, kVarArg}},
    {"CopyVar", &commands::CopyVar, {kVarArg, kVarArg}},
    {"SetVar", &commands::SetVar, {kNumberArg, kVarArg}},
    {"AddVar", &commands::AddVar, {kNumberArg, kVarArg}},
    {"SubVar", &commands::SubVar, {kNumberArg, kVarArg}},
    {"PrintVar", &commands::PrintVar, {kVarArg}},
    {"AbsVar", &commands::AbsVar, {kVarArg}},
    {"NegVar", &commands::NegVar, {kVarArg}},
    {"AndVar", &commands::AndVar, {kVarArg, kVarArg}},
    {"OrVar", &commands::OrVar, {kVarArg, kVarArg}},
    {"XorVar", &commands::XorVar, {kVarArg, kVarArg}},
    {"RandomVar", &commands::RandomVar, {kVarArg}},
    {"ClearVar", &commands::ClearVar, {kVarArg}},
    {"Special", &commands::Special, {kSpecialArg, kOperandArg}, Reach::FilesOrPictures},
    {"RestartScan", &commands::RestartScan},
    {"BeginLoop", &commands::BeginLoop},
    {"EndLoop", &commands::EndLoop},
    {"ExitLoop", &commands::ExitLoop},
    {"BreakLoop", &commands::BreakLoop},
    {"ContinueScan", &commands::ContinueScan},
    {"MarkUnderstood", &commands::MarkUnderstood},
    {"MarkDone", &commands::MarkDone},
    {"SetPrompt", &commands::SetPrompt, {kMessageArg}},
    {"SaveCommand", &commands::SaveCommand},
    {"RestoreCommand", &commands::RestoreCommand},
    {"PrintItemArticle", &commands::PrintItemArticle, {kItemArg}},
    {"AddVarVar", &commands::AddVarVar, {kVarArg, kVarArg}},
    {"ResetLoops", &commands::ResetLoops},
    {"CopyFlag", &commands::CopyFlag, {kFlagArg, kFlagArg}},
    {"LoadIndirect", &commands::LoadIndirect, {kVarArg, kVarArg}},
    {"StoreIndirect", &commands::StoreIndirect, {kVarArg, kVarArg}},
}};

constexpr bool IsCommandOpcode(int opcode) {
  return opcode >= kFirstCommandOpcode && opcode <= kLastCommandOpcode;
}

// The row of command `opcode`, 52 to 127.
constexpr const CommandRow& Command(int opcode) {
  return kCommands[static_cast<std::size_t>(opcode - kFirstCommandOpcode)];
}

// The opcode of the command called `name`; -1 when none is.
constexpr int CommandOpcode(std::string_view name) {
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].name == name) return kFirstCommandOpcode + static_cast<int>(i);
  }
  return -1;
}

}  // namespace talework
