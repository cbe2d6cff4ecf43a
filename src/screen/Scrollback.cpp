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

std::size_t Scrollback::PageBack(std::size_t liveRows, std::size_t height) const {
  // A page higher than the live rows shows at least the kept rows that fill it above them.
  const std::size_t filled = height > liveRows ? height - liveRows : 0;
  return std::min(rows_.size(), std::max(back_, filled));
}

std::vector<std::string> Scrollback::Page(const std::vector<std::string>& live, std::size_t height) const {
  // Row i of the page is row (first + i) of the kept rows followed by the live ones; a page
  // taller than all of them ends with the last live row, blank above the oldest.
  height = std::max(height, live.size());
  const auto kept = static_cast<long long>(rows_.size());
  const long long all = kept + static_cast<long long>(live.size());
  const long long first = std::min(kept - static_cast<long long>(PageBack(live.size(), height)),
                                   all - static_cast<long long>(height));
  std::vector<std::string> page;
  page.reserve(height);
  for (long long at = first; at < first + static_cast<long long>(height); ++at) {
    if (at < 0) {
      page.emplace_back();
    } else if (at < kept) {
      page.push_back(rows_[static_cast<std::size_t>(at)]);
    } else {
      page.push_back(live[static_cast<std::size_t>(at - kept)]);
    }
  }
  return page;
}

}  // namespace talework
