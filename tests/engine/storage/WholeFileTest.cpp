// Whole-file reads: every byte of a regular file, and what is not one refused without reading.
#include "engine/storage/WholeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

class WholeFileTest : public ::testing::Test {
protected:
    WholeFileTest() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
        std::filesystem::create_directories(root);
    }
    ~WholeFileTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (root / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // One folder per test and process: the tests run in parallel.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("whole-file-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                                  std::to_string(::getpid()));
};

TEST_F(WholeFileTest, ReadsEveryByteOfARegularFile) {
    // Past a stream buffer's size, and with zero bytes inside, as a picture has.
    std::string large(70000, 'x');
    large[10] = '\0';
    for (const std::string& bytes : {std::string(), std::string("a"), large}) {
        const std::string path = Write("file.bin", bytes);
        std::string text = "left from before";
        std::vector<std::uint8_t> data{9};
        int error = 0;
        EXPECT_EQ(ReadWholeFile(path, text, error), WholeFileRead::Read);
        EXPECT_EQ(text, bytes);
        EXPECT_EQ(ReadWholeFile(path, data, error), WholeFileRead::Read);
        EXPECT_EQ(data, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
}

TEST_F(WholeFileTest, RefusesWhatIsNoRegularFile) {
    const std::string pipe = (root / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string path;
        WholeFileRead expected;
        int error;
    };
    // A pipe without a writer would hold a blocking open forever.
    const std::vector<Case> cases{{root.string(), WholeFileRead::NotRegularFile, 0},
                                  {pipe, WholeFileRead::NotRegularFile, 0},
                                  {(root / "missing.bin").string(), WholeFileRead::OpenFailed, ENOENT},
                                  {Write("file.bin", "x") + "/below", WholeFileRead::OpenFailed, ENOTDIR}};
    for (const Case& c : cases) {
        std::string text = "left from before";
        int error = 0;
        EXPECT_EQ(ReadWholeFile(c.path, text, error), c.expected) << c.path;
        EXPECT_EQ(error, c.error) << c.path;
        EXPECT_TRUE(text.empty()) << c.path;
    }
}

}  // namespace
}  // namespace engine
