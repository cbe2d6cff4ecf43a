#pragma once
// What a player keeps of a game and brings back: the transcript (the text as the plain
// front-end prints it), the record of the typed lines and their replay, and the completion
// of words from the game's vocabulary. Each is wired onto the console here, so every
// front-end (the desktop program, the browser page) gets them alike.

#include <string>
#include <string_view>
#include <vector>

namespace talework {

struct Engine;
class FrontendConsole;
class Printer;

// Copies every row that leaves the screen to `transcript`, one row a line: with a
// FilePrinter that is the plain front-end's output, in UTF-8, whatever front-end plays.
void KeepTranscript(FrontendConsole& console, Printer& transcript);

// Copies every line the player types (the start-up answers too) to `record`, one a line.
void KeepRecord(FrontendConsole& console, Printer& record);

// The lines of a recorded file (UTF-8, LF or CR LF), in code page 437 as typed lines are.
std::vector<std::string> RecordedLines(std::string_view fileText);

// Lets Tab complete words from the vocabulary of the game `engine` plays.
void OfferCompletion(FrontendConsole& console, const Engine& engine);

}  // namespace talework
