// The round trip of compiler and decompiler: every database in the repository and many
// generated ones decompile to source that compiles back to the same values, and the source
// of a compiled database compiles to it again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "commands/CommandTable.h"
#include "rules/ConditionTable.h"
#include "taletool/Checker.h"
#include "taletool/Decompiler.h"
#include "tool/ToolTestSupport.h"
#include "world/DatabaseLoader.h"

namespace talework::tool {
namespace {

// Goes round twice: the first pass checks the compiler's image against the one given, the second
// starts from the compiler's own image. A failed ASSERT returns from this helper only, so callers
// that loop ask HasFailure() before going on.
void ExpectRoundTrip(const DatImage& image, const std::string& name) {
  const std::string source = Decompile(image, name);
  const CompileResult first = test::SourceFiles{{{"game.tale", source}}}.Compile();
  // ASSERT, not EXPECT, because the lines after it dereference the image.
  ASSERT_TRUE(first.image) << name << ":\n" << test::ErrorText(first) << source;
  EXPECT_TRUE(*first.image == image) << name << ": the compiled source differs from the database\n" << source;
  const std::string again = Decompile(*first.image, name);
  const CompileResult second = test::SourceFiles{{{"game.tale", again}}}.Compile();
  ASSERT_TRUE(second.image) << test::ErrorText(second);
  EXPECT_TRUE(*second.image == *first.image) << name;
}

// What the engine's loader makes of both files must agree too, table by table.
void ExpectSameWorld(const std::string& original, const std::string& compiled) {
  auto a = std::make_unique<World>();
  auto b = std::make_unique<World>();
  ParseDatabase("original", original, *a);
  ParseDatabase("compiled", compiled, *b);
  const Database& x = a->db;
  const Database& y = b->db;
  EXPECT_EQ(x.AdventureTitle, y.AdventureTitle);
  EXPECT_EQ(x.LastActionIndex, y.LastActionIndex);
  EXPECT_EQ(x.ActionTable, y.ActionTable);
  EXPECT_EQ(x.VerbWords, y.VerbWords);
  EXPECT_EQ(x.NounWords, y.NounWords);
  EXPECT_EQ(x.PrepWords, y.PrepWords);
  EXPECT_EQ(x.AdverbWords, y.AdverbWords);
  EXPECT_EQ(x.Substitutions, y.Substitutions);
  EXPECT_EQ(x.Messages, y.Messages);
  EXPECT_EQ(x.ItemText, y.ItemText);
  EXPECT_EQ(x.ItemNoun, y.ItemNoun);
  EXPECT_EQ(x.SpareNumbers, y.SpareNumbers);
  EXPECT_EQ(a->state.RoomTable, b->state.RoomTable);
  EXPECT_EQ(a->state.ItemLocation, b->state.ItemLocation);
  EXPECT_EQ(a->state.ItemAttributes, b->state.ItemAttributes);
  // The pictures are compared field by field over the length of x; a difference in the last index
  // shows in LastObjectPicture below.
  for (std::size_t i = 0; i < x.ObjectPictures.size(); ++i) {
    EXPECT_EQ(x.ObjectPictures[i].room, y.ObjectPictures[i].room);
    EXPECT_EQ(x.ObjectPictures[i].item, y.ObjectPictures[i].item);
    EXPECT_EQ(x.ObjectPictures[i].picture, y.ObjectPictures[i].picture);
  }
  // Two tuples of references compare all the single numbers at once. Both lists must name the same
  // members in the same order, so a new one goes into both at the same place.
  EXPECT_EQ(std::tie(x.LastItem, x.LastNoun, x.LastVerb, x.LastRoom, x.MaxCarry, x.StartRoom, x.LastMessage,
                     x.TreasureRoom, x.DatabaseVersion, x.LastPrep, x.LastAdverb, x.LastSubstitution,
                     x.LastObjectPicture, x.LastSpareNumber),
            std::tie(y.LastItem, y.LastNoun, y.LastVerb, y.LastRoom, y.MaxCarry, y.StartRoom, y.LastMessage,
                     y.TreasureRoom, y.DatabaseVersion, y.LastPrep, y.LastAdverb, y.LastSubstitution,
                     y.LastObjectPicture, y.LastSpareNumber));
}

TEST(RoundTripTest, EveryDatabaseInTheRepository) {
  int found = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TALEWORK_DATA_DIR) + "/games")) {
    const std::string name = entry.path().filename().string();
    // The prefix and the extension are both matched with case: ADV01.DAT is taken, adv01.dat is
    // not.
    if (!entry.is_regular_file() || name.rfind("ADV", 0) != 0 || entry.path().extension() != ".DAT") continue;
    ++found;
    // Binary mode keeps line ends as they are in the file; the same bytes go to the engine's
    // loader below.
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const DatImage image = ReadDatImage(name, bytes.str());
    ExpectRoundTrip(image, entry.path().string());
    // ExpectRoundTrip hands nothing back, so the image is compiled once more for the loader's
    // comparison.
    const std::string source = Decompile(image, name);
    const CompileResult compiled = test::SourceFiles{{{"game.tale", source}}}.Compile();
    ASSERT_TRUE(compiled.image);
    // The loader gets the original bytes, not a rewritten image, so a value lost in ReadDatImage
    // would show here even though both images agree.
    ExpectSameWorld(bytes.str(), WriteDatImage(*compiled.image));
  }
  // Without this the test would pass with no database checked if the name filter matched nothing.
  EXPECT_GT(found, 0);
}

