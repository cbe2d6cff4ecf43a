/*
 * Looks up argument shapes in the command and sub-function rows, and replaces a command's Operand
 * shape by the one its first argument selects.
 */
#include "taletool/ArgKinds.h"

namespace talework::tool {

ArgShape SpecialOperandShape(int function) {
  const SpecialFunction* row = FindSpecialFunction(function);
  return row != nullptr ? row->operand : kNumberArg;
}

std::array<ArgShape, 3> CommandShapes(int opcode, int firstArgument) {
  std::array<ArgShape, 3> shapes = Command(opcode).args;
  for (ArgShape& shape : shapes) {
    if (shape.kind == ArgKind::Operand) shape = SpecialOperandShape(firstArgument);
  }
  return shapes;
}

}  // namespace talework::tool
