// libFuzzer's entry for one decoder, chosen at build time.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  J3_FUZZ_TARGET(data, size);
  return 0;
}
