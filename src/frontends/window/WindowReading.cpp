// The window's reading view: switching to it and away, its keys, its drawing, and the
// page break it answers itself (the rest of WindowFrontend is in WindowFrontend.cpp).

#include <cstdio>
#include <exception>

#include "frontends/ReadingFrame.h"
#include "frontends/window/WindowFrontend.h"
#include "screen/TextStream.h"

namespace talework {
namespace {

constexpr Uint64 kNoticeMs = 2000;

}  // namespace

void WindowFrontend::Notify(std::string notice) {
  notice_ = std::move(notice);
  noticeUntilMs_ = SDL_GetTicks64() + kNoticeMs;
  UpdateTitle();
}

bool WindowFrontend::OpenReading() {
  if (reading_ != nullptr) return true;
  if (readingFailed_) {
    Notify("no reading view: its font is missing");
    return false;
  }
  if (fontPixels_ == 0) {
    // The first size as large on a display of many pixels a point as on any other.
    int windowWidth = 0;
    int outputWidth = 0;
    SDL_GetWindowSize(window_, &windowWidth, nullptr);
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, nullptr);
    fontPixels_ = StepFontSize(
        windowWidth > 0 ? kDefaultFontPixels * outputWidth / windowWidth : kDefaultFontPixels, 0);
  }
  try {
    reading_ = std::make_unique<ReadingView>(sdlRenderer_, fontPixels_, theme_);
    return true;
  } catch (const std::exception& failure) {
    readingFailed_ = true;
    std::fprintf(stderr, "talework: %s: the classic view is shown\n", failure.what());
    Notify("no reading view: its font is missing");
    return false;
  }
}

void WindowFrontend::SwitchView() {
  readingShown_ = !ReadingShown() && OpenReading();
  exposed_ = true;
  lookShown_.reset();
  Present();
}

void WindowFrontend::UpdateReading() {
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &width, &height);
  reading_->Update(*screen_, echoed_, read_, keyWaits_, width, height);
}

void WindowFrontend::PresentReading() {
  UpdateReading();
  const bool flash = SDL_GetTicks64() < flashUntilMs_;
  const ReadingView::Look look = reading_->Shown();
  if (!exposed_ && lookShown_ == look && flash == readingFlash_) return;
  lookShown_ = look;
  readingFlash_ = flash;
  exposed_ = false;
  reading_->Draw(*screen_);
  if (flash) DrawFlash(look.width, look.height);
  SDL_RenderPresent(sdlRenderer_);
}

RgbImage WindowFrontend::ReadingFrameImage() {
  UpdateReading();
  reading_->Draw(*screen_);
  return DrawnFrameImage();
}

bool WindowFrontend::ReadingKey(const SDL_Keysym& key) {
  const bool control = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_F4:
      theme_ = OtherTheme(theme_);
      reading_->SetTheme(theme_);
      return true;
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      reading_->ScrollPages(key.sym == SDLK_PAGEUP ? 1 : -1);
      return true;
    default:
      break;
  }
  if (!control) return false;
  int size = 0;
  if (key.sym == SDLK_EQUALS || key.sym == SDLK_PLUS || key.sym == SDLK_KP_PLUS) {
    size = StepFontSize(reading_->FontSize(), 1);
  } else if (key.sym == SDLK_MINUS || key.sym == SDLK_KP_MINUS) {
    size = StepFontSize(reading_->FontSize(), -1);
  } else if (key.sym == SDLK_0 || key.sym == SDLK_KP_0) {
    size = StepFontSize(kDefaultFontPixels, 0);
  } else {
    return false;
  }
  reading_->SetFontSize(size);
  fontPixels_ = reading_->FontSize();
  dropText_ = true;  // the text event of the same key press
  return true;
}

void WindowFrontend::MarkSeen() {
  PanePoint seen;
  if (ReadingShown()) {
    seen = reading_->SeenUpTo();
  } else if (screen_->stream != nullptr) {
    // The classic screen waits before any text leaves it unseen: all of it has been seen.
    const StreamParagraph& open = screen_->stream->Open();
    seen = PanePoint{open.number, open.text.size()};
  }
  read_ = std::max(read_, seen);
}

bool WindowFrontend::AnswersPageBreak() {
  if (!ReadingShown() || screen_->stream == nullptr) return false;
  UpdateReading();
  if (reading_->UnreadFits(read_)) return true;
  quietBeep_ = true;  // the pane's "more" says it instead
  return false;
}

}  // namespace talework
