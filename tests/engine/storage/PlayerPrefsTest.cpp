// Stored preferences: typed access, persistence across a simulated restart and crash safety.
#include "engine/scene/Engine.h"
#include "tests/support/UniqueTestFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test_support::UniqueTestFolder("bubbles-prefs");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file() const { return (folder_ / Engine::kPlayerPrefsFileName).string(); }
    void Boot(Engine& engine) const { engine.application().persistentDataPath = folder_.string(); }
    std::string backup() const { return file() + ".bak"; }
    void SaveLevels(int level) const {
        PlayerPrefsStore store(file());
        store.SetInt("level", level);
        store.SetString("name", "Ada");
        ASSERT_TRUE(store.Save()) << store.lastError();
    }

    fs::path folder_;
};

TEST(PlayerPrefsMemory, TypedValuesAndDefaults) {
    PlayerPrefsStore store;
    store.SetInt("n", 7);
    store.SetFloat("f", 0.1f);
    store.SetString("s", "text");
    EXPECT_EQ(store.GetInt("n"), 7);
    EXPECT_EQ(store.GetFloat("f"), 0.1f);
    EXPECT_EQ(store.GetString("s"), "text");
    // A key read as another type gives the default.
    EXPECT_EQ(store.GetInt("s", -1), -1);
    EXPECT_EQ(store.GetString("n", "d"), "d");
    EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_TRUE(store.HasKey("n"));
    store.DeleteKey("n");
    EXPECT_FALSE(store.HasKey("n"));
    store.DeleteAll();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(store.Save());
}

TEST_F(PlayerPrefsFile, ValuesSurviveASimulatedRestart) {
    const std::string awkward = std::string("line\nbreak, END 00, ") + '\0' + "\xc3\xa9";
    {
        Engine engine;
        Boot(engine);
        PlayerPrefs::SetInt("coins", 1250);
        PlayerPrefs::SetFloat("volume", 0.7f);
        PlayerPrefs::SetString("name", awkward);
        PlayerPrefs::SetString("", "empty key");
        EXPECT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::SetInt("unsaved", 1);  // the run ends without a save
    }
    Engine restarted;
    Boot(restarted);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.7f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), awkward);
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

TEST_F(PlayerPrefsFile, QuitAndPauseSave) {
    {
        Engine engine;
        Boot(engine);
        PlayerPrefs::SetInt("paused", 1);
        engine.SetApplicationPause(true);
        engine.Step();
        PlayerPrefs::SetInt("quit", 2);
        Application::Quit();
        engine.Step();
    }
    PlayerPrefsStore reread(file());
    EXPECT_EQ(reread.GetInt("paused"), 1);
    EXPECT_EQ(reread.GetInt("quit"), 2);
}

TEST_F(PlayerPrefsFile, HalfWrittenNewFileLeavesLastSaveIntact) {
    {
        PlayerPrefsStore store(file());
        store.SetInt("level", 41);
        ASSERT_TRUE(store.Save());
    }
    // A crash while writing the next save: the new file was cut short and never renamed.
    std::string full = PlayerPrefsStore::Serialize({{"level", 42}, {"extra", std::string(100, 'x')}});
    std::ofstream(file() + ".tmp", std::ios::binary) << full.substr(0, full.size() / 2);

    PlayerPrefsStore store(file());
    EXPECT_EQ(store.GetInt("level"), 41);
    EXPECT_TRUE(store.lastError().empty());
    store.SetInt("level", 43);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PlayerPrefsStore(file()).GetInt("level"), 43);
}

