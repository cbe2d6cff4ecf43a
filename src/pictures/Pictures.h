#pragma once
// Room, object and special pictures in 40-column play.

namespace talework {

struct Engine;

// Shows the title picture (special picture 0) at start-up.
void ShowTitlePicture(Engine& engine);

}  // namespace talework
