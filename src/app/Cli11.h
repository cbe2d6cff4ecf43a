#pragma once
// CLI11, the command-line parser, without the start-up of the standard streams.
//
// CLI11's headers include <iostream> for its own printing (App::exit, Timer), which the
// program never uses: it catches CLI11's errors and writes the messages itself. But every
// file that includes <iostream> builds the eight standard streams on the C library's stdio
// when the program starts, which makes their code and stdio's resident in every run (an
// empty program measures some 140 KB more with it). So <iostream> is taken as included,
// with the declarations CLI11 refers to from it; the objects behind them exist in libstdc++
// but are never built, so nothing here may write to std::cout or std::cerr (nothing does).
// CLI11 still sets up the C++ locale itself (it trims option names with std::isspace and a
// locale).

#include <istream>
#include <ostream>

#define _GLIBCXX_IOSTREAM 1  // libstdc++'s guard of <iostream>

namespace std {  // NOLINT(cert-dcl58-cpp): the declarations <iostream> itself makes
extern istream cin;
extern ostream cout;
extern ostream cerr;
extern ostream clog;
}  // namespace std

#include <CLI/CLI.hpp>