TEST_F(PlayerPrefsFile, DamagedFileIsSetAsideAndReported) {
    std::string full = PlayerPrefsStore::Serialize({{"level", 42}});
    const std::string damaged[] = {full.substr(0, full.size() - 3), "garbage", full.substr(0, 20) + "X" + full.substr(21), ""};
    for (const auto& text : damaged) {
        fs::remove(file() + ".corrupt");
        fs::remove(file() + ".bak");  // no last good copy to fall back to
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
        Engine engine;
        Boot(engine);
        EXPECT_FALSE(PlayerPrefs::HasKey("level"));
        EXPECT_TRUE(engine.console().Contains("damaged"));
        EXPECT_TRUE(fs::exists(file() + ".corrupt"));
        // The damaged copy is not what the next save replaces.
        PlayerPrefs::SetInt("level", 1);
        EXPECT_TRUE(PlayerPrefs::Save());
        std::ifstream kept(file() + ".corrupt", std::ios::binary);
        std::string keptText((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptText, text);
    }
}

TEST_F(PlayerPrefsFile, SaveIntoUnwritableFolderFailsAndKeepsValues) {
    PlayerPrefsStore store((folder_ / "blocked" / "prefs.dat").string());
    std::ofstream(folder_ / "blocked") << "a file where the folder should be";
    store.SetInt("k", 5);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(store.GetInt("k"), 5);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Root reads and renames whatever the modes say, so under root the check runs in a child process
// that has given root up. The check returns what went wrong, or nothing.
void RunWithoutRoot(const std::function<std::string()>& check) {
    if (::geteuid() != 0) {
        std::string failure = check();
        EXPECT_EQ(failure, "");
        return;
    }
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
            std::string failure = check();
            std::fputs(failure.c_str(), stderr);
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

std::string Expect(bool condition, const std::string& what) { return condition ? std::string() : what + "\n"; }

TEST_F(PlayerPrefsFile, SaveWritesTheFileAndItsLastGoodCopyAndLeavesNoTemporaries) {
    SaveLevels(41);
    EXPECT_EQ(ReadAll(file()), ReadAll(backup()));
    EXPECT_EQ(ReadAll(file()), PlayerPrefsStore::Serialize({{"level", 41}, {"name", std::string("Ada")}}));
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
    EXPECT_FALSE(fs::exists(backup() + ".tmp"));
    PlayerPrefsStore reread(file());
    EXPECT_EQ(reread.loadedFrom(), file());
    EXPECT_EQ(reread.lastError(), "");
}

TEST_F(PlayerPrefsFile, ValuesSetAgainUnchangedLeaveNothingToWriteAndANegativeZeroIsAChange) {
    PlayerPrefsStore store(file());
    store.SetInt("level", 41);
    store.SetFloat("tilt", 0.0f);
    store.SetString("name", "Ada");
    ASSERT_TRUE(store.Save()) << store.lastError();
    // Gone from the disk: only a save that writes brings the files back.
    fs::remove(file());
    fs::remove(backup());
    store.SetInt("level", 41);
    store.SetFloat("tilt", 0.0f);
    store.SetString("name", "Ada");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file()));
    store.SetFloat("tilt", -0.0f);
    ASSERT_TRUE(store.Save()) << store.lastError();
    PlayerPrefsStore reread(file());
    EXPECT_TRUE(std::signbit(reread.GetFloat("tilt", 1.0f)));
    EXPECT_EQ(reread.GetInt("level"), 41);
    EXPECT_EQ(reread.GetString("name"), "Ada");
}

// Run on its own by the next test, under strace, in a process of its own that is told the file to save.
constexpr const char* kTracedFileVariable = "BUBBLES_TRACED_PREFS_FILE";

TEST_F(PlayerPrefsFile, DISABLED_SaveOnceForTheTrace) {
    const char* traced = std::getenv(kTracedFileVariable);
    PlayerPrefsStore store(traced ? std::string(traced) : file());
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());
}

