#pragma once
// The keys a front-end has read from the keyboard, kept in order until the console asks for
// them, so that nothing typed is lost. A key wait (the "press a key" of a full text window)
// is ended only by a key pressed after the wait could be seen: the keys typed ahead while
// the game was busy (the next command, typed while a page of text was still coming) stay
// queued for the next typed line. Pure state, shared by every front-end that sees single
// keys (window, terminal, browser page).
//
// A front-end uses it so: it pushes every key it reads; at the start of a key wait it first
// shows the wait's marker, then reads what the keyboard already holds without waiting (all
// of it typed ahead), then calls BeginKeyWait, then reads on until TakeWaitKey gives a key.

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

#include "frontends/Frontend.h"

namespace talework {

class KeyQueue {
 public:
  // More keys than a player types ahead in any sensible way; beyond it keys are dropped
  // rather than the memory growing without end.
  static constexpr std::size_t kCapacity = 4096;

  // A key read from the keyboard. An ended key (the window closed) is kept once: it ends
  // every wait from then on.
  void Push(const Key& key);
  // A key wait starts: every key queued so far was typed ahead and stays for the next line.
  void BeginKeyWait();
  // The key that ends the key wait: the first key pushed since BeginKeyWait; or an ended
  // key, wherever it is. Nothing while none has come. Space, Enter and the keys that type
  // nothing are removed from the queue; any other typed character stays queued after the
  // keys typed ahead, as the first key of the next line.
  std::optional<Key> TakeWaitKey();
  // The oldest key, for a line being typed; an ended key stays queued.
  std::optional<Key> TakeLineKey();

  bool Empty() const { return keys_.empty() && !ended_; }
  std::size_t Size() const { return keys_.size(); }

 private:
  std::deque<Key> keys_;
  std::size_t typedAhead_ = 0;  // keys_ before this index were queued before the key wait
  bool ended_ = false;
};

// The key a typed character gives (UTF-8, as a window or terminal reports it): the code
// page 437 byte of a character the screen can show; a key that types nothing (it still ends
// a key wait) for one it cannot show, so that an emoji is dropped from the line instead of
// becoming a "?" that means something to the parser.
Key TypedCharacterKey(std::string_view utf8);

}  // namespace talework
