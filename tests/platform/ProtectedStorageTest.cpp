// The protected-storage stand-in: values survive a restart through their own file, which never
// holds them as readable text; a damaged file is set aside, not written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/scene/Engine.h"
#include "platform/ProtectedStorage.h"

namespace protected_storage_test {

namespace fs = std::filesystem;

// Exercises the protected storage through real files in a temporary folder that belongs to one
// test of one process. A test writes through one store object, then opens another on the same path
// to see what really reached the disk. Where the bytes or the copies matter, Text reads the raw
// file past the store. SetUp makes the folder before a store is opened, and TearDown removes it
// with whatever the test left inside.
class ProtectedStorageTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override {
        // The error_code overload reports a failed removal instead of throwing, so cleanup cannot
        // turn a passing test into a failing one.
        std::error_code error;
        fs::remove_all(folder, error);
    }
    std::string Text(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    fs::path folder = fs::temp_directory_path() / ("protected-storage-" + std::to_string(::getpid()) + "-" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay declared after folder: members are initialised in order of declaration, and this
    // one is built from it.
    fs::path file = folder / platform::FileProtectedStorage::kFileName;
};

TEST_F(ProtectedStorageTest, ValuesSurviveARestartAndAreNotReadableInTheFile) {
    {
        // The inner scope destroys this store before the file is read, so the second store can
        // only know what is on disk.
        platform::FileProtectedStorage store(file.string());
        store.Set("user.secret", "very-secret-value");
        store.Set("other", "very-secret-value");
        store.Set("gone", "x");
        store.Delete("gone");
        store.Delete("never there");
    }
    const std::string text = Text(file);
    EXPECT_EQ(text.find("very-secret-value"), std::string::npos);
    EXPECT_EQ(text.find("user.secret"), std::string::npos);

    platform::FileProtectedStorage restarted(file.string());
    EXPECT_EQ(restarted.Get("user.secret"), "very-secret-value");
    EXPECT_EQ(restarted.Get("other"), "very-secret-value");
    EXPECT_EQ(restarted.Get("gone"), std::nullopt);
    EXPECT_EQ(restarted.Get("never there"), std::nullopt);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file was left";
}

// Each damaged file is kept beside the store, a later one never over an earlier copy.
TEST_F(ProtectedStorageTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The order of the cases matters: all share one folder, so each copy takes the next free
    // suffix.
    const struct {
        const char* damage;
        const char* keptAs;
    } cases[] = {{"not the header\n", ".corrupt"}, {"protected-storage 1\nzz 00\n", ".corrupt-2"}, {"protected-storage 1\n6b65 0g\n", ".corrupt-3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        // The temporary stream closes at the end of this statement, so the damage is on disk
        // before the store opens the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.damage;
        platform::FileProtectedStorage store(file.string());
        EXPECT_EQ(store.Get("key"), std::nullopt);
        EXPECT_EQ(Text(folder / (std::string(platform::FileProtectedStorage::kFileName) + c.keptAs)), c.damage);
        store.Set("key", "value");
        // The first store is still alive here, so Set must already have written the file, not left
        // that to a destructor.
        EXPECT_EQ(platform::FileProtectedStorage(file.string()).Get("key"), "value");
    }
    EXPECT_EQ(Text(folder / (std::string(platform::FileProtectedStorage::kFileName) + ".corrupt")), cases[0].damage);
}

TEST_F(ProtectedStorageTest, TheStoreBesideThePreferencesIsSharedWhileHeld) {
    engine::Engine eng;
    // The preferences file is placed in the test's folder so that the shared store's own file
    // lands at the path checked below.
    eng.SetPlayerPrefs(std::make_shared<engine::PlayerPrefsStore>((folder / "playerprefs.dat").string()));
    auto store = platform::ProtectedStorageBesidePrefs();
    store->Set("key", "value");
    EXPECT_EQ(platform::ProtectedStorageBesidePrefs(), store);
    EXPECT_TRUE(fs::exists(file));
    store.reset();
    EXPECT_EQ(platform::ProtectedStorageBesidePrefs()->Get("key"), "value") << "read again from its file";

    platform::InMemoryProtectedStorage memory;
    memory.Set("key", "value");
    EXPECT_EQ(memory.Get("key"), "value");
    memory.Delete("key");
    EXPECT_EQ(memory.Get("key"), std::nullopt);
}

}  // namespace protected_storage_test
