#pragma once

#include <cstddef>
#include <cstdint>

// Entry points shared by the libFuzzer targets and the corpus replay that
// runs in the normal test suite. Each takes one input, runs it through the
// real code and aborts when an invariant breaks. fuzzSetUp runs once first.
void fuzzSetUp();
void fuzzUnpack(const uint8_t *data, size_t size);    // Zip::unziple
void fuzzLevelText(const uint8_t *data, size_t size); // loadText's decoding
void fuzzWordPackage(const uint8_t *data,
                     size_t size); // MakePackage: main text, NUL, learning text
