// The peers' stored state: what a second process reads back, and what a broken file or a failed
// write leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "peers/StateFile.h"
#include "tests/support/UniqueTestFolder.h"

namespace {

namespace JSON = VantrelModules::JSON;

class StateFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void WriteRaw(const std::string& text) {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "state.json", std::ios::binary) << text;
    }

    const std::filesystem::path folder = test_support::UniqueTestFolder("peer-state-file");
};

TEST_F(StateFileTest, WrittenStateReadsBackAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(peers::WriteStateFile(folder.string(), "state.json",
                                      JSON::Hashtable::Make({{"counter", std::int64_t{7}}, {"name", "a"}})));
    const JSON::HashtablePtr state = peers::ReadStateFile(folder.string(), "state.json");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getInt64("counter"), 7);
    EXPECT_EQ(state->getString("name"), "a");
    EXPECT_FALSE(std::filesystem::exists(folder / "state.json.tmp"));
}

// A broken file reads as no state, but is kept: the peer's next write would otherwise replace it.
TEST_F(StateFileTest, MissingBrokenOrNonTableFilesReadAsNoStateAndBrokenOnesAreSetAside) {
    peers::TakeStateFileReports();
    EXPECT_FALSE(peers::ReadStateFile(folder.string(), "state.json"));
    EXPECT_TRUE(peers::TakeStateFileReports().empty()) << "a missing file is no damage";
    const struct {
        const char* text;
        const char* kept;
        const char* report;
    } cases[] = {{"{\"counter\": ", "state.json.corrupt", "state.json was damaged (not JSON); kept as state.json.corrupt; starting without it"},
                 {"[1, 2]", "state.json.corrupt-2", "state.json was damaged (not a table); kept as state.json.corrupt-2; starting without it"},
                 {"", "state.json.corrupt-3", "state.json was damaged (not JSON); kept as state.json.corrupt-3; starting without it"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteRaw(c.text);
        EXPECT_FALSE(peers::ReadStateFile(folder.string(), "state.json"));
        EXPECT_FALSE(std::filesystem::exists(folder / "state.json"));
        std::ifstream kept(folder / c.kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.text);
        EXPECT_EQ(peers::TakeStateFileReports(), std::vector<std::string>{c.report});
    }
}

TEST_F(StateFileTest, AFailedWriteKeepsTheLastState) {
    ASSERT_TRUE(peers::WriteStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{1}}})));
    // A folder where the temporary file goes makes the write fail.
    std::filesystem::create_directories(folder / "state.json.tmp");
    EXPECT_FALSE(peers::WriteStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{2}}})));
    const JSON::HashtablePtr state = peers::ReadStateFile(folder.string(), "state.json");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getInt64("counter"), 1);
}

// Saves go to the peers' writer thread: a read after them sees the latest, and a flush finds each
// on disk, whole, with nothing to tell.
TEST_F(StateFileTest, SavedStateIsWrittenOffTheCallerAndReadAsTheLatest) {
    for (std::int64_t counter = 1; counter <= 50; ++counter)
        peers::SaveStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", counter}}));
    const JSON::HashtablePtr read = peers::ReadStateFile(folder.string(), "state.json");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getInt64("counter"), 50);

    peers::SaveStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{51}}}));
    peers::SaveStateFile(folder.string(), "other.json", JSON::Hashtable::Make({{"name", "b"}}));
    EXPECT_TRUE(peers::FlushStateFiles().empty());
    std::ifstream in(folder / "state.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"counter\":51}");
    EXPECT_TRUE(std::filesystem::exists(folder / "other.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "state.json.tmp"));
}

// A stop (before a fork) leaves each save written; the next save starts the writer again, and a
// failure from before the stop is still told by the next flush.
TEST_F(StateFileTest, AStoppedWriterHasWrittenEverySaveAndTheNextSaveStartsItAgain) {
    std::filesystem::create_directories(folder / "broken.json.tmp");
    peers::SaveStateFile(folder.string(), "broken.json", JSON::Hashtable::Make({{"counter", std::int64_t{0}}}));
    peers::SaveStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{1}}}));
    peers::StopStateWriter();
    std::ifstream first(folder / "state.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "{\"counter\":1}");

    peers::StopStateWriter();  // nothing running: nothing to do
    peers::SaveStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{2}}}));
    const JSON::HashtablePtr read = peers::ReadStateFile(folder.string(), "state.json");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getInt64("counter"), 2);
    const std::vector<peers::StateFileFailure> failures = peers::FlushStateFiles();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, (folder / "broken.json").string());
}

// A save the writer cannot write keeps the last file, and the next flush names it once.
TEST_F(StateFileTest, AFailedSaveKeepsTheLastStateAndIsToldByTheNextFlushOnce) {
    ASSERT_TRUE(peers::WriteStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{1}}})));
    std::filesystem::create_directories(folder / "state.json.tmp");
    peers::SaveStateFile(folder.string(), "state.json", JSON::Hashtable::Make({{"counter", std::int64_t{2}}}));
    const std::vector<peers::StateFileFailure> failures = peers::FlushStateFiles();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].file, (folder / "state.json").string());
    EXPECT_FALSE(failures[0].reason.empty());
    EXPECT_TRUE(peers::FlushStateFiles().empty());
    const JSON::HashtablePtr state = peers::ReadStateFile(folder.string(), "state.json");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getInt64("counter"), 1);
}

// A damaged record is moved aside, not left for the next write to replace: the first damage keeps
// "<name>.corrupt", a later one "<name>.corrupt-2"; the report is one line naming the copy.
TEST_F(StateFileTest, ADamagedFileIsSetAsideBesideItselfAndToldInOneLine) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {{"{{{", "not JSON"}, {"[1,2,3]", "not a table"}, {"", "not JSON"}, {"{\"version\": 3", "not JSON"}};
    int n = 0;
    for (const auto& c : cases) {
        WriteRaw(c.text);
        std::string report;
        bool writable = false;
        EXPECT_FALSE(peers::ReadStateFileOrSetAside(folder.string(), "state.json", report, writable)) << c.text;
        EXPECT_TRUE(writable) << c.text;
        const std::string kept = "state.json.corrupt" + (++n == 1 ? std::string() : "-" + std::to_string(n));
        EXPECT_EQ(report, std::string("state.json was damaged (") + c.why + "); kept as " + kept + "; starting without it") << c.text;
        EXPECT_FALSE(std::filesystem::exists(folder / "state.json")) << c.text;
        std::ifstream in(folder / kept, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    }
}

TEST_F(StateFileTest, AGoodOrMissingFileIsReadWithoutReport) {
    std::string report = "stale";
    bool writable = false;
    EXPECT_FALSE(peers::ReadStateFileOrSetAside(folder.string(), "state.json", report, writable));
    EXPECT_EQ(report, "");
    EXPECT_TRUE(writable);
    WriteRaw("{\"version\": 4}");
    const JSON::HashtablePtr state = peers::ReadStateFileOrSetAside(folder.string(), "state.json", report, writable);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->getInt64("version"), 4);
    EXPECT_EQ(report, "");
    EXPECT_TRUE(std::filesystem::exists(folder / "state.json"));
}

}  // namespace
