#include "app/PlayerRecords.h"

#include "engine/Engine.h"
#include "frontends/FrontendConsole.h"
#include "parser/Completion.h"
#include "screen/Cp437.h"

namespace talework {

void KeepTranscript(FrontendConsole& console, Printer& transcript) {
  console.AddParagraphListener([&transcript, line = std::string()](const StreamParagraph& paragraph) mutable {
    if (paragraph.kind == StreamParagraph::Kind::Separator) {
      transcript.Write(kTranscriptSeparator);
    } else {
      // The prompt keeps the blank before the answer; a prompt left unanswered loses it.
      line.assign(paragraph.text).append(paragraph.typed);
      line.erase(line.find_last_not_of(' ') + 1);
      transcript.Write(line);
    }
    transcript.WriteLineEnd();
  });
}

void KeepRecord(FrontendConsole& console, Printer& record) {
  console.AddLineListener([&record](std::string_view line) {
    record.Write(line);
    record.WriteLineEnd();
  });
}

std::vector<std::string> RecordedLines(std::string_view fileText) {
  std::vector<std::string> lines;
  while (!fileText.empty()) {
    // Without a line feed, `find` gives npos and the rest of the text is the last line.
    const std::size_t end = std::min(fileText.find('\n'), fileText.size());
    std::string_view line = fileText.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(TypedUtf8ToCp437(line));
    // The limit stops the removal at the end of the text when no line feed is left; "A\nB" and
    // "A\nB\n" both give two lines.
    fileText.remove_prefix(std::min(end + 1, fileText.size()));
  }
  return lines;
}

void OfferCompletion(FrontendConsole& console, const Engine& engine) {
  // The database is read again for every game; the engine stays, so it is asked each time.
  console.SetCompleter(
      [&engine](std::string_view beforeCaret) { return CompletionChoices(engine.db(), beforeCaret); });
}

}  // namespace talework
