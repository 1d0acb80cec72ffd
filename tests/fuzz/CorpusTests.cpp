// Every input kept for the fuzz targets, run through the same checks: seeds, and each input that
// ever failed. Inputs under known-failing/ wait for a fix on another branch; they are reported and
// skipped, and moved into corpus/ once they pass.
#include "tests/fuzz/FuzzChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    Finding (*check)(std::string_view);
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.folder; }

constexpr Target kTargets[] = {
    {"json", CheckJson},
    {"level", CheckLevel},
    {"prefs", CheckPlayerPrefs},
    {"settings", CheckConfiguration},
};

std::vector<fs::path> Inputs(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryKeptInputHoldsEveryProperty) {
    const std::vector<fs::path> inputs = Inputs(fs::path(BUBBLES_FUZZ_DIR) / "corpus" / GetParam().folder);
    ASSERT_FALSE(inputs.empty()) << "no seed inputs for " << GetParam().folder;
    for (const fs::path& input : inputs) {
        const Finding finding = GetParam().check(Read(input));
        EXPECT_FALSE(finding) << input.filename().string() << ": " << *finding;
    }
}

TEST_P(FuzzCorpus, KnownFailingInputsAreReported) {
    const std::vector<fs::path> inputs = Inputs(fs::path(BUBBLES_FUZZ_DIR) / "known-failing" / GetParam().folder);
    if (inputs.empty()) return;
    std::string failing;
    std::string passing;
    for (const fs::path& input : inputs) {
        const Finding finding = GetParam().check(Read(input));
        (finding ? failing : passing) += "\n  " + input.filename().string() + (finding ? ": " + *finding : "");
    }
    std::string message = std::to_string(inputs.size()) + " known-failing input(s), not counted";
    if (!failing.empty()) message += "; still failing:" + failing;
    if (!passing.empty()) message += "\nnow passing, move them into corpus/:" + passing;
    GTEST_SKIP() << message;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace fuzz
