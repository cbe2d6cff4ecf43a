// taletool: compile, decompile and check adventures; convert pictures.

#include <iostream>

#include "taletool/TaleTool.h"

int main(int argc, char** argv) {
  return talework::tool::RunTaleTool(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
