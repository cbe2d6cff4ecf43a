// The floor of the whole-process figures: a C++ program that starts, sets up the standard
// streams as every C++ program does, and ends.

#include <iostream>

int main() {
  std::cout.flush();
  return 0;
}
