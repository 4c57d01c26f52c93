// What every fuzz target defines: one input in, nothing out. A target
// checks the promises of the code it drives and stops the process
// (`fuzz_check`) when one is broken, so that the input is kept.
#ifndef TARNWICK_FUZZ_FUZZ_TARGET_H_
#define TARNWICK_FUZZ_FUZZ_TARGET_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Ends the process with a message when `promise` does not hold.
#define fuzz_check(promise)                                                   \
  do {                                                                        \
    if (!(promise)) {                                                         \
      std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, \
                   #promise);                                                 \
      std::abort();                                                           \
    }                                                                         \
  } while (0)

#endif  // TARNWICK_FUZZ_FUZZ_TARGET_H_
