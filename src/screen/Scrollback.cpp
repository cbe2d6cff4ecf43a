#include "screen/Scrollback.h"

#include <algorithm>

namespace talework {

void Scrollback::Add(std::string_view row) {
  if (capacity_ == 0) return;
  if (rows_.size() == capacity_) {
    rows_.pop_front();
  } else if (back_ > 0) {
    ++back_;  // the rows in view moved one further from the live screen
  }
  rows_.emplace_back(row);
}

void Scrollback::Scroll(int rows) {
  const long long back = static_cast<long long>(back_) + rows;
  back_ = static_cast<std::size_t>(std::clamp<long long>(back, 0, static_cast<long long>(rows_.size())));
}

std::vector<std::string> Scrollback::Page(const std::vector<std::string>& live) const {
  // Row i of the page is row (Size() - back_ + i) of the kept rows followed by the live ones.
  std::vector<std::string> page;
  page.reserve(live.size());
  const std::size_t first = rows_.size() - back_;
  for (std::size_t i = 0; i < live.size(); ++i) {
    const std::size_t at = first + i;
    page.push_back(at < rows_.size() ? rows_[at] : live[at - rows_.size()]);
  }
  return page;
}

}  // namespace talework
