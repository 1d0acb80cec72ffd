// Stored preferences: typed access, persistence across a simulated restart and crash safety.
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("bubbles-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string file() const { return (folder_ / Engine::kPlayerPrefsFileName).string(); }
    void Boot(Engine& engine) const { engine.application().persistentDataPath = folder_.string(); }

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

}  // namespace
}  // namespace engine
