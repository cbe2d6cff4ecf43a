// Tokenises and analyses arbitrary typed lines on the sample game's vocabulary, whose two
// keys share the generic name KEY: the first byte places the keys (so that a generic name
// may ask which is meant) and, by its sixth bit, has the vocabulary indexed as a game start
// does, so both ways are tried; the rest is the input, one line per request: the commands
// and the answers to the questions about generic names alike. Whatever is typed, the parser
// fills the word table and the command or replies, never reading or writing outside a table.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "FuzzHost.h"
#include "app/Game.h"
#include "parser/Parser.h"

namespace {

// The items of the sample game that a generic name can mean, and where the first byte puts
// them: nowhere, carried, in the start room, or in room 2.
constexpr int kFirstKey = 2;
constexpr int kKeys = 2;
constexpr talework::Int16 kPlaces[] = {0, talework::kCarried, 1, 2};
constexpr int kMaxCommands = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  talework::fuzz::HostForRun run(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), data[0],
                                 talework::fuzz::Start::SampleWorld);
  talework::fuzz::FuzzHost& host = *run;
  talework::Engine& engine = host.engine;
  talework::CopyHeaderToVariables(engine);
  for (int key = 0; key < kKeys; ++key) {
    engine.state().SetLocation(kFirstKey + key, kPlaces[(data[0] >> (2 * key)) & 3]);
  }
  engine.state().SetVar(talework::kRoomVar, static_cast<talework::Int16>(1 + ((data[0] >> 4) & 1)));
  if ((data[0] & 0x20) != 0) talework::RequestTableIndexes(engine);
  try {
    for (int i = 0; i < kMaxCommands; ++i) {
      std::string line = host.console.ReadLine(false);
      talework::Uppercase(line);
      talework::TokenisedLine tokenised = talework::Tokenise(engine, std::move(line));
      if (tokenised.accepted) talework::AnalyseSentence(engine, tokenised.typed);
    }
  } catch (const talework::InputEnded&) {
  }
  return 0;
}
