// One libFuzzer target; BUBBLES_FUZZ_CHECK names the check it runs. A finding aborts, so that
// libFuzzer keeps the input as a crash artifact.
#include "tests/fuzz/FuzzChecks.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Finding finding = fuzz::BUBBLES_FUZZ_CHECK(std::string_view(reinterpret_cast<const char*>(data), size));
    if (finding) {
        std::fprintf(stderr, "fuzz finding: %s\n", finding->c_str());
        std::abort();
    }
    return 0;
}
