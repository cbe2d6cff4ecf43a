/*
 * Builds an engine over a string of input, a string of output and a fresh directory that goes when
 * its owner does. Setup runs in order: file system, then screen width and video, then the
 * database. Output is read back from the string stream the console writes to.
 */
#include "support/TestEngine.h"

#include <fstream>
#include <random>

#include "app/Game.h"
#include "world/DatabaseLoader.h"

namespace talework::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device device;
  path_ =
      fs::temp_directory_path() / ("talework-test-" + std::to_string(device()) + std::to_string(device()));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Owner rights are restored first, so a directory that a test made read-only can still be
  // emptied.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream file(path_ / name, std::ios::binary);
  file << content;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream file(path_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

TestEngine::TestEngine(const std::string& input)
    : in_(input), console_(in_, out_, false), files_(dir_.Path()) {
  engine_ = std::make_unique<Engine>(Host{console_, files_, printer_, random_, delay_});
}

VideoBuffer& TestEngine::AttachVideo() {
  engine_->host.video = &video_;
  console_.Grid().SetPainter(&painter_);
  return video_;
}

void TestEngine::UseFiles(FileSystem& files) {
  // The old engine goes with its world, settings and video pointer, so anything set on it earlier
  // is lost.
  engine_ = std::make_unique<Engine>(Host{console_, files, printer_, random_, delay_});
}

void TestEngine::SetColumns(int columns) {
  engine_->settings.ScreenWidth = columns;
  engine_->settings.GraphicsMode = columns == 40;
  console_.SetColumns(columns);
}

void TestEngine::Load(const std::string& databaseText) {
  ParseDatabase("ADV01.DAT", databaseText, engine_->world);
  CopyHeaderToVariables(*engine_);
  // Reads the mode SetColumns left: after 40 columns the flag is set, after 80 it is not touched.
  if (engine_->settings.GraphicsMode) engine_->state().SetFlag(kPicturesFlag, kTrue);
}

std::string TestEngine::Output() {
  console_.Finish();
  return out_.str();
}

}  // namespace talework::test
