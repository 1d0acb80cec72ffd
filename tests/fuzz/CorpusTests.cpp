// Every input kept for the fuzz targets, run through the same checks: seeds, and each input that
// ever failed. Inputs under known-failing/ wait for their fix; they are reported and
// skipped, and moved into corpus/ once they pass.
#include "tests/fuzz/FuzzChecks.h"
#include "tests/fuzz/JsonGrammar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The folder name does double duty: it picks the subfolder under both corpus/ and known-failing/,
// and it becomes the suffix of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and no duplicates.
struct Target {
    const char* folder;
    Finding (*check)(std::string_view);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Target. Without it a failing test would print the parameter as raw bytes.
void PrintTo(const Target& target, std::ostream* out) { *out << target.folder; }

constexpr Target kTargets[] = {
    {"json", CheckJson},
    {"level", CheckLevel},
    {"prefs", CheckPlayerPrefs},
    {"settings", CheckConfiguration},
};

// A folder that does not exist gives an empty list instead of the exception directory_iterator
// would throw. Subfolders are not entered.
std::vector<fs::path> Inputs(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the messages in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // Inserting an empty file sets the stream's failbit, but str() still returns the empty string,
    // so an empty input reaches its check.
    text << in.rdbuf();
    return text.str();
}

class FuzzCorpus : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzCorpus, EveryKeptInputHoldsEveryProperty) {
    const std::vector<fs::path> inputs = Inputs(fs::path(BUBBLES_FUZZ_DIR) / "corpus" / GetParam().folder);
    // With no inputs the loop below would pass without checking anything, so an empty or misnamed
    // folder fails here.
    ASSERT_FALSE(inputs.empty()) << "no seed inputs for " << GetParam().folder;
    for (const fs::path& input : inputs) {
        const Finding finding = GetParam().check(Read(input));
        // EXPECT lets the loop go on to the remaining inputs after a failure. The message is built
        // only on failure, which is when the finding holds a value to dereference.
        EXPECT_FALSE(finding) << input.filename().string() << ": " << *finding;
    }
}

TEST_P(FuzzCorpus, KnownFailingInputsAreReported) {
    const std::vector<fs::path> inputs = Inputs(fs::path(BUBBLES_FUZZ_DIR) / "known-failing" / GetParam().folder);
    // Having nothing waiting is the normal state, so the test passes here rather than being shown
    // as skipped.
    if (inputs.empty()) return;
    std::string failing;
    std::string passing;
    for (const fs::path& input : inputs) {
        // A finding "x" for a.json adds a line "a.json: x" to the failing list; without a finding
        // the bare name goes to the passing list.
        const Finding finding = GetParam().check(Read(input));
        (finding ? failing : passing) += "\n  " + input.filename().string() + (finding ? ": " + *finding : "");
    }
    std::string message = std::to_string(inputs.size()) + " known-failing input(s), not counted";
    if (!failing.empty()) message += "; still failing:" + failing;
    if (!passing.empty()) message += "\nnow passing, move them into corpus/:" + passing;
    // GTEST_SKIP returns from the test, so the message has to be complete by now. Neither list
    // makes the test fail.
    GTEST_SKIP() << message;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.folder); });

// The oracle itself: what each dialect takes.
TEST(JsonGrammar, TheDialectsTakeJsonAndTheReadersLeniencies) {
    struct Row {
        std::string_view text;
        bool rfc;
        bool reader;
    };
    // Rows where the two columns differ are the reader's leniencies: extra commas and bytes that
    // are not valid UTF-8. The row with a NUL passes its length, 12, because a view made from the
    // bare literal would end at the NUL.
    const Row rows[] = {
        {R"({"a":[1,-2.5e+3,true,false,null,"x\u00e9\n"]})", true, true},
        {" 0 ", true, true},
        {"\"\xc3\xa9\xf0\x9f\x98\x80\"", true, true},
        {R"({"a":1,"a":2})", true, true},
        {"[1,,2,]", false, true},
        {"{,\"a\":1,}", false, true},
        {"\"\xff\"", false, true},
        {"\"\xed\xa0\x80\"", false, true},
        {"\"tab\tinside\"", false, false},
        {std::string_view("\"nul\0inside\"", 12), false, false},
        {"\"line\nfeed\"", false, false},
        {"\"unit\x1fseparator\"", false, false},
        {"\"del\x7f is no control character\"", true, true},
        {"[012]", false, false},
        {"[-01]", false, false},
        {"[1.]", false, false},
        {"[2.e3]", false, false},
        {"[-.123]", false, false},
        {"[1e]", false, false},
        {"[0, -0, 0.5, -0.0e-0, 10, 1E+2]", true, true},
        {"[1 2]", false, false},
        {"[3[4]]", false, false},
        {R"({1":2})", false, false},
        {R"("Assets\Data")", false, false},
        {"[1] x", false, false},
        {"\xef\xbb\xbf[1]", false, false},
        {"[--5]", false, false},
        {"[1e400]", false, false},
        {"[truex]", false, false},
        {"", false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RecogniseJson(row.text, JsonDialect::Rfc8259).accepted, row.rfc) << Printable(row.text);
        EXPECT_EQ(RecogniseJson(row.text, JsonDialect::StrictReader).accepted, row.reader) << Printable(row.text);
    }
    // The outer list is level 1, its two elements level 2, and the empty lists inside them level
    // 3. Depth is thus the deepest nesting, not the five brackets opened.
    EXPECT_EQ(RecogniseJson("[[[]],{\"a\":[]}]", JsonDialect::Rfc8259).depth, 3);
}

}  // namespace
}  // namespace fuzz