// `check` finds nothing wrong with the games in the repository. A database whose action
// table is one integer holds no rule at all: a placeholder, not a game, and passed over.
TEST(RoundTripTest, CheckIsQuietOnTheGamesInTheRepository) {
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(TALEWORK_DATA_DIR) + "/games")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name.rfind("ADV", 0) != 0 || entry.path().extension() != ".DAT") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const DatImage image = ReadDatImage(name, bytes.str());
    if (image.ActionTable.size() <= 1) continue;
    // All findings of a database are gathered into one string, so a failure prints every one of
    // them with its path.
    std::string findings;
    for (const Finding& f : CheckDatabase(image)) findings += FormatFinding(entry.path().string(), f) + "\n";
    EXPECT_EQ(findings, "");
  }
}

// A generator of well-formed databases with random tables and rules, encoded here
// independently of the tool's encoder.
class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}

  // Every table gets at least one entry. Numbers that refer to rooms may fall outside them on
  // purpose: with 5 rooms, numbered 0 to 4, an exit is drawn from -2 to 7 and StartRoom from 0 to
  // 5, and such values must survive the round trip too.
  DatImage Database() {
    DatImage d;
    d.AdventureTitle = Text();
    d.MaxCarry = Int16Value();
    d.DatabaseVersion = Int16Value();
    d.Unused = {Chance(3) ? Int16Value() : Int16(0), Chance(3) ? Int16Value() : Int16(0), Int16(0)};
    d.VerbWords = Entries(Between(1, 30));
    d.NounWords = Entries(Between(1, 40));
    d.PrepWords = Entries(Between(1, 63));
    d.AdverbWords = Entries(Between(1, 8));
    d.Substitutions = Entries(Between(1, 5));
    for (int i = Between(1, 60); i > 0; --i) d.Messages.push_back(Text());
    const int rooms = Between(1, 20);
    for (int r = 0; r < rooms; ++r) {
      RoomEntry room{};
      for (int exit = 0; exit < kDirectionCount; ++exit)
        room[exit] = Chance(2) ? 0 : Int16(Between(-2, rooms + 2));
      room[kRoomTextField] = Int16(Chance(5) ? Between(0, 130) : 128 + Between(0, 40));
      room[kRoomPictureField] = Int16(Between(0, 300));
      d.Rooms.push_back(room);
    }
    d.StartRoom = Int16(Between(0, rooms));
    d.TreasureRoom = Int16(Between(-1, rooms));
    for (int i = Between(1, 30); i > 0; --i) {
      d.Items.push_back({Text(), Int16(Between(-3, rooms + 1)), Int16(Between(0, 45)), Int16Value()});
    }
    for (int i = Between(1, 6); i > 0; --i) {
      d.ObjectPictures.push_back({Int16(Between(0, rooms)), Int16(Between(-1, 35)), Int16(Between(0, 999))});
    }
    for (int i = Between(1, 4); i > 0; --i) d.SpareNumbers.push_back(Int16Value());
    for (int i = Between(1, 40); i > 0; --i) {
      // Rules and garbage are joined with nothing between them, so the table itself holds no mark
      // of where one piece ends and the next begins.
      const std::vector<Int16> rule = Chance(15) ? Garbage() : RuleBytes();
      d.ActionTable.insert(d.ActionTable.end(), rule.begin(), rule.end());
    }
    return d;
  }

 private:
  // Both ends are included, and low must not exceed high.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  // True once in oneIn draws on average: Chance(3) is true a third of the time.
  bool Chance(int oneIn) { return Between(1, oneIn) == 1; }
  Int16 Int16Value() { return Int16(Between(-32768, 32767)); }
  // Half the draws stay below 128, which Value writes as one integer; the rest go up to 32767, the
  // largest it can write in two.
  int Encodable() { return Chance(2) ? Between(0, 127) : Between(0, 32767); }

  std::string Text() {
    // No double quote here: texts that hold one have rules of their own and come from QuoteText.
    static const std::string kChars =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 ,.;:!?'`\\*#=-%()\t";
    std::string text;
    if (Chance(6)) text = " ";
    for (int i = Between(0, 40); i > 0; --i)
      text += kChars[static_cast<std::size_t>(Between(0, int(kChars.size()) - 1))];
    if (Chance(8)) text += static_cast<char>(Between(128, 255));
    if (Chance(10)) return QuoteText();
    return text;
  }
  // A text with double quotes inside, which the database keeps only written bare.
  std::string QuoteText() {
    // There is no comma among these, and the fixed "a" and "z" keep blanks and quotes away from
    // both ends; the compiler refuses a text with a double quote that breaks these rules. The
    // quote before the "z" makes sure there is at least one.
    static const std::string kChars = "ABCxyz019 .;:!?'`\\*#=-%()\"\x9C\xE1";
    std::string text = "a";
    for (int i = Between(0, 20); i > 0; --i)
      text += kChars[static_cast<std::size_t>(Between(0, int(kChars.size()) - 1))];
    return text + "\"z";
  }
  std::string Word() {
    std::string word;
    for (int i = Between(1, 8); i > 0; --i) word += static_cast<char>('A' + Between(0, 25));
    if (Chance(8)) word += "#";
    if (Chance(10)) word = "=" + word;
    if (Chance(10)) word += " UP";
    return word;
  }
  // An ordinary entry has a comma before, between and after its words, such as ",GO,RUN,", and
  // with no words is a lone ",". About one in twelve is an empty or free text instead, which must
  // come back as well.
  std::vector<std::string> Entries(int count) {
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
      if (Chance(12)) {
        entries.push_back(Chance(2) ? "" : Text());  // not a comma list
        continue;
      }
      std::string entry = ",";
      for (int w = Between(0, 3); w > 0; --w) entry += Word() + ",";
      entries.push_back(entry);
    }
    return entries;
  }

  // Below 128 a value is one integer. Above that the first holds 128 plus the high bits and the
  // second the low eight: 300 becomes 129, 44. The value must lie in 0 to 32767, as a larger one
  // would run into the 128 flag.
  static void Value(std::vector<Int16>& out, int v) {
    if (v < 128) {
      out.push_back(Int16(v));
    } else {
      out.push_back(Int16(128 | (v >> 8)));
      out.push_back(Int16(v & 255));
    }
  }

  // Each item packs its kind into the top two bits and a number into the low six: kind 2 with
  // number 5 is 133. Kind 2 alone is followed by a value. Kinds are written in falling order, and
  // the result may be empty.
  std::vector<Int16> Match() {
    std::vector<Int16> match;
    for (int kind : {3, 2, 1, 0}) {
      for (int n = Chance(2) ? 0 : Between(1, 3); n > 0; --n) {
        std::vector<Int16> item = {Int16((kind << 6) | Between(0, 63))};
        if (kind == 2) Value(item, Chance(2) ? 0 : Encodable());
        // The size is tested before the item is added, so none is cut in half. 15 is the most that
        // the upper four bits of the rule's first integer can count.
        if (match.size() + item.size() > 15) return match;
        match.insert(match.end(), item.begin(), item.end());
      }
    }
    return match;
  }

  // A condition word is 16 bits, high byte first: the opcode in the low five bits, the argument in
  // the ten above. Opcode 3 with argument 999 is 31971, written 124, 227. The top bit stays free
  // to mark the last word.
  std::vector<Int16> Conditions() {
    std::vector<Int16> words;
    const auto word = [&words](int opcode, int arg) {
      words.push_back(Int16(((arg << 5) | opcode) >> 8));
      words.push_back(Int16(((arg << 5) | opcode) & 255));
    };
    for (int n = Between(1, 4); n > 0; --n) {
      const int opcode = Between(0, 31);
      // An opcode without arguments still gets 0 to 3 in its argument bits, or 997 to 999, so that
      // bits with no use to the rule are tested as well.
      const int arg =
          Chance(3) ? Between(997, 999) : Between(0, talework::Condition(opcode).arguments ? 1023 : 3);
      word(opcode, opcode == kLogicOpcode ? Between(0, 12) : arg);
      // The second argument travels in a word of its own, whose opcode bits repeat the first
      // opcode only part of the time.
      if (talework::Condition(opcode).arguments == 2)
        word(Chance(2) ? opcode : Between(0, 31), Between(0, 1023));
    }
    // Sets the top bit in the high byte of the last word, making 124 into 252. The rule's first
    // integer gives no length for the conditions, so this bit is what ends them.
    words[words.size() - 2] = Int16(words[words.size() - 2] | 128);
    return words;
  }

  std::vector<Int16> Commands() {
    std::vector<Int16> commands;
    for (int n = Between(1, 5); n > 0; --n) {
      std::vector<Int16> command;
      const int pick = Between(0, 9);
      // Seven picks in ten are opcodes of the command range; the others are 0, 1 to 51, or codes
      // from kFirstHighMessageCode up.
      const int opcode = pick == 0   ? 0
                         : pick == 1 ? Between(1, 51)
                         : pick == 2 ? Between(kFirstHighMessageCode, 32767)
                                     : Between(kFirstCommandOpcode, kLastCommandOpcode);
      Value(command, opcode);
      // Command() is asked only about opcodes that IsCommandOpcode accepts; the others are written
      // without arguments.
      const int arguments = IsCommandOpcode(opcode) ? Command(opcode).arguments : 0;
      for (int a = 0; a < arguments; ++a) Value(command, Chance(4) ? Between(997, 999) : Encodable());
      if (commands.size() + command.size() > 16) break;
      commands.insert(commands.end(), command.begin(), command.end());
    }
    // At least one command is needed: the size is stored less one, and a size of 0 would take 1
    // off the number that also holds the match size.
    if (commands.empty()) commands.push_back(0);
    return commands;
  }

  std::vector<Int16> RuleBytes() {
    const std::vector<Int16> match = Match();
    const std::vector<Int16> conditions = Conditions();
    const std::vector<Int16> commands = Commands();
    // Two sizes share one integer: 3 match integers and 5 command integers give 3 * 16 + 5 - 1 =
    // 52. The limits of 15 and 16 keep it within 255.
    std::vector<Int16> rule = {Int16(match.size() * 16 + commands.size() - 1)};
    const int kind = Between(0, 2);  // a verb rule, an automatic rule, a continuation rule
    Value(rule, kind == 0 ? Between(1, 40) : 0);
    // An automatic rule may draw 0 here too, and then starts just like a continuation rule.
    Value(rule, kind == 2 ? 0 : Encodable());
    for (const auto* area : {&match, &conditions, &commands})
      rule.insert(rule.end(), area->begin(), area->end());
    return rule;
  }

  // Integers that need not make a rule: they must come back unchanged all the same.
  std::vector<Int16> Garbage() {
    std::vector<Int16> bytes;
    for (int i = Between(1, 12); i > 0; --i) bytes.push_back(Int16(Between(0, 255)));
    return bytes;
  }

  // Every draw moves this one engine on, so adding, removing or reordering a draw changes all that
  // follows for the same seed.
  std::mt19937 rng_;
};

