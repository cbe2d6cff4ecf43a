#pragma once
// The sub-functions of Special (command 110), picked by its first argument: one row each with
// its number, its name, its handler and the shape of its operand (Special's second argument,
// which is always read). A number without a row does nothing. A new sub-function is one row
// here and its handler in SpecialFunctions.cpp.

#include <array>
#include <string_view>

#include "rules/Opcodes.h"

namespace talework {

struct Engine;

// Runs a sub-function on its operand, read in the reading of its row.
using SpecialHandler = void (*)(Engine& engine, Int16 operand);

namespace special {

// Saved games and the key wait.
void RestoreGame(Engine& engine, Int16 operand);
void HitAnyKey(Engine& engine, Int16 operand);
// Exchanges the attribute word of item `operand` with variable 63.
void SwapAttributes(Engine& engine, Int16 operand);

// Pictures. Most take the picture number from the variable the operand names.
void StoreSpecial(Engine& engine, Int16 operand);
void EmptyStore(Engine& engine, Int16 operand);
void DrawStored(Engine& engine, Int16 operand);
void DrawSpecialNumber(Engine& engine, Int16 operand);
void DrawObject(Engine& engine, Int16 operand);
void DrawRoom(Engine& engine, Int16 operand);
void StoreObject(Engine& engine, Int16 operand);
void StoreRoom(Engine& engine, Int16 operand);

}  // namespace special

struct SpecialFunction {
  int number;
  std::string_view name;
  SpecialHandler handler;
  ArgShape operand;
};

// Numbered from 1 up, one after the other (checked in CommandTable.cpp).
inline constexpr std::array<SpecialFunction, 11> kSpecialFunctions = {{
    {1, "RestoreGame", &special::RestoreGame, kNumberArg},
    {2, "StoreSpecial", &special::StoreSpecial, kVarArg},
    {3, "EmptyStore", &special::EmptyStore, kNumberArg},
    {4, "DrawStored", &special::DrawStored, kVarArg},
    {5, "DrawSpecialNumber", &special::DrawSpecialNumber, kPictureArg},
    {6, "HitAnyKey", &special::HitAnyKey, kNumberArg},
    {7, "DrawObject", &special::DrawObject, kVarArg},
    {8, "DrawRoom", &special::DrawRoom, kVarArg},
    {9, "SwapAttributes", &special::SwapAttributes, kItemArg},
    {10, "StoreObject", &special::StoreObject, kVarArg},
    {11, "StoreRoom", &special::StoreRoom, kVarArg},
}};

// The row of sub-function `number`; none when it has no row.
constexpr const SpecialFunction* FindSpecialFunction(int number) {
  return number >= 1 && number <= static_cast<int>(kSpecialFunctions.size())
             ? &kSpecialFunctions[static_cast<std::size_t>(number - 1)]
             : nullptr;
}

// The number of the sub-function called `name`; -1 when none is.
constexpr int SpecialValue(std::string_view name) {
  for (const SpecialFunction& row : kSpecialFunctions) {
    if (row.name == name) return row.number;
  }
  return -1;
}

}  // namespace talework
