#pragma once
// What a player keeps of a game and brings back: the transcript (the text as the game
// printed it, to be read), the record of the typed lines and their replay, and the completion
// of words from the game's vocabulary. Each is wired onto the console here, so every
// front-end (the desktop program, the browser page) gets them alike.

#include <string>
#include <string_view>
#include <vector>

namespace talework {

struct Engine;
class FrontendConsole;
class Printer;

// Writes the text stream to `transcript` as it goes, one paragraph a line whatever the
// screen's width (with a FilePrinter in UTF-8, whatever front-end plays): the typed line
// after its prompt ("Pip, I WANT YOU TO look"), the game's blank lines as empty lines, and a
// clear of the screen as the line kTranscriptSeparator. The exact rows are what --ui plain
// prints.
void KeepTranscript(FrontendConsole& console, Printer& transcript);
inline constexpr std::string_view kTranscriptSeparator = "* * *";

// Copies every line the player types (the start-up answers too) to `record`, one a line.
void KeepRecord(FrontendConsole& console, Printer& record);

// The lines of a recorded file (UTF-8, LF or CR LF), in code page 437 as typed lines are.
std::vector<std::string> RecordedLines(std::string_view fileText);

// Lets Tab complete words from the vocabulary of the game `engine` plays.
void OfferCompletion(FrontendConsole& console, const Engine& engine);

}  // namespace talework