TEST(RoundTripTest, GeneratedDatabases) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const DatImage image = Generator(seed).Database();
    ExpectRoundTrip(image, "generated");
    // Stops at the first bad seed, which the trace names, so that its source is not buried under
    // later failures.
    if (HasFailure()) return;
  }
}

// Whatever integers the action table holds, they come back: as rules where they decode, as
// bytes where they do not. Values the loader refuses (outside 0 to 255) still decompile and
// check without harm.
TEST(RoundTripTest, AnyActionTableComesBack) {
  // An engine apart from the Generator's, so the table's integers do not hang on how many draws a
  // database takes.
  std::mt19937 rng(11);
  for (int round = 0; round < 80; ++round) {
    DatImage image = Generator(static_cast<unsigned>(round)).Database();
    image.ActionTable.clear();
    const int size = std::uniform_int_distribution<int>(1, 80)(rng);
    for (int i = 0; i < size; ++i)
      image.ActionTable.push_back(Int16(std::uniform_int_distribution<int>(0, 255)(rng)));
    ExpectRoundTrip(image, "round " + std::to_string(round));
    if (HasFailure()) return;
    // size / 2 is a valid index even for a size of 1. The damage comes after the round trip,
    // because a value outside 0 to 255 is not expected to compile back; below, the source need
    // only exist and the check need only find something.
    image.ActionTable[static_cast<std::size_t>(size / 2)] =
        Int16(std::uniform_int_distribution<int>(-32768, 32767)(rng));
    EXPECT_FALSE(Decompile(image, "x").empty());
    EXPECT_FALSE(CheckDatabase(image).empty());
  }
}

// Leaves source text out and sets only the file's writer against its reader.
TEST(RoundTripTest, TheWrittenFileReadsBackAsTheSameImage) {
  const DatImage image = Generator(99).Database();
  EXPECT_TRUE(ReadDatImage("ADV01.DAT", WriteDatImage(image)) == image);
}

}  // namespace
}  // namespace talework::tool
