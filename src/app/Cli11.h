#pragma once
// CLI11, the command-line parser: the one place the program includes it from.
//
// CLI11's headers include <iostream> for its own printing (App::exit, Timer), which the
// program never uses: it catches CLI11's errors and writes the messages itself, so nothing
// here writes to std::cout or std::cerr. Including <iostream> still builds the standard
// streams when the program starts (some 140 KB of resident memory); keeping them out would
// mean defining the library's include guard by hand, which is not worth its fragility.

#include <CLI/CLI.hpp>