// A power loss may persist a rename before the data it names, so each file must be synced before
// its rename and the folder after. Only the system calls show that, so the save runs under strace.
TEST_F(PlayerPrefsFile, SaveSyncsEachFileBeforeItsRenameAndTheFolderAfter) {
    if (std::system("strace -o /dev/null true >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace cannot trace here";
    const fs::path trace = folder_ / "trace.txt";
    // The traced process has a folder of its own; it saves into one of this test's.
    fs::create_directories(folder_ / "traced");
    const std::string dataFile = (folder_ / "traced" / Engine::kPlayerPrefsFileName).string();
    // The leak checker refuses to run under a tracer.
    const std::string command = std::string(kTracedFileVariable) + "=" + dataFile +
                                " ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" strace -o " + trace.string() +
                                " -e trace=openat,fsync,rename,renameat,renameat2 -e signal=none /proc/" +
                                std::to_string(::getpid()) + "/exe --gtest_also_run_disabled_tests" +
                                " --gtest_filter=PlayerPrefsFile.DISABLED_SaveOnceForTheTrace >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The trace as (call, path) pairs: the path a synced descriptor was opened with, a rename's source.
    std::map<std::string, std::string> openedAs;
    std::vector<std::pair<std::string, std::string>> calls;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto quoted = [&line](std::size_t from) {
            auto start = line.find('"', from);
            return start == std::string::npos ? std::string() : line.substr(start + 1, line.find('"', start + 1) - start - 1);
        };
        auto result = line.substr(line.rfind('=') + 1);
        if (line.starts_with("openat(")) {
            openedAs[std::to_string(std::atoi(result.c_str()))] = quoted(0);
        } else if (line.starts_with("fsync(")) {
            calls.emplace_back("fsync", openedAs[line.substr(6, line.find(')') - 6)]);
        } else if (line.starts_with("rename")) {
            calls.emplace_back("rename", quoted(0));
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"fsync", dataFile + ".bak.tmp"}, {"rename", dataFile + ".bak.tmp"},
        {"fsync", dataFile + ".tmp"},     {"rename", dataFile + ".tmp"},
        {"fsync", fs::path(dataFile).parent_path().string()},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(PlayerPrefsFile, DamagedFileFallsBackToTheLastGoodCopy) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"a byte flipped",
         [](const std::string& p) {
             std::string text = ReadAll(p);
             text[text.size() / 3] ^= 0x20;
             std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
         }},
        {"emptied", [](const std::string& p) { std::ofstream(p, std::ios::trunc); }},
        {"a folder in its place",
         [](const std::string& p) {
             fs::remove(p);
             fs::create_directories(p + "/inside");
         }},
        {"missing", [](const std::string& p) { fs::remove(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SaveLevels(42);
        c.damage(file());
        {
            Engine engine;
            Boot(engine);
            EXPECT_EQ(PlayerPrefs::GetInt("level"), 42);
            EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
            EXPECT_EQ(engine.prefs().loadedFrom(), backup());
            EXPECT_TRUE(engine.console().Contains("read the last good copy " + backup())) << engine.prefs().lastError();
            // The file comes back at the next save, even with nothing changed.
            EXPECT_TRUE(PlayerPrefs::Save());
        }
        PlayerPrefsStore reread(file());
        EXPECT_EQ(reread.loadedFrom(), file());
        EXPECT_EQ(reread.GetInt("level"), 42);
    }
}

TEST_F(PlayerPrefsFile, BothFilesDamagedAreBothSetAsideAndTheStoreStartsEmpty) {
    SaveLevels(7);
    const std::string damagedFile = "BUBBLES-PREFS 1\nnot the end";
    const std::string damagedCopy = "garbage";
    std::ofstream(file(), std::ios::binary | std::ios::trunc) << damagedFile;
    std::ofstream(backup(), std::ios::binary | std::ios::trunc) << damagedCopy;
    PlayerPrefsStore store(file());
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(store.loadedFrom(), "");
    EXPECT_NE(store.lastError().find("damaged too"), std::string::npos) << store.lastError();
    EXPECT_EQ(ReadAll(file() + ".corrupt"), damagedFile);
    EXPECT_EQ(ReadAll(backup() + ".corrupt"), damagedCopy);
    store.SetInt("level", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PlayerPrefsStore(file()).GetInt("level"), 1);
}

TEST_F(PlayerPrefsFile, EachSetAsideCopyKeepsANameOfItsOwn) {
    const std::string first = "first damaged file";
    const std::string second = "second damaged file";
    for (const std::string& text : {first, second}) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << text;
        PlayerPrefsStore store(file());
        store.SetInt("level", 1);
        ASSERT_TRUE(store.Save());
        fs::remove(backup());
    }
    EXPECT_EQ(ReadAll(file() + ".corrupt"), first);
    EXPECT_EQ(ReadAll(file() + ".corrupt-2"), second);

    std::ofstream(file(), std::ios::binary | std::ios::trunc) << "third";
    PlayerPrefsStore store(file());
    EXPECT_NE(store.lastError().find("kept as " + file() + ".corrupt-3"), std::string::npos) << store.lastError();
}

TEST_F(PlayerPrefsFile, UnreadableFileIsKeptAndNotSavedOver) {
    SaveLevels(42);
    const std::string saved = ReadAll(file());

    // No permission: the values come from the last good copy, and nothing is written over the file.
    fs::permissions(folder_, fs::perms::all);
    ::chmod(file().c_str(), 0);
    RunWithoutRoot([this] {
        PlayerPrefsStore store(file());
        std::string failures = Expect(store.lastError().find("cannot be read") != std::string::npos,
                                      "not reported as unreadable: " + store.lastError());
        failures += Expect(store.lastError().find("damaged") == std::string::npos, "called damaged: " + store.lastError());
        failures += Expect(store.loadedFrom() == backup(), "values not from the last good copy");
        failures += Expect(store.GetInt("level") == 42, "earlier value lost");
        store.SetInt("level", 43);
        failures += Expect(!store.Save(), "saved over an unreadable file");
        failures += Expect(store.lastError().find("Not saving") != std::string::npos, "refusal not reported");
        return failures;
    });
    ::chmod(file().c_str(), 0644);
    EXPECT_EQ(ReadAll(file()), saved);
    EXPECT_FALSE(fs::exists(file() + ".corrupt"));

    // An I/O error, with no last good copy: the store starts empty and still refuses to save.
    fs::remove(file());
    fs::remove(backup());
    fs::create_symlink("/proc/self/mem", file());  // reading its first page fails with EIO
    PlayerPrefsStore store(file());
    EXPECT_NE(store.lastError().find("cannot be read"), std::string::npos) << store.lastError();
    EXPECT_TRUE(store.keys().empty());
    store.SetInt("level", 1);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.saveBlocked().empty());
    EXPECT_TRUE(fs::is_symlink(file()));
    EXPECT_FALSE(fs::exists(backup()));
}

TEST_F(PlayerPrefsFile, ADamagedFileThatCannotBeSetAsideIsNotReportedAsKept) {
    const std::string damaged = "damaged, in a folder that refuses renames";
    std::ofstream(file(), std::ios::binary) << damaged;
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    RunWithoutRoot([this] {
        PlayerPrefsStore store(file());
        std::string failures = Expect(store.lastError().find("could not set them aside") != std::string::npos,
                                      "failed rename not reported: " + store.lastError());
        failures += Expect(store.lastError().find("kept as") == std::string::npos, "claims a copy: " + store.lastError());
        store.SetInt("level", 1);
        failures += Expect(!store.Save(), "saved over a damaged file it could not keep");
        return failures;
    });
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(ReadAll(file()), damaged);
    EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

// Written by the store's own thread: what was saved is on disk once flushed, the latest of several
// saves under way, and as another store reads it after a restart.
TEST_F(PlayerPrefsFile, ABackgroundWriterWritesTheLatestSaveByTheFlush) {
    {
        PlayerPrefsStore store(file());
        store.WriteInBackground();
        for (int level = 1; level <= 50; ++level) {
            store.SetInt("level", level);
            EXPECT_TRUE(store.Save()) << store.lastError();
        }
        EXPECT_FALSE(store.dirty()) << "handed to the writer";
        ASSERT_TRUE(store.Flush()) << store.lastError();
        EXPECT_EQ(PlayerPrefsStore(file()).GetInt("level"), 50);
        store.SetString("name", "Ada");
        EXPECT_TRUE(store.Save());
        // No flush: the store's end writes what is still pending.
    }
    PlayerPrefsStore restarted(file());
    EXPECT_EQ(restarted.GetInt("level"), 50);
    EXPECT_EQ(restarted.GetString("name"), "Ada");
    EXPECT_EQ(restarted.lastError(), "");
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

// The writer makes the text of the values as they were at the save, byte for byte as a save
// without it would: changes made before it gets to them wait for the next save.
TEST_F(PlayerPrefsFile, ABackgroundWriteHoldsTheValuesOfItsSave) {
    PlayerPrefsStore store(file());
    store.WriteInBackground();
    store.SetString("name", std::string(4096, 'a'));
    for (int round = 1; round <= 20; ++round) {
        store.SetInt("level", round);
        store.SetFloat("volume", 0.5f * round);
        ASSERT_TRUE(store.Save()) << store.lastError();
        store.SetInt("level", -round);
        store.DeleteKey("volume");
        ASSERT_TRUE(store.Flush()) << store.lastError();
        const std::map<std::string, PlayerPrefsStore::Value, std::less<>> saved{
            {"level", round}, {"name", std::string(4096, 'a')}, {"volume", 0.5f * round}};
        EXPECT_EQ(ReadAll(file()), PlayerPrefsStore::Serialize(saved)) << "round " << round;
        EXPECT_TRUE(store.dirty());
    }
}

// The writer keeps a copy of its own that follows the store: whatever was set, deleted, cleared
// or reloaded, a flushed file holds exactly the values of the last save. A few saves go unflushed
// so that changes also pile up while a write is under way.
TEST_F(PlayerPrefsFile, ABackgroundWriterFollowsEveryKindOfChange) {
    using Values = std::map<std::string, PlayerPrefsStore::Value, std::less<>>;
    SaveLevels(3);  // values read from the file before the writer starts
    PlayerPrefsStore store(file());
    store.SetInt("before", 1);  // a change made before the writer starts
    store.WriteInBackground();
    Values model{{"before", 1}, {"level", 3}, {"name", std::string("Ada")}};
    Values saved = model;
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) { return (seed = seed * 1103515245u + 12345u) / 65536u % n; };
    for (int step = 0; step < 400; ++step) {
        const std::string key = "k" + std::to_string(next(12));
        switch (next(20)) {
        case 0:
            store.DeleteAll();
            model.clear();
            break;
        case 1:
            ASSERT_TRUE(store.Flush()) << store.lastError();
            store.Reload();  // drops what was not saved
            model = saved;
            break;
        case 2: case 3: case 4:
            store.DeleteKey(key);
            model.erase(key);
            break;
        case 5: case 6: case 7: case 8:
            store.SetString(key, std::string(next(40), 'x'));
            model[key] = std::string(store.GetString(key));
            break;
        case 9: case 10: case 11:
            store.SetFloat(key, static_cast<float>(next(4)) * 0.25f);
            model[key] = store.GetFloat(key);
            break;
        case 12: case 13: case 14: case 15:
            store.SetInt(key, static_cast<int>(next(5)));
            model[key] = store.GetInt(key);
            break;
        default:
            ASSERT_TRUE(store.Save()) << store.lastError();
            saved = model;
            if (next(3) == 0) continue;  // leave it to the writer while changes go on
            ASSERT_TRUE(store.Flush()) << store.lastError();
            ASSERT_EQ(ReadAll(file()), PlayerPrefsStore::Serialize(saved)) << "step " << step;
        }
    }
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(ReadAll(file()), PlayerPrefsStore::Serialize(model));
}

// A failed background write is told by the flush and the next save, and leaves the values to be
// written again once the folder can take them.
TEST_F(PlayerPrefsFile, AFailedBackgroundWriteIsToldAndWrittenAgainLater) {
    const fs::path blocked = folder_ / "blocked";
    PlayerPrefsStore store((blocked / "prefs.dat").string());
    store.WriteInBackground();
    std::ofstream(blocked) << "a file where the folder should be";
    store.SetInt("k", 5);
    EXPECT_TRUE(store.Save()) << "nothing failed yet";
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(store.Save()) << "the failure is told by the next save";
    EXPECT_FALSE(store.Flush());
    fs::remove(blocked);
    store.Save();
    EXPECT_TRUE(store.Flush()) << store.lastError();
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(PlayerPrefsStore((blocked / "prefs.dat").string()).GetInt("k"), 5);
}

}  // namespace
}  // namespace engine
