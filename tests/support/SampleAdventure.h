#pragma once
// The sample adventure that comes with talework (games/sample/ADV01.DAT), written with the
// rule assembler so that it stays readable. The committed database file is generated from
// it: a test compares the two, and rewrites the file when TALEWORK_WRITE_SAMPLE is set.

#include "support/DatabaseText.h"

namespace talework::test {

// The whole database of the sample adventure.
DatabaseText SampleAdventure();

}  // namespace talework::test
