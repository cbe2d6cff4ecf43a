// The window's reading view drawn at 1920x1080 by SDL's software renderer (the one a
// window under Xvfb or without a GPU gets; a GPU only makes the copies cheaper): a turn's
// redraw (the typed command and a reply of a few lines come, the pane scrolls to them), the
// same with a new picture (a room changed), and a frame drawn again unchanged (the window
// was uncovered). The pane holds a long history, so what a redraw costs cannot hide behind
// an empty one.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "frontends/EchoedLine.h"
#include "frontends/Frontend.h"
#include "frontends/window/ReadingView.h"
#include "screen/ScreenGrid.h"
#include "screen/TextStream.h"
#include "screen/VideoBuffer.h"

namespace talework {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kHistoryTurns = 2000;

// A screen in 40-column play with a picture, its stream, and the view on a software
// renderer of a 1920x1080 surface.
class Pane {
 public:
  Pane()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        view_(renderer_, 20, PaneTheme::Light) {
    DrawPicture(1);
    for (int turn = 0; turn < kHistoryTurns; ++turn) Turn(turn);
    Show();
  }
  ~Pane() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Pane(const Pane&) = delete;
  Pane& operator=(const Pane&) = delete;

  // A command and its reply, each turn's words its own.
  void Turn(int turn) {
    stream_.Write("Pip, I WANT YOU TO ");
    stream_.Typed("examine stone " + std::to_string(turn));
    stream_.Write("The stone number " + std::to_string(turn) +
                  " is grey and cold, with moss on its north side and a crack where the frost got in.");
    stream_.LineEnd();
    stream_.Write("Nothing else here catches the eye. The path goes on to the north and to the east.");
    stream_.LineEnd();
  }
  void DrawPicture(int seed) {
    for (int offset = 0; offset < 6400; ++offset) {
      const auto byte = static_cast<std::uint8_t>((offset * 37 + seed * 101) % 251);
      video_.Put(offset, byte);
      video_.Put(VideoBuffer::kOddBank + offset, byte);
    }
  }
  void Show() {
    view_.Update(screen_, line_, PanePoint{}, 0, kWidth, kHeight);
    view_.Draw(screen_);
    SDL_RenderPresent(renderer_);
  }

 private:
  ScreenGrid grid_{40};
  VideoBuffer video_;
  TextStream stream_;
  Screen screen_{grid_, &video_, ScreenMode{40, true}, std::nullopt, false, KeyWaitKind::AnyKey, {}, &stream_,
                 {},    {}};
  EchoedLine line_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  ReadingView view_;
};

void BM_ReadingViewTurn(benchmark::State& state) {
  Pane pane;
  int turn = kHistoryTurns;
  for (auto _ : state) {
    pane.Turn(turn++);
    pane.Show();
  }
}
BENCHMARK(BM_ReadingViewTurn)->Unit(benchmark::kMillisecond);

void BM_ReadingViewTurnWithNewPicture(benchmark::State& state) {
  Pane pane;
  int turn = kHistoryTurns;
  for (auto _ : state) {
    pane.DrawPicture(turn);
    pane.Turn(turn++);
    pane.Show();
  }
}
BENCHMARK(BM_ReadingViewTurnWithNewPicture)->Unit(benchmark::kMillisecond);

void BM_ReadingViewUnchanged(benchmark::State& state) {
  Pane pane;
  for (auto _ : state) pane.Show();
}
BENCHMARK(BM_ReadingViewUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talework
