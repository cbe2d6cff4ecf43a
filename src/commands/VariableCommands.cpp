// The flag, counter and variable commands: the bookkeeping and arithmetic of the rules.
//
// Arithmetic is 16-bit two's complement and wraps silently (Wrap16). A flag or variable
// number outside 0 to 63 reads as 0 and takes no writes (the accessors of World.h); the
// raw values 997, 998 and 999 are such numbers too, used as they stand.

#include "commands/Arguments.h"
#include "commands/Handlers.h"
#include "engine/Engine.h"

namespace talework::commands {
namespace {

// Flag `flag` := `value`, taking the flag number from the next argument.
HandlerExit SetFlagArg(Engine& engine, CommandArgs& args, Int16 value) {
  engine.state().SetFlag(args.Next(), value);
  return HandlerExit::Next;
}

// V(b) := combine(V(b), V(a)) for the two-variable commands that name the target second.
template <class Combine>
HandlerExit CombineVars(Engine& engine, CommandArgs& args, Combine combine) {
  const Int16 a = args.Next();
  const Int16 b = args.Next();
  GameState& state = engine.state();
  state.SetVar(b, combine(static_cast<long long>(state.Var(b)), static_cast<long long>(state.Var(a))));
  return HandlerExit::Next;
}

// V(b) := combine(V(b), n) for the commands whose first argument is a plain number.
template <class Combine>
HandlerExit CombineNumber(Engine& engine, CommandArgs& args, Combine combine) {
  const Int16 n = args.Next();
  const Int16 b = args.Next();
  GameState& state = engine.state();
  state.SetVar(b, combine(static_cast<long long>(state.Var(b)), static_cast<long long>(n)));
  return HandlerExit::Next;
}

void SwapVariables(GameState& state, Int16 a, Int16 b) {
  const Int16 value = state.Var(a);
  state.SetVar(a, state.Var(b));
  state.SetVar(b, value);
}

// The quotient rounded toward minus infinity.
long long FloorDivide(long long dividend, long long divisor) {
  long long quotient = dividend / divisor;
  if (dividend % divisor != 0 && ((dividend < 0) != (divisor < 0))) --quotient;
  return quotient;
}

}  // namespace

HandlerExit SetDark(Engine& engine, CommandArgs& /*args*/) {
  engine.state().SetFlag(kDarkFlag, kTrue);
  return HandlerExit::Next;
}
HandlerExit ClearDark(Engine& engine, CommandArgs& /*args*/) {
  engine.state().SetFlag(kDarkFlag, kFalse);
  return HandlerExit::Next;
}
HandlerExit SetFlag(Engine& engine, CommandArgs& args) {
  return SetFlagArg(engine, args, kTrue);
}
HandlerExit ClearFlag(Engine& engine, CommandArgs& args) {
  return SetFlagArg(engine, args, kFalse);
}
HandlerExit SetFlag0(Engine& engine, CommandArgs& /*args*/) {
  engine.state().SetFlag(0, kTrue);
  return HandlerExit::Next;
}
HandlerExit ClearFlag0(Engine& engine, CommandArgs& /*args*/) {
  engine.state().SetFlag(0, kFalse);
  return HandlerExit::Next;
}
HandlerExit CopyFlag(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  const Int16 b = args.Next();
  engine.state().SetFlag(b, engine.state().Flag(a));
  return HandlerExit::Next;
}

HandlerExit DecCounter(Engine& engine, CommandArgs& /*args*/) {
  engine.state().SetVar(kCounterVar, engine.state().Var(kCounterVar) - 1);
  return HandlerExit::Next;
}
HandlerExit SetCounter(Engine& engine, CommandArgs& args) {
  engine.state().SetVar(kCounterVar, args.Next());
  return HandlerExit::Next;
}
HandlerExit SwapCounter(Engine& engine, CommandArgs& args) {
  SwapVariables(engine.state(), kCounterVar, args.Next());
  return HandlerExit::Next;
}
HandlerExit AddCounter(Engine& engine, CommandArgs& args) {
  const Int16 n = args.Next();
  engine.state().SetVar(kCounterVar, engine.state().Var(kCounterVar) + n);
  return HandlerExit::Next;
}
HandlerExit SubCounter(Engine& engine, CommandArgs& args) {
  const Int16 n = args.Next();
  engine.state().SetVar(kCounterVar, engine.state().Var(kCounterVar) - n);
  return HandlerExit::Next;
}

HandlerExit SetVarWord(Engine& engine, CommandArgs& args) {
  const Int16 word = args.Next();
  engine.state().SetVar(args.Next(), word);
  return HandlerExit::Next;
}
HandlerExit MulVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long b, long long a) { return b * a; });
}

