// The programs the tests start keep their games in a data directory of the test process's
// own, never in the player's: a terminal or window test would otherwise find the game a
// run before it kept and be asked whether to go on with it.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace talework::test {
namespace {

class PrivateDataHome {
 public:
  PrivateDataHome() {
    std::string name = (std::filesystem::temp_directory_path() / "talework-data-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) return;
    path_ = name;
    ::setenv("XDG_DATA_HOME", name.c_str(), 1);
  }
  ~PrivateDataHome() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateDataHome(const PrivateDataHome&) = delete;
  PrivateDataHome& operator=(const PrivateDataHome&) = delete;

 private:
  std::filesystem::path path_;
};

const PrivateDataHome kDataHome;

}  // namespace
}  // namespace talework::test
