#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A refused input must be told in exactly one printable line: stop the run on anything else,
// so the fuzzer keeps the input that caused it.
inline void RequireErrorLine(const std::string& error) {
    bool printable = !error.empty();
    for (unsigned char c : error) {
        printable = printable && c >= 0x20 && c != 0x7F;
    }
    if (!printable) {
        std::fprintf(stderr, "fuzz check failed: not a one-line printable error: \"%s\"\n",
                     error.c_str());
        std::abort();
    }
}