// Remainder first, truncated toward zero (the sign of the dividend); then, reading the
// variables again because r may be p or q, the quotient rounded toward minus infinity.
// A divisor of 0 gives the dividend as the remainder (the dividend less 0 times any
// quotient) and leaves the dividend unchanged. -32768 / -1 wraps to -32768, as every
// other 16-bit result does; its remainder is 0.
HandlerExit DivVar(Engine& engine, CommandArgs& args) {
  const Int16 p = args.Next();
  const Int16 q = args.Next();
  const Int16 r = args.Next();
  GameState& state = engine.state();
  const long long divisor = state.Var(p);
  const long long dividend = state.Var(q);
  state.SetVar(r, divisor == 0 ? dividend : dividend % divisor);
  const long long divisorAgain = state.Var(p);
  if (divisorAgain != 0) state.SetVar(q, FloorDivide(state.Var(q), divisorAgain));
  return HandlerExit::Next;
}

HandlerExit SwapVars(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  const Int16 b = args.Next();
  SwapVariables(engine.state(), a, b);
  return HandlerExit::Next;
}
HandlerExit CopyVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long /*b*/, long long a) { return a; });
}
HandlerExit SetVar(Engine& engine, CommandArgs& args) {
  return CombineNumber(engine, args, [](long long /*b*/, long long n) { return n; });
}
HandlerExit AddVar(Engine& engine, CommandArgs& args) {
  return CombineNumber(engine, args, [](long long b, long long n) { return b + n; });
}
HandlerExit SubVar(Engine& engine, CommandArgs& args) {
  return CombineNumber(engine, args, [](long long b, long long n) { return b - n; });
}
// -32768 has no positive counterpart in 16 bits: its absolute value and its negation wrap
// back to -32768.
HandlerExit AbsVar(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  const long long value = engine.state().Var(a);
  engine.state().SetVar(a, value < 0 ? -value : value);
  return HandlerExit::Next;
}
HandlerExit NegVar(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  engine.state().SetVar(a, -static_cast<long long>(engine.state().Var(a)));
  return HandlerExit::Next;
}
HandlerExit AndVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long b, long long a) { return b & a; });
}
HandlerExit OrVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long b, long long a) { return b | a; });
}
HandlerExit XorVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long b, long long a) { return b ^ a; });
}
HandlerExit RandomVar(Engine& engine, CommandArgs& args) {
  engine.state().SetVar(args.Next(), RandomBelow(engine.host.random, 100));
  return HandlerExit::Next;
}
HandlerExit ClearVar(Engine& engine, CommandArgs& args) {
  engine.state().SetVar(args.Next(), 0);
  return HandlerExit::Next;
}
HandlerExit AddVarVar(Engine& engine, CommandArgs& args) {
  return CombineVars(engine, args, [](long long b, long long a) { return b + a; });
}
// V(a) := V(V(b)).
HandlerExit LoadIndirect(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  const Int16 b = args.Next();
  GameState& state = engine.state();
  state.SetVar(a, state.Var(state.Var(b)));
  return HandlerExit::Next;
}
// V(V(b)) := V(a).
HandlerExit StoreIndirect(Engine& engine, CommandArgs& args) {
  const Int16 a = args.Next();
  const Int16 b = args.Next();
  GameState& state = engine.state();
  state.SetVar(state.Var(b), state.Var(a));
  return HandlerExit::Next;
}

}  // namespace talework::commands
