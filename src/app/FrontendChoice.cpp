/*
 * Picks a starting index in the registry's table, turns the option texts into front-end settings,
 * then walks the table from that index until an entry opens. Each entry is checked with
 * cannotStart before open is called, and the walk only moves forward, so entries before the
 * starting index are not tried.
 */
#include "app/FrontendChoice.h"

#include <filesystem>
#include <string>

#include "app/FrontendRegistry.h"
#include "host/DescriptorOutput.h"
#include "host/ProgramStart.h"

namespace talework {

std::unique_ptr<Frontend> ChooseFrontend(const Options& options) {
  const std::span<const FrontendEntry> entries = Frontends();
  std::size_t first = 0;
  // The search stops at the last entry even without a match, so first is always a valid index.
  if (!options.ui.empty()) {
    while (first + 1 < entries.size() && entries[first].name != options.ui) ++first;
  } else if (!StartedFromDesktop() && (!StandardInputIsTerminal() || !StandardOutputIsTerminal())) {
    first = entries.size() - 1;  // input from a file or a pipe: plain lines
  }
  FrontendSettings settings;
  settings.scaling = options.scale == "integer" ? WindowScaling::Integer : WindowScaling::Aspect;
  settings.view = options.view == "reading" ? ViewChoice::Reading : ViewChoice::Classic;
  settings.pictures = options.pictures == "pixels"   ? PicturesChoice::Pixels
                      : options.pictures == "blocks" ? PicturesChoice::Blocks
                                                     : PicturesChoice::Auto;
  // With an error code, current_path returns an empty path on failure instead of throwing.
  std::error_code ignored;
  settings.shotDirectory = std::filesystem::current_path(ignored).string();

  for (std::size_t i = first; i < entries.size(); ++i) {
    const FrontendEntry& entry = entries[i];
    const bool asked = i == first && !options.ui.empty();
    std::string reason = entry.cannotStart();
    if (reason.empty()) {
      // A failed open leaves its reason in the same string and falls through to the message below,
      // even for an entry that was not asked for; only a failed check can be silent.
      if (std::unique_ptr<Frontend> frontend = entry.open(settings, reason)) return frontend;
    } else if (!asked) {
      continue;
    }
    const char* next = i + 1 < entries.size() ? entries[i + 1].description : "nothing";
    WriteStandardErrorLine(std::string("talework: ") + entry.description + " cannot start (" + reason +
                           "); trying " + next);
  }
  // Not reached: plain lines always start.
  std::string unused;
  return entries.back().open(settings, unused);
}

}  // namespace talework
