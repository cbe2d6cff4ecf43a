/*
 * Converts between message numbers and the codes that name them, such as 52 and 128.
 */
#include "taletool/DatImage.h"

namespace talework::tool {

int MessageCode(int number) {
  return number < kFirstCommandCode ? number : number + kHighMessageOffset;
}

int MessageNumber(int code) {
  if (code < 0) return -1;
  return static_cast<int>(MessageEntry(code));
}

}  // namespace talework::tool
