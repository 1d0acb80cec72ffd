// Tests of the file-system facade, folders and file objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/prefs/FileDirectory.h"
#include "runtime/prefs/FileErrors.h"
#include "runtime/prefs/FileSystem.h"
#include "tests/support/UniqueTestFolder.h"

namespace fs = std::filesystem;
using namespace VantrelModules::RuntimeTools;

namespace {

// A fresh folder per test, removed afterwards.
class FileSystemTest : public ::testing::Test {
protected:
    // gtest runs this before each test body, so a test starts from an empty root and can expect
    // the exact contents of its folders.
    void SetUp() override {
        root = test_support::UniqueTestFolder("prefs-fs").string();
        // Clears what an earlier run that stopped before TearDown may have left; remove_all is no
        // error when the folder is missing.
        fs::remove_all(root);
        fs::create_directories(root);
        // Only the spelling is set here. The data folder itself appears when a test touches a file
        // below it.
        dataPath = (fs::path(root) / "data").string();
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Path(const std::string& relative) const { return (fs::path(root) / relative).string(); }
    // Makes the parent folders first, since an ofstream does not create them. The temporary stream
    // closes at the end of its statement, so the content is on disk when Touch returns.
    void Touch(const std::string& relative, const std::string& content = "x") const {
        fs::create_directories(fs::path(Path(relative)).parent_path());
        std::ofstream(Path(relative), std::ios::binary) << content;
    }

    std::string root;
    std::string dataPath;
    // The folders are handed over through a callback because this member is built before SetUp has
    // filled root and dataPath; strings copied at construction would still be empty.
    FileSystem files{[this] { return FileSystem::EngineFolders{root + "/persistent", dataPath}; }};
};

TEST_F(FileSystemTest, WritersCreateTheFolderChainAndReplaceTheFile) {
    const std::string path = Path("a/b/c/file.bin");
    // None of a, b or c exists yet, so the write itself has to make the whole chain.
    files.WriteAllBytes(path, {1, 2, 3});
    EXPECT_EQ(files.ReadAllBytes(path), (Bytes{1, 2, 3}));

    files.WriteAllText(path, "short");
    EXPECT_EQ(files.ReadAllText(path), "short");
    // No temporary sibling is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(Path("a/b/c")), fs::directory_iterator()), 1);
}

TEST_F(FileSystemTest, ReadAllTextDropsAByteOrderMark) {
    // The three escapes are the UTF-8 byte order mark. The last one ends at the h, which is not a
    // hex digit, so the text after it stays intact.
    Touch("bom.txt", "\xEF\xBB\xBFhello");
    EXPECT_EQ(files.ReadAllText(Path("bom.txt")), "hello");
    // The byte reader keeps the mark: 3 bytes of mark and 5 of text give 8.
    EXPECT_EQ(files.ReadAllBytes(Path("bom.txt")).size(), 8u);
}

// The throwing readers name the missing file through the exception type, while the NoThrow form
// turns a missing file and a missing folder alike into an empty optional.
TEST_F(FileSystemTest, MissingFilesRaiseOrGiveNothingAsEachReaderSays) {
    EXPECT_FALSE(files.ReadAllBytesNoThrow(Path("missing.bin")).has_value());
    EXPECT_FALSE(files.ReadAllBytesNoThrow(Path("no/such/folder/missing.bin")).has_value());
    EXPECT_THROW(files.ReadAllBytes(Path("missing.bin")), FileNotFoundError);
    EXPECT_THROW(files.ReadAllText(Path("missing.bin")), FileNotFoundError);
    EXPECT_THROW(files.OpenRead(Path("missing.bin")), FileNotFoundError);
    EXPECT_THROW(files.FileCreationTimeUtc(Path("missing.bin")), FileNotFoundError);

    // Deleting a file that is not there succeeds as long as its folder exists. With the folder
    // chain missing too, the same call raises, and the NoThrow form swallows that as well.
    EXPECT_NO_THROW(files.DeleteFile(Path("missing.bin")));
    EXPECT_THROW(files.DeleteFile(Path("no/such/missing.bin")), DirectoryNotFoundError);
    EXPECT_NO_THROW(files.DeleteFileNoThrow(Path("no/such/missing.bin")));
    EXPECT_THROW(files.DeleteDirectory(Path("no-such-folder"), true), DirectoryNotFoundError);
}

// A folder opens for reading on this platform, but is refused as a folder, not read as empty.
TEST_F(FileSystemTest, AFolderIsRefusedByTheReaders) {
    fs::create_directories(Path("a-folder"));
    EXPECT_THROW(files.ReadAllBytes(Path("a-folder")), AccessDeniedError);
    EXPECT_THROW(files.ReadAllText(Path("a-folder")), AccessDeniedError);
    EXPECT_FALSE(files.ReadAllBytesNoThrow(Path("a-folder")).has_value());
}

TEST_F(FileSystemTest, DeleteDirectoryRefusesAFullFolderUnlessRecursive) {
    // The file sits one level down, so the folder is not empty even though it holds no file
    // directly.
    Touch("full/inner/file.txt");
    EXPECT_THROW(files.DeleteDirectory(Path("full"), false), IOError);
    files.DeleteDirectory(Path("full"), true);
    EXPECT_FALSE(files.DirectoryExists(Path("full")));
}

// Compares whole vectors, so order counts as well as content: b.json is created before a.json, yet
// the results must come back sorted by name.
TEST_F(FileSystemTest, EnumerateFilesSpellsEntriesAsThePathModeSays) {
    Touch("data/levels/b.json");
    Touch("data/levels/a.json");
    Touch("data/levels/notes.txt");
    Touch("data/levels/deep/c.json");
    const std::string folder = dataPath + "/levels";

    // The three files under levels and the one in deep separate the effects: the pattern drops
    // notes.txt, the option decides about c.json, and the mode changes only the spelling. For
    // EnginePath the data folder's own path is replaced by Assets, so data/levels/a.json becomes
    // Assets/levels/a.json.
    struct Case {
        PathMode mode;
        SearchOption option;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {PathMode::NameOnly, SearchOption::TopDirectoryOnly, {"a.json", "b.json"}},
        {PathMode::FullPath, SearchOption::TopDirectoryOnly, {folder + "/a.json", folder + "/b.json"}},
        {PathMode::EnginePath, SearchOption::TopDirectoryOnly, {"Assets/levels/a.json", "Assets/levels/b.json"}},
        {PathMode::NameOnly, SearchOption::AllDirectories, {"a.json", "b.json", "c.json"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.EnumerateFiles(folder, "*.json", c.mode, c.option).ToVector(), c.expected)
            << "mode " << static_cast<int>(c.mode) << ", option " << static_cast<int>(c.option);
    }
    EXPECT_EQ(files.EnumerateDirectories(folder, "*", PathMode::NameOnly).ToVector(), std::vector<std::string>{"deep"});
    // The question mark stands for one character, so a.json and b.json match.
    EXPECT_EQ(files.EnumerateFiles(folder, "?.json", PathMode::NameOnly, SearchOption::TopDirectoryOnly).ToVector(),
              (std::vector<std::string>{"a.json", "b.json"}));
}

TEST_F(FileSystemTest, EnumerationsListWhenIteratedAndAgainOnEveryIteration) {
    // Made before the folder exists: listing only happens on iteration.
    FileNameSequence names = files.EnumerateFiles(Path("later"), "*", PathMode::NameOnly, SearchOption::TopDirectoryOnly);
    // Making the sequence above raised nothing; the missing folder is reported by begin(), where
    // the listing happens.
    EXPECT_THROW(names.begin(), DirectoryNotFoundError);

    Touch("later/one");
    // This begin() lists the folder as it is now, with one file in it. The same sequence object
    // lists afresh below and then finds both, so a caller that needs a stable list has to copy it.
    std::vector<std::string> first(names.begin(), names.end());
    Touch("later/two");
    std::vector<std::string> second(names.begin(), names.end());
    EXPECT_EQ(first, std::vector<std::string>{"one"});
    EXPECT_EQ(second, (std::vector<std::string>{"one", "two"}));
}

TEST_F(FileSystemTest, AnUnknownPathModeIsNotSupported) {
    try {
        // The cast makes a value that matches no path mode, which is how the fallback branch is
        // reached. The number must appear in the message.
        FileSystem::FormatPath("/x", static_cast<PathMode>(7), "");
        // FAIL records the failure and returns from the test; it throws nothing, so the handler
        // below cannot mistake it for the expected error.
        FAIL() << "expected an error";
    } catch (const NotSupportedError& error) {
        EXPECT_STREQ(error.what(), "PathMode 7 is not supported");
    }
}

// Takes one file through the modes in order, and each step relies on the content the previous one
// left. The braces around the writes destroy the stream, which flushes and closes it before the
// file is opened again.
TEST_F(FileSystemTest, FileStreamsFollowTheirOpenMode) {
    const std::string path = Path("stream.txt");
    EXPECT_THROW(files.CreateFileStream(path, FileMode::Open, FileAccess::Read, FileShare::Read, 4096), FileNotFoundError);
    { *files.CreateFileStream(path, FileMode::CreateNew, FileAccess::Write, FileShare::None, 4096) << "abc"; }
    // The file now exists, so CreateNew must refuse it; the abc written above has to survive for
    // the append that follows.
    EXPECT_THROW(files.CreateFileStream(path, FileMode::CreateNew, FileAccess::Write, FileShare::None, 4096), IOError);
    { *files.CreateFileStream(path, FileMode::Append, FileAccess::Write, FileShare::None, 4096) << "def"; }
    // Opening for writing overwrites in place without truncating.
    { *files.CreateFileStream(path, FileMode::Open, FileAccess::Write, FileShare::None, 4096) << "X"; }
    // Append made abcdef, and the plain open then replaced only the first byte with X. A
    // truncating open would have left X alone.
    EXPECT_EQ(files.ReadAllText(path), "Xbcdef");
    { *files.CreateFileStream(path, FileMode::Truncate, FileAccess::Write, FileShare::None, 4096) << "new"; }
    EXPECT_EQ(files.ReadAllText(path), "new");

    std::stringstream read;
    read << files.OpenRead(path)->rdbuf();
    EXPECT_EQ(read.str(), "new");
}

// A creation refuses a file that is there without touching it, for every access that writes; the
// refusal comes from the open itself, not from a check before it.
TEST_F(FileSystemTest, CreateNewMakesAFileOnlyWhereNoneIs) {
    // Covers both accesses that write, with a separate file for each, so the second round does not
    // trip over the file of the first.
    for (const FileAccess access : {FileAccess::Write, FileAccess::ReadWrite}) {
        SCOPED_TRACE(static_cast<int>(access));
        const std::string path = Path("new-" + std::to_string(static_cast<int>(access)) + ".txt");
        {
            // The stream lives in its own block so that it is closed before the file is read back
            // and opened again.
            auto stream = files.CreateFileStream(path, FileMode::CreateNew, access, FileShare::None, 4096);
            *stream << "kept";
            // Flushing first pushes the buffered text to the file, so a failed write shows in the
            // stream state tested next.
            stream->flush();
            EXPECT_TRUE(*stream);
        }
        EXPECT_EQ(files.ReadAllText(path), "kept");
        try {
            files.CreateFileStream(path, FileMode::CreateNew, access, FileShare::None, 4096);
            // ADD_FAILURE does not leave the test, so the check after the handler still tells
            // whether the existing content was harmed.
            ADD_FAILURE() << "an existing file was opened";
        } catch (const IOError& error) {
            EXPECT_EQ(std::string(error.what()), "The file '" + path + "' already exists");
        }
        EXPECT_EQ(files.ReadAllText(path), "kept");
    }
    // Read access with CreateNew is refused on an existing file too, again without changing it.
    Touch("read-only.txt", "kept");
    EXPECT_THROW(files.CreateFileStream(Path("read-only.txt"), FileMode::CreateNew, FileAccess::Read, FileShare::None, 4096), IOError);
    EXPECT_EQ(files.ReadAllText(Path("read-only.txt")), "kept");

    // CreateNew does not build missing folders, unlike WriteAllBytes, and reports the missing
    // chain as a missing file, not as a missing directory.
    EXPECT_THROW(files.CreateFileStream(Path("no/such/new.txt"), FileMode::CreateNew, FileAccess::Write, FileShare::None, 4096),
                 FileNotFoundError);
    // A plain open never creates, whatever the access.
    for (const FileAccess access : {FileAccess::Read, FileAccess::Write, FileAccess::ReadWrite}) {
        EXPECT_THROW(files.CreateFileStream(Path("absent.txt"), FileMode::Open, access, FileShare::None, 4096), FileNotFoundError);
        EXPECT_FALSE(fs::exists(Path("absent.txt")));
    }
}

// Delete removes a file and nothing else: a folder at the path stays (empty or not) and is
// reported, a missing file is no error, a missing or broken folder chain above it is.
TEST_F(FileSystemTest, DeleteFileRemovesOnlyAFile) {
    Touch("doomed.txt");
    files.DeleteFile(Path("doomed.txt"));
    EXPECT_FALSE(fs::exists(Path("doomed.txt")));
    // The second delete finds the folder but no file, which counts as done.
    EXPECT_NO_THROW(files.DeleteFile(Path("doomed.txt")));

    fs::create_directories(Path("empty-folder"));
    Touch("full-folder/inner.txt");
    // The empty folder matters: a plain remove call would take it away as readily as a file, so
    // the refusal has to depend on what the path is and not on whether it is full.
    for (const char* folder : {"empty-folder", "full-folder"}) {
        SCOPED_TRACE(folder);
        EXPECT_THROW(files.DeleteFile(Path(folder)), AccessDeniedError);
        EXPECT_NO_THROW(files.DeleteFileNoThrow(Path(folder)));
        EXPECT_TRUE(fs::is_directory(Path(folder)));
    }

    Touch("plain.txt");
    // Here a regular file stands where a folder is needed. That is reported like a missing folder,
    // and the file in the way stays.
    EXPECT_THROW(files.DeleteFile(Path("plain.txt/inside.txt")), DirectoryNotFoundError);
    EXPECT_THROW(files.DeleteFile(Path("no/such/missing.bin")), DirectoryNotFoundError);
    EXPECT_TRUE(fs::exists(Path("plain.txt")));
}

TEST_F(FileSystemTest, ResizeFileCutsOrLengthensInPlaceAndNeedsTheFile) {
    Touch("sized.bin", "abcdef");
    // Opened before the resize on purpose: had ResizeFile put a new file in place of the old one,
    // this stream would go on writing to the old one and Z would never show up below.
    auto stream = files.CreateFileStream(Path("sized.bin"), FileMode::Open, FileAccess::Write, FileShare::None, 4096);
    files.ResizeFile(Path("sized.bin"), 2);
    EXPECT_EQ(files.ReadAllText(Path("sized.bin")), "ab");
    // A stream open on it goes on writing where it is put.
    stream->seekp(2);
    *stream << "Z" << std::flush;
    EXPECT_EQ(files.ReadAllText(Path("sized.bin")), "abZ");
    files.ResizeFile(Path("sized.bin"), 5);
    // Growing from 3 to 5 bytes fills the gap with zeros. The explicit length is needed because a
    // string built from the literal alone would end at the first zero.
    EXPECT_EQ(files.ReadAllText(Path("sized.bin")), std::string("abZ\0\0", 5));

    // Resizing never creates the file, and a negative size or a folder is refused with an IOError.
    EXPECT_THROW(files.ResizeFile(Path("missing.bin"), 0), FileNotFoundError);
    EXPECT_FALSE(fs::exists(Path("missing.bin")));
    EXPECT_THROW(files.ResizeFile(Path("sized.bin"), -1), IOError);
    fs::create_directories(Path("a-folder"));
    EXPECT_THROW(files.ResizeFile(Path("a-folder"), 0), IOError);
}

TEST_F(FileSystemTest, FileTimesComeBackInTheirKinds) {
    Touch("timed.txt");
    const auto created = files.FileCreationTimeUtc(Path("timed.txt"));
    EXPECT_EQ(created.Kind(), runtime::util::DateTimeKind::Utc);
    // A loose lower bound, enough to tell a real time from a default or wrongly converted one
    // without depending on the clock.
    EXPECT_GT(created.Year(), 2000);
    EXPECT_EQ(files.GetLastWriteTime(Path("timed.txt")).Kind(), runtime::util::DateTimeKind::Local);
    // The folder was never created; the path is passed on from the callback as it is.
    EXPECT_EQ(files.PersistentDataPath(), root + "/persistent");
}

TEST_F(FileSystemTest, FolderObjectsNeedAPath) {
    try {
        FileDirectory::Create("");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "path cannot be null or empty");
    }
}

TEST_F(FileSystemTest, FolderObjectsReachTheirFilesAndSubFolders) {
    auto folder = FileDirectory::Create(Path("box"));
    folder->Ensure();
    // Getting a sub-folder or file object touches nothing on disk, which is why the file does not
    // exist yet. The write below makes inner as well as the file.
    auto file = folder->GetSubDirectory("inner")->GetFile("a.bin");
    EXPECT_FALSE(file->Exists());
    file->WriteAllBytes({7});
    EXPECT_TRUE(file->Exists());
    EXPECT_EQ(file->Directory()->Path(), Path("box/inner"));

    // Rename returns a new object for the new name. The old object keeps its path and so reports
    // that its file is gone.
    auto renamed = file->Rename("b.bin");
    EXPECT_EQ(renamed->Name(), "b.bin");
    EXPECT_FALSE(file->Exists());
    EXPECT_EQ(renamed->ReadAllBytes(), Bytes{7});

    folder->GetFile("top.txt")->WriteAllBytes({1});
    folder->GetFile("top.json")->WriteAllBytes({2});
    std::vector<std::string> names;
    // The .txt file is made first, but the names are expected in sorted order. The pattern is
    // matched against files directly in box, not b.bin in inner.
    for (const auto& each : folder->IterateFiles("top.*")) names.push_back(each->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"top.json", "top.txt"}));

