// Writes the capacity database (see CapacityAdventure.h) as ADV01.DAT into a directory,
// for the whole-process runs of bench/run.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "CapacityAdventure.h"
#include "world/DatabaseLoader.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: talework_capacity_game DIRECTORY\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  std::filesystem::create_directories(directory);
  const std::string text = talework::bench::CapacityAdventure().Text();
  auto world = std::make_unique<talework::World>();
  try {
    talework::ParseDatabase("ADV01.DAT", text, *world);  // the engine must accept what is written
  } catch (const talework::DatabaseError& error) {
    std::cerr << "talework_capacity_game: " << error.what() << '\n';
    return 1;
  }
  std::ofstream file(directory / "ADV01.DAT", std::ios::binary);
  file << text;
  return file ? 0 : 1;
}
