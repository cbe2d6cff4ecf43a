#include "app/Game.h"

#include <algorithm>
#include <cctype>

#include "app/GameKeeper.h"
#include "app/TurnLoop.h"
#include "engine/Engine.h"
#include "pictures/PictureStore.h"
#include "pictures/Pictures.h"
#include "screen/VideoBuffer.h"
#include "text/Printer.h"
#include "world/DatabaseLoader.h"

namespace talework {
namespace {

// Room for texts that the engine reports as free storage: the string space of the machine
// the games were written for, less what the loaded texts take.
constexpr long kStringSpace = 62000;

void Line(Console& console, std::string_view text) {
  console.Write(text);
  console.WriteLineEnd();
}

// Returns the reply unchecked; Configure decides whether it is usable and asks again if not.
int AskColumns(Engine& engine) {
  Console& console = engine.console();
  Line(console, "");
  Line(console, "To the following question:");
  Line(console, "If using a monochrome monitor or no pictures are desired reply 80");
  Line(console, "If using a color monitor and pictures are desired reply 40");
  if (engine.settings.DeveloperMode) Line(console, "Debug to skip opening commands reply -1");
  console.Write("How many columns");
  return console.ReadNumber();
}

std::string AdventureList(Engine& engine) {
  std::string list;
  for (const std::string& name : engine.host.files.FindAll("ADV??.DAT")) {
    if (!list.empty()) list += ", ";
    // A tag that is not two digits is listed under 99, the number whose pattern matches by
    // wildcard: ADV05.DAT shows as "05 ADV05.DAT", ADVXY.DAT as "99 ADVXY.DAT".
    const bool numbered = std::isdigit(static_cast<unsigned char>(name[3])) &&
                          std::isdigit(static_cast<unsigned char>(name[4]));
    list += (numbered ? name.substr(3, 2) : std::string("99")) + " " + name;
  }
  return list.empty() ? "none found" : list;
}

// The report of a missing database, where StartGame looks for it.
DatabaseError NoDatabase(const std::string& pattern, const FileSystem& files) {
  // The directory is read at the time of the call, so call this while the file system still stands
  // where the search was made.
  return DatabaseError("No adventure database " + pattern + " in " + files.CurrentDirectory());
}

}  // namespace

std::string DatabaseNamePattern(int adventureNumber) {
  if (adventureNumber == 99) return "ADV??.DAT";
  // The adventure number is a 16-bit number like every other, so the sum wraps; a sum from
  // 0 to 9 has a one-character text, which is then the whole tag.
  const std::string digits = std::to_string(Wrap16(adventureNumber + 100));
  return "ADV" + digits.substr(digits.size() < 2 ? 0 : digits.size() - 2) + ".DAT";
}

std::string MemoryReport(const Engine& engine) {
  const Database& db = engine.db();
  long used = 0;
  const auto add = [&used](const auto& table) {
    // Only the characters of the texts count, not the containers: 12000 of them leave 50000 free.
    for (const std::string& text : table) used += static_cast<long>(text.size());
  };
  add(db.VerbWords);
  add(db.NounWords);
  add(db.PrepWords);
  add(db.AdverbWords);
  add(db.Substitutions);
  add(db.Messages);
  add(db.ItemText);
  // Texts beyond the string space leave none free; a count below 0 would mean nothing.
  return "Memory/string free " + std::to_string(std::max(0L, kStringSpace - used)) + " ";
}

void Configure(Engine& engine, std::string_view note) {
  RunSettings& settings = engine.settings;
  Console& console = engine.console();
  settings.EngineVersion = kEngineVersion;
  settings.ScreenWidth = 40;
  console.ClearScreen();
  Line(console, "");
  Line(console, "talework: illustrated text adventures");
  Line(console, "by the talework team - see its README");
  Line(console, "TALEWORK version: " + std::to_string(settings.EngineVersion));
  Line(console, "");
  if (!note.empty()) {
    PrintWrapped(engine, note);
    EndLine(engine);
    Line(console, "");
  }
  if (settings.DeveloperMode) Line(console, MemoryReport(engine));

  for (;;) {
    const bool asked = !settings.ColumnsAnswer;
    const int reply = asked ? AskColumns(engine) : *settings.ColumnsAnswer;
    settings.DebugLevel = 0;
    settings.ScreenWidth = reply;
    if (reply == -1) {
      settings.ScreenWidth = 80;
      settings.DebugLevel = 4;
    }
    if (settings.ScreenWidth == 40 || settings.ScreenWidth == 80) {
      if (asked && settings.ColumnsAnswered) settings.ColumnsAnswered(reply);
      break;
    }
    settings.ColumnsAnswer.reset();
  }
  settings.GraphicsMode = settings.ScreenWidth == 40;
  console.SetMode(ScreenMode{settings.ScreenWidth, settings.GraphicsMode});

  settings.AdventureNumber = 99;
  if (settings.DeveloperMode) {
    console.Write("Adventure number (" + AdventureList(engine) + ")");
    settings.AdventureNumber = console.ReadNumber();
    if (settings.GraphicsMode) {
      console.Write("What directory for pictures");
      settings.PictureDirectory = console.ReadLine(true);
      console.Write("What directory for database");
      settings.DatabaseDirectory = console.ReadLine(true);
    }
  }
  if (!settings.GraphicsMode) return;

  engine.host.files.ChangeDirectory(settings.PictureDirectory);
  if (engine.host.video != nullptr) {
    engine.host.video->SetBackground(0);
    engine.host.video->SetPalette(1);
  }
  console.ClearScreen();
  engine.state().SetFlag(kDarkFlag, kFalse);
  engine.state().SetFlag(kPicturesFlag, kTrue);
  console.SetCursor(kTextWindowTop, 1);
  ShowTitlePicture(engine);
}

// Must run after the database is parsed and after the variables are zeroed, or it would copy an
// old header or have its values wiped.
void CopyHeaderToVariables(Engine& engine) {
  GameState& state = engine.state();
  const Database& db = engine.db();
  state.SetVar(kLastItemVar, db.LastItem);
  state.SetVar(kRoomVar, db.StartRoom);
  state.SetVar(kTreasureRoomVar, db.TreasureRoom);
  state.SetVar(kMaxCarryVar, db.MaxCarry);
  state.SetVar(kDeathRoomVar, db.LastRoom);
}

namespace {

// The database found and read into a fresh world, the game's variables set from it;
// `report` shows its version and the memory report as it loads.
void LoadDatabase(Engine& engine, bool report) {
  RunSettings& settings = engine.settings;
  Console& console = engine.console();
  FileSystem& files = engine.host.files;

  files.ChangeDirectory(settings.DatabaseDirectory);
  const std::string pattern = DatabaseNamePattern(settings.AdventureNumber);
  engine.game = GameSession{};
  engine.undo.Clear();  // its ring, allocated once, is kept
  EmptyPictureStore(engine);
  const std::optional<std::string> found = files.FindFirst(pattern);
  if (!found) throw NoDatabase(pattern, files);
  engine.game.DatabaseFileName = *found;
  const std::optional<std::string> bytes = files.ReadFile(*found, kMaxDatabaseBytes);
  if (!bytes) throw DatabaseError("The adventure database " + *found + " cannot be read");

  GameState& state = engine.state();
  state.Flags.fill(kFalse);
  state.Variables.fill(0);
  if (settings.GraphicsMode) state.SetFlag(kPicturesFlag, kTrue);

  ParseDatabase(*found, *bytes, engine.world, [&console, report](const DatabaseHeader& header) {
    if (report)
      Line(console, "Database version:" + VersionNumberText(header.DatabaseVersion) + "now loading!");
  });
  if (report) Line(console, MemoryReport(engine));
  console.SetGameTitle(engine.db().AdventureTitle);

  files.ChangeDirectory(settings.PictureDirectory);
  CopyHeaderToVariables(engine);

  RequestTableIndexes(engine);
  state.SetFlag(kDarkFlag, kFalse);
  state.PromptNameCode = 0;
}

}  // namespace

bool StartGame(Engine& engine) {
  LoadDatabase(engine, true);
  Console& console = engine.console();
  console.ClearScreen();
  console.SetCursor(kTextWindowTop, 1);
  if (engine.settings.DebugLevel == 4) {
    engine.settings.DebugLevel = 2;
    return false;
  }
  return true;
}

void LoadGameQuietly(Engine& engine) {
  LoadDatabase(engine, false);
}

int RunProgram(Engine& engine, GameKeeper* keeper) {
  try {
    // A directory without any database is reported before the start-up questions, which
    // would be asked in vain. In developer mode the adventure number is asked first, and
    // StartGame reports the one that is missing.
    const std::string anyDatabase = DatabaseNamePattern(99);
    if (!engine.settings.DeveloperMode && !engine.host.files.FindFirst(anyDatabase))
      throw NoDatabase(anyDatabase, engine.host.files);
    // A kept game taken up stands at its prompt: no start-up questions, no opening pass.
    bool resumed = keeper != nullptr && keeper->Resume(engine);
    if (!resumed) Configure(engine, keeper != nullptr ? keeper->Note() : std::string_view());
    for (;;) {
      engine.outcome = Outcome::Running;
      const bool openingPass = !resumed && StartGame(engine);
      TurnLoop(engine, openingPass, keeper, resumed);
      resumed = false;
      const bool ended = engine.outcome == Outcome::NewGame || engine.outcome == Outcome::Quit;
      if (keeper != nullptr && ended) keeper->GameEnded();
      if (engine.outcome == Outcome::NewGame) continue;
      if (engine.outcome == Outcome::Halt) {
        Line(engine.console(), engine.haltReason);
        return 1;
      }
      return 0;
    }
  } catch (const InputEnded&) {
    // The input ended at the question of a game that is over: the game has ended all the same.
    if (keeper != nullptr && engine.game.Over) keeper->GameEnded();
    return 0;
  } catch (const DatabaseError& error) {
    engine.haltReason = error.what();
    Line(engine.console(), engine.haltReason);
    return 1;
  }
}

}  // namespace talework
