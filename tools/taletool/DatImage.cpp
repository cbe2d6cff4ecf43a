#include "taletool/DatImage.h"

namespace talework::tool {

int MessageCode(int number) {
  return number < 52 ? number : number + 76;
}

int MessageNumber(int code) {
  if (code < 0 || (code >= 52 && code < 128)) return -1;
  return code < 52 ? code : code - 76;
}

}  // namespace talework::tool