    renamed->Delete();
    EXPECT_FALSE(renamed->Exists());
    folder->Delete();
    EXPECT_FALSE(fs::exists(Path("box")));
    EXPECT_NO_THROW(folder->Delete());  // already gone
}

TEST_F(FileSystemTest, FolderDeleteRetriesOnceAfterAnIoError) {
    Touch("busy/sub/file.txt");
    auto folder = FileDirectory::Create(Path("busy"));

    // The post-decrement makes just the first call fail: it sees 1 and throws, later calls see 0
    // and below and go through.
    int failuresLeft = 1;
    std::vector<std::string> removed;
    // Replaces the real removal, so the test decides when it fails and records which paths were
    // removed and in what order.
    folder->SetRemoverForTests([&](const std::string& path) {
        if (failuresLeft-- > 0) throw IOError("busy");
        removed.push_back(path);
        fs::remove_all(path);
    });
    folder->Delete();
    // Sub-folder first (after its one retry), then the folder itself.
    EXPECT_EQ(removed, (std::vector<std::string>{Path("busy/sub"), Path("busy")}));
    EXPECT_FALSE(fs::exists(Path("busy")));

    Touch("locked/file.txt");
    auto locked = FileDirectory::Create(Path("locked"));
    int attempts = 0;
    // This remover never succeeds. With no sub-folder in locked, the two attempts are the first
    // try and its single retry, after which the error reaches the caller.
    locked->SetRemoverForTests([&](const std::string&) {
        ++attempts;
        throw AccessDeniedError("locked");
    });
    EXPECT_THROW(locked->Delete(), AccessDeniedError);
    EXPECT_EQ(attempts, 2);
}

}  // namespace
