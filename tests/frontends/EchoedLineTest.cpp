#include "frontends/EchoedLine.h"

#include <gtest/gtest.h>

#include "screen/LineEcho.h"
#include "screen/ScreenGrid.h"

namespace talework {
namespace {

// The line as the console edits it, and the echo followed after every key, as the window
// follows it whenever it shows the screen.
class EchoedLineTest : public ::testing::Test {
 protected:
  void Follow() { echoed_.Follow(grid_, GridCell{line_->CaretRow(), line_->CaretColumn()}); }
  void Type(const std::string& text) {
    for (const char c : text) {
      line_->Apply(EditKey::Character, static_cast<std::uint8_t>(c));
      Follow();
    }
  }
  void Begin(int row) {
    grid_.SetCursor(row, 1);
    grid_.Write(kPrompt);
    line_.emplace(grid_, editor_, false);
    Follow();
  }
  void ExpectEditorShown() {
    EXPECT_EQ(echoed_.Text(), editor_.Text());
    EXPECT_EQ(echoed_.Caret(), editor_.Caret());
  }

  static constexpr const char* kPrompt = "Pip, I WANT YOU TO ";
  ScreenGrid grid_{40};
  LineEditor editor_;
  std::optional<LineEcho> line_;
  EchoedLine echoed_;
};

TEST_F(EchoedLineTest, FollowsTheLineAsItIsEditedWrapsAndScrolls) {
  Begin(24);
  Type("open the door");
  ExpectEditorShown();
  line_->Apply(EditKey::Left);
  line_->Apply(EditKey::Left);
  Follow();
  ExpectEditorShown();
  // Long enough to wrap twice on the bottom row: the screen scrolls under the line.
  line_->Apply(EditKey::End);
  Type(" with the rusty key that the old man gave me at the bridge");
  ExpectEditorShown();
  EXPECT_EQ(echoed_.Text().size(), 71U);
  line_->Apply(EditKey::Home);
  Follow();
  ExpectEditorShown();
  // Blanks typed at the end stay part of the line while the caret is after them.
  line_->Apply(EditKey::End);
  Type("  ");
  ExpectEditorShown();
  line_->Finish();
  echoed_.Follow(grid_, std::nullopt);
  EXPECT_FALSE(echoed_.Typing());
  EXPECT_EQ(echoed_.Text(), "");
}

TEST_F(EchoedLineTest, FindsTheLineAgainBelowTheChoicesOfASecondTab) {
  Begin(21);
  Type("ex");
  line_->Finish();  // as the console lists the choices: below the line, then the prompt again
  grid_.Write("EXAMINE  EXIT");
  grid_.WriteLineEnd();
  grid_.Write(kPrompt);
  line_->Restart();
  Follow();
  ExpectEditorShown();
  Type("am");
  ExpectEditorShown();
}

}  // namespace
}  // namespace talework
