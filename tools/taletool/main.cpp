// taletool: compile, decompile and check adventures; convert pictures.

#include <iostream>

#include "host/ProgramStart.h"
#include "taletool/TaleTool.h"

int main(int argc, char** argv) {
  talework::PrepareStandardStreams();
  return talework::tool::RunTaleTool(talework::ProgramArguments(argc, argv), std::cout, std::cerr);
}
