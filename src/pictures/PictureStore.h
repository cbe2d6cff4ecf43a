#pragma once
// The picture store: copies of up to 11 picture buffers in 6001 words, so that the
// adventure's rules can draw them again without reading their files. Each copy is the
// buffer's words 0 to L / 2 + 1, L being the block's length value (word 0).

namespace talework {

struct Engine;

// Appends the picture buffer to the store and records where it begins. A request that
// would make a twelfth picture or run past the store's last word stores nothing. With
// DebugLevel non-zero the new fill position is written directly on the screen.
void StorePicture(Engine& engine);
// Forgets every stored picture.
void EmptyPictureStore(Engine& engine);
// Copies stored picture `number` back into the buffer, forgets the last file name (so the
// next LoadPicture reads its file whatever it is called) and draws it. A number outside 0
// to 10, or of a picture not stored since the store was last emptied, does nothing.
void RedrawStoredPicture(Engine& engine, long long number);

}  // namespace talework
