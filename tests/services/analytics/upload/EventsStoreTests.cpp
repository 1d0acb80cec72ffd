// The pool files: where they live and how they are named, what an add writes, when a new pool
// starts, the cap on pools, locks, chunked reads, the newest pool's open file and text in memory,
// and the repair of a pool cut short by a kill.
#include "services/analytics/upload/EventsStore.h"
#include "services/analytics/upload/EventsUploader.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include <gtest/gtest.h>

#include <exception>
#include <regex>
#include <stdexcept>

namespace A = VantrelModules::Analytics;
namespace fs = std::filesystem;
using namespace upload_test;

namespace {

const std::string kRecordA = R"({"eventName":"a","n":1})";
const std::string kRecordB = R"({"eventName":"b","text":"},{\"x\":[1,2],"})";

class EventsStoreTest : public ::testing::Test {
protected:
    EventsStoreTest() {
        clock->ticks = runtime::util::DateTime(2024, 3, 31, 12, 0, 0, runtime::util::DateTimeKind::Utc).Ticks();
    }
    std::unique_ptr<A::EventsStore> Open(int maxPools = 1000) {
        return std::make_unique<A::EventsStore>(fileSystem, clock, A::EventsUploader::DirectoryOf("production"), maxPools);
    }
    fs::path Folder() const { return folder.path / "VantrelAnalytics" / "production" / "PersistedEvents"; }
    std::vector<std::string> PoolFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(Folder())) return names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            if (entry.path().extension() == ".rawevents") names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void Tick() { clock->ticks += 10'000'000; }

    TempFolder folder;
    std::shared_ptr<RT::FileSystem> fileSystem = FileSystemOver(folder.path);
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
};

// Counts the files opened through the facade.
class CountingFileSystem final : public RT::FileSystem {
public:
    explicit CountingFileSystem(const fs::path& root) : RT::FileSystem([folder = root.string()] { return EngineFolders{folder, folder}; }) {}
    std::unique_ptr<std::istream> OpenRead(const std::string& path) override {
        ++reads;
        return RT::FileSystem::OpenRead(path);
    }
    std::unique_ptr<std::iostream> CreateFileStream(const std::string& path, RT::FileMode mode, RT::FileAccess access, RT::FileShare share,
                                                    int bufferSize) override {
        ++writes;
        return RT::FileSystem::CreateFileStream(path, mode, access, share, bufferSize);
    }
    int reads = 0;
    int writes = 0;
};

// Resizes and deletes fail like a read-only disk while their flags are set.
class StuckFileSystem final : public RT::FileSystem {
public:
    explicit StuckFileSystem(const fs::path& root) : RT::FileSystem([folder = root.string()] { return EngineFolders{folder, folder}; }) {}
    void ResizeFile(const std::string& path, std::int64_t length) override {
        if (failResizes) throw RT::AccessDeniedError("read-only: " + path);
        RT::FileSystem::ResizeFile(path, length);
    }
    void DeleteFile(const std::string& path) override {
        if (failDeletes) throw RT::AccessDeniedError("read-only: " + path);
        RT::FileSystem::DeleteFile(path);
    }
    bool failResizes = true;
    bool failDeletes = false;
};

// What a read of the pool gives, and in how many steps.
std::pair<std::string, int> ReadPool(const std::shared_ptr<A::EventsPool>& pool) {
    auto result = std::make_shared<A::EventsReadResult>();
    Fibers::Fiber fiber(A::EventsPool::ReadTextAsync(pool, result), Fibers::FiberBucket::Manual);
    int steps = 1;
    while (fiber.Step()) ++steps;
    return {result->Data, steps};
}

}  // namespace

TEST_F(EventsStoreTest, TheNewestPoolIsWrittenThroughOneOpenFileAndReadFromMemoryOlderOnesFromTheirFiles) {
    auto counting = std::make_shared<CountingFileSystem>(folder.path);
    A::EventsStore store(counting, clock, A::EventsUploader::DirectoryOf("production"));
    store.AddEvent(kRecordA);
    store.AddEvent(kRecordB);
    EXPECT_EQ(counting->writes, 1);  // the pool's creation; the adds reuse its file
    const auto first = store.Pools().back();
    EXPECT_EQ(ReadFile(first->FilePath()), kRecordA + "," + kRecordB + ",");  // on disk at once
    EXPECT_EQ(ReadPool(first), std::make_pair(kRecordA + "," + kRecordB + ",", 1));
    EXPECT_EQ(counting->reads, 0);

    // Locked for an upload: the next record starts a pool, and the first lets its file and text go.
    first->IsLocked = true;
    store.AddEvent(kRecordA);
    EXPECT_EQ(counting->writes, 2);
    EXPECT_EQ(ReadPool(first).first, kRecordA + "," + kRecordB + ",");
    EXPECT_EQ(counting->reads, 1);
    // Unlocked and the newest again (the second pool gone): its next adds open it once more.
    store.UnlockPool(first);
    store.RemovePool(store.Pools().back());
    store.AddEvent(kRecordB);
    store.AddEvent(kRecordB);
    EXPECT_EQ(counting->writes, 3);
    EXPECT_EQ(ReadFile(first->FilePath()), kRecordA + "," + kRecordB + "," + kRecordB + "," + kRecordB + ",");
    EXPECT_EQ(ReadPool(first).first, ReadFile(first->FilePath()));
}

TEST_F(EventsStoreTest, AMissingFolderIsCreatedAndTheFirstAddCreatesAPoolNamedByItsUtcFileTime) {
    auto store = Open();
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(store->Pools().empty());
    EXPECT_EQ(store->GetPersistentPath(), folder.path.string() + "/VantrelAnalytics/production/PersistedEvents/");

    store->AddEvent(kRecordA);
    ASSERT_EQ(PoolFiles().size(), 1u);
    EXPECT_TRUE(std::regex_match(PoolFiles()[0], std::regex(R"(\d{18}\.rawevents)"))) << PoolFiles()[0];
    // 2024-03-31 12:00:00 UTC as 100-ns intervals since 1601.
    EXPECT_EQ(PoolFiles()[0], "133563600000000000.rawevents");
    EXPECT_EQ(store->Pools()[0]->CreationTime().Ticks(), clock->ticks);
}

TEST_F(EventsStoreTest, TwoAddsLeaveEachRecordFollowedByACommaAndReadBackAsAList) {
    auto store = Open();
    store->AddEvent(kRecordA);
    store->AddEvent(kRecordB);
    const std::string text = ReadFile(Folder() / PoolFiles()[0]);
    EXPECT_EQ(text, kRecordA + "," + kRecordB + ",");
    EXPECT_EQ(A::EventsStore::ConvertToJsonList(text), "[" + kRecordA + "," + kRecordB + "]");
}

TEST(EventsStoreList, OnlyCompleteRecordsFormTheList) {
    struct Case {
        std::string text;
        std::string list;
    };
    const Case cases[] = {
        {"", "[]"},
        {"{\"a\":1},", "[{\"a\":1}]"},
        {"{\"a\":1},{\"b\":2},{\"x\":", "[{\"a\":1},{\"b\":2}]"},  // a record cut by a kill
        {"{\"x\":", "[]"},
        {"{\"a\":1},{\"b\":2}", "[{\"a\":1}]"},  // the last record has no comma yet
        {"{\"s\":\"},{\\\"\"},", "[{\"s\":\"},{\\\"\"}]"},  // braces, commas and escapes inside a text
        {"{\"a\":[1,{\"b\":2}]},{\"c\":", "[{\"a\":[1,{\"b\":2}]}]"},
        {",", "[]"},
        // A quote closes a text when an even number of backslashes runs up to it.
        {R"({"s":"a\\"},)", R"([{"s":"a\\"}])"},
        {R"({"s":"a\\\"},{"},)", R"([{"s":"a\\\"},{"}])"},
        {R"({"s":"\\\\"},{"t":"\""},)", R"([{"s":"\\\\"},{"t":"\""}])"},
        {R"({"a":1},{"s":"cut\)", R"([{"a":1}])"},
        {R"({"a":1},{"s":"\\")", R"([{"a":1}])"},
        {R"([1,"]",{"k":"}"}],{"a":1},)", R"([[1,"]",{"k":"}"}],{"a":1}])"},
        {"1,\"x\",2", "[1,\"x\"]"},
    };
    for (const Case& c : cases) EXPECT_EQ(A::EventsStore::ConvertToJsonList(c.text), c.list) << c.text;
}

TEST_F(EventsStoreTest, APoolAboveSixteenThousandBytesTakesNoFurtherRecord) {
    auto store = Open();
    // 15999 bytes of record and its comma: exactly 16000 bytes still take the next record.
    const std::string big = "{\"p\":\"" + std::string(15999 - 8, 'x') + "\"}";
    store->AddEvent(big);
    ASSERT_EQ(store->Pools().back()->Size(), 16000);
    store->AddEvent("{}");
    ASSERT_EQ(store->Pools().size(), 1u);
    EXPECT_EQ(store->Pools().back()->Size(), 16003);

    Tick();
    store->AddEvent("{}");
    ASSERT_EQ(store->Pools().size(), 2u);
    EXPECT_EQ(ReadFile(Folder() / PoolFiles()[1]), "{},");
}

TEST_F(EventsStoreTest, APoolOfExactly16001BytesSendsTheNextAddToANewPool) {
    WriteFile(Folder() / "133563168000000000.rawevents", "{\"p\":\"" + std::string(16001 - 9, 'x') + "\"},");
    auto store = Open();
    ASSERT_EQ(store->Pools().back()->Size(), 16001);
    store->AddEvent(kRecordA);
    ASSERT_EQ(PoolFiles().size(), 2u);
    EXPECT_EQ(ReadFile(Folder() / PoolFiles()[1]), kRecordA + ",");
}

TEST_F(EventsStoreTest, ThePoolThatPassesTheCapDeletesTheOldestEvenWhenLocked) {
    for (int i = 0; i < 1000; ++i) WriteFile(Folder() / (std::to_string(133563168000000000LL + i) + ".rawevents"), "{},");
    auto store = Open();
    ASSERT_EQ(store->Pools().size(), 1000u);
    const auto oldest = store->LockNextReadableEventsPool();
    EXPECT_EQ(oldest->Filename(), "133563168000000000.rawevents");
    store->Pools().back()->IsLocked = true;  // the newest locked too: the add needs the 1001st pool

    store->AddEvent(kRecordA);
    EXPECT_EQ(store->Pools().size(), 1000u);
    EXPECT_FALSE(fs::exists(Folder() / "133563168000000000.rawevents"));
    EXPECT_EQ(store->Pools().front()->Filename(), "133563168000000001.rawevents");
    EXPECT_EQ(ReadFile(store->Pools().back()->FilePath()), kRecordA + ",");
}

TEST_F(EventsStoreTest, ALockedNewestPoolIsNeverAppendedTo) {
    auto store = Open();
    store->AddEvent(kRecordA);
    const auto locked = store->LockNextReadableEventsPool();
    EXPECT_EQ(store->CurrentPool(), nullptr);
    store->AddEvent(kRecordB);  // the clock stands still: the new pool still gets a name of its own
    ASSERT_EQ(store->Pools().size(), 2u);
    EXPECT_EQ(ReadFile(locked->FilePath()), kRecordA + ",");
    EXPECT_EQ(ReadFile(store->Pools().back()->FilePath()), kRecordB + ",");
    EXPECT_LT(store->Pools().front()->CreationTime(), store->Pools().back()->CreationTime());

    EXPECT_EQ(store->LockNextReadableEventsPool(), store->Pools().back());
    EXPECT_EQ(store->LockNextReadableEventsPool(), nullptr);
    store->UnlockPool(locked);
    EXPECT_EQ(store->LockNextReadableEventsPool(), locked);
}

TEST_F(EventsStoreTest, ANewPoolSkipsANameAFileItDoesNotKnowAlreadyHas) {
    auto store = Open();
    WriteFile(Folder() / "133563600000000000.rawevents", "{\"stray\":1},");  // the name the first pool would take
    store->AddEvent(kRecordA);
    ASSERT_EQ(store->Pools().size(), 1u);
    EXPECT_EQ(store->Pools()[0]->Filename(), "133563600000000001.rawevents");
    EXPECT_EQ(ReadFile(Folder() / "133563600000000000.rawevents"), "{\"stray\":1},");
    EXPECT_EQ(ReadFile(store->Pools()[0]->FilePath()), kRecordA + ",");
}

TEST_F(EventsStoreTest, APoolFileThatCannotBeCreatedFailsTheAddAsAStorageFailure) {
    auto store = Open();
    fs::remove_all(Folder());  // no stray file: the creation's own error, not a name to skip
    std::exception_ptr failure;
    try {
        store->AddEvent(kRecordA);
    } catch (...) {
        failure = std::current_exception();
    }
    EXPECT_TRUE(A::EventsStore::IsStorageException(failure));
    EXPECT_TRUE(store->Pools().empty());
}

TEST_F(EventsStoreTest, LoadingSortsByNameTimeIgnoresOtherFilesAndDropsEmptyPoolsAndLocks) {
    WriteFile(Folder() / "133563168000000002.rawevents", "{\"n\":2},");
    WriteFile(Folder() / "133563168000000001.rawevents", "{\"n\":1},");
    WriteFile(Folder() / "not-a-time.rawevents", "{\"n\":0},");
    WriteFile(Folder() / "133563168000000003.rawevents", "");
    WriteFile(Folder() / "notes.txt", "{},");
    auto store = Open();
    std::vector<std::string> names;
    for (const auto& pool : store->Pools()) names.push_back(pool->Filename());
    EXPECT_EQ(names, (std::vector<std::string>{"not-a-time.rawevents", "133563168000000001.rawevents", "133563168000000002.rawevents"}));
    EXPECT_EQ(store->Pools()[0]->CreationTime().Ticks(), A::EventsStore::kFileTimeEpochTicks);
    EXPECT_FALSE(fs::exists(Folder() / "133563168000000003.rawevents"));
    EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
    for (const auto& pool : store->Pools()) EXPECT_FALSE(pool->IsLocked);
}

TEST_F(EventsStoreTest, ReadingA2500BytePoolTakesThreeChunksAndEndsOnTheFourthStep) {
    const std::string text = "{\"p\":\"" + std::string(2491, 'x') + "\"},";
    ASSERT_EQ(text.size(), 2500u);
    WriteFile(Folder() / "133563168000000000.rawevents", text);
    RT::FileSystem& facade = *fileSystem;
    A::PoolChunkReader reader(facade, (Folder() / "133563168000000000.rawevents").string());
    std::vector<std::size_t> chunks;
    while (reader.ReadChunk()) chunks.push_back(reader.LastChunkSize());
    EXPECT_EQ(chunks, (std::vector<std::size_t>{1024, 1024, 452}));

    auto store = Open();
    ASSERT_EQ(store->Pools().size(), 1u);
    auto result = std::make_shared<A::EventsReadResult>();
    Fibers::Fiber fiber(A::EventsPool::ReadTextAsync(store->Pools()[0], result), Fibers::FiberBucket::Manual);
    int steps = 0;
    while (fiber.Step()) {
        ++steps;
        EXPECT_TRUE(result->Data.empty());
    }
    EXPECT_EQ(steps + 1, 4);
    EXPECT_EQ(result->Data, text);
}

TEST_F(EventsStoreTest, ATornTailIsCutBackToTheLastCompleteRecordBeforeTheNextAdd) {
    WriteFile(Folder() / "133563168000000000.rawevents", kRecordA + "," + kRecordB + ",{\"x\":");
    auto store = Open();
    EXPECT_EQ(ReadFile(Folder() / "133563168000000000.rawevents"), kRecordA + "," + kRecordB + ",");
    store->AddEvent("{\"c\":3}");
    EXPECT_EQ(ReadFile(Folder() / "133563168000000000.rawevents"), kRecordA + "," + kRecordB + ",{\"c\":3},");
    EXPECT_EQ(PoolFiles().size(), 1u);  // no temporary left behind as a pool
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(EventsStoreTest, APoolThatIsOnlyATornRecordIsDropped) {
    WriteFile(Folder() / "133563168000000000.rawevents", "{\"x\":");
    auto store = Open();
    EXPECT_TRUE(store->Pools().empty());
    EXPECT_TRUE(PoolFiles().empty());
}

TEST_F(EventsStoreTest, AFailedWriteSendsLaterRecordsToANewPool) {
    auto failing = std::make_shared<FullDiskFileSystem>(folder.path);
    failing->failAppends = false;
    A::EventsStore store(failing, clock, A::EventsUploader::DirectoryOf("production"));
    store.AddEvent(kRecordA);
    failing->failAppends = true;
    EXPECT_THROW(store.AddEvent(kRecordB), RT::IOError);
    failing->failAppends = false;
    store.AddEvent(kRecordB);
    ASSERT_EQ(store.Pools().size(), 2u);
    EXPECT_EQ(ReadFile(store.Pools()[0]->FilePath()), kRecordA + ",");
    EXPECT_EQ(ReadFile(store.Pools()[1]->FilePath()), kRecordB + ",");
}

TEST_F(EventsStoreTest, EachRecordReachesTheFileWithItsCommaInOneWriteWhateverItsLength) {
    // A stream writes a long text straight through: a comma handed over apart would be a second
    // system call, and a kill between the two would leave the record torn.
    auto recording = std::make_shared<FullDiskFileSystem>(folder.path);
    recording->failAppends = false;
    A::EventsStore store(recording, clock, A::EventsUploader::DirectoryOf("production"));
    std::string expected;
    for (const std::size_t length : {std::size_t{24}, std::size_t{1023}, std::size_t{1024}, std::size_t{5000}}) {
        const std::string record = R"({"t":")" + std::string(length - 8, 'x') + R"("})";
        recording->appendLengths.clear();
        store.AddEvent(record);
        EXPECT_EQ(recording->appendLengths, std::vector<std::streamsize>{static_cast<std::streamsize>(length + 1)}) << length;
        expected += record + ",";
    }
    ASSERT_EQ(store.Pools().size(), 1u);
    EXPECT_EQ(ReadFile(store.Pools()[0]->FilePath()), expected);
    EXPECT_EQ(ReadPool(store.Pools()[0]).first, expected);

    // A pool loaded from disk, whose text is not kept in memory, writes its records whole too.
    store.Pools()[0]->Retire();
    A::EventsStore reopened(recording, clock, A::EventsUploader::DirectoryOf("production"));
    recording->appendLengths.clear();
    reopened.AddEvent(kRecordB);
    EXPECT_EQ(recording->appendLengths, std::vector<std::streamsize>{static_cast<std::streamsize>(kRecordB.size() + 1)});
    EXPECT_EQ(ReadFile(reopened.Pools()[0]->FilePath()), expected + kRecordB + ",");
}

TEST_F(EventsStoreTest, RemoveAndClearDeleteTheFiles) {
    auto store = Open();
    store->AddEvent(kRecordA);
    store->Pools().back()->IsLocked = true;
    store->AddEvent(kRecordB);
    store->RemovePool(store->Pools().front());
    EXPECT_EQ(PoolFiles().size(), 1u);
    store->Clear();
    EXPECT_TRUE(PoolFiles().empty());
    EXPECT_TRUE(store->Pools().empty());
}

TEST_F(EventsStoreTest, AnAcceptedNewestPoolIsEmptiedInPlaceAndTakesTheNextRecordsFromItsStart) {
    auto counting = std::make_shared<CountingFileSystem>(folder.path);
    A::EventsStore store(counting, clock, A::EventsUploader::DirectoryOf("production"));
    store.AddEvent(kRecordA);
    store.AddEvent(kRecordB);
    const auto pool = store.LockNextReadableEventsPool();
    store.RemoveAcceptedPool(pool);
    ASSERT_EQ(store.Pools(), std::vector<std::shared_ptr<A::EventsPool>>{pool});
    EXPECT_FALSE(pool->IsLocked);
    EXPECT_TRUE(pool->IsEmpty());
    EXPECT_EQ(ReadFile(pool->FilePath()), "");

    // Written at the start of the same open file: no zero bytes where the taken records were.
    store.AddEvent(kRecordB);
    EXPECT_EQ(ReadFile(pool->FilePath()), kRecordB + ",");
    EXPECT_EQ(ReadPool(pool).first, kRecordB + ",");
    EXPECT_EQ(counting->writes, 1);
    // Killed now: the store opened again finds the record once.
    {
        auto reopened = Open();
        ASSERT_EQ(reopened->Pools().size(), 1u);
        EXPECT_EQ(reopened->Pools()[0]->ReadText(), kRecordB + ",");
    }
    // Killed right after an emptying: nothing is there to send again, and no file is left.
    store.RemoveAcceptedPool(store.LockNextReadableEventsPool());
    EXPECT_TRUE(Open()->Pools().empty());
    EXPECT_TRUE(PoolFiles().empty());
}

TEST_F(EventsStoreTest, AnAcceptedPoolThatIsNotTheNewestOrNotThisStoresIsDeleted) {
    auto store = Open();
    store->AddEvent(kRecordA);
    const auto older = store->LockNextReadableEventsPool();
    Tick();
    store->AddEvent(kRecordB);  // to a new pool, as the older one is being sent
    store->RemoveAcceptedPool(older);
    EXPECT_FALSE(fs::exists(older->FilePath()));
    ASSERT_EQ(store->Pools().size(), 1u);

    // Loaded from its file, the pool's text is not known: it goes as a whole.
    auto reopened = Open();
    const auto loaded = reopened->LockNextReadableEventsPool();
    reopened->RemoveAcceptedPool(loaded);
    EXPECT_TRUE(reopened->Pools().empty());
    EXPECT_TRUE(PoolFiles().empty());
}

TEST_F(EventsStoreTest, AnAcceptedPoolThatCannotBeEmptiedIsDeletedOrReportedAndItsRecordsNeverPrecedeNewOnes) {
    {
        // The file cannot be cut: it is deleted, and the next record starts a pool of its own.
        auto stuck = std::make_shared<StuckFileSystem>(folder.path);
        A::EventsStore store(stuck, clock, A::EventsUploader::DirectoryOf("production"));
        store.AddEvent(kRecordA);
        store.RemoveAcceptedPool(store.LockNextReadableEventsPool());
        EXPECT_TRUE(store.Pools().empty());
        EXPECT_TRUE(PoolFiles().empty());
        store.AddEvent(kRecordB);
        ASSERT_EQ(PoolFiles().size(), 1u);
        EXPECT_EQ(ReadFile(Folder() / PoolFiles()[0]), kRecordB + ",");

        // Neither cut nor deleted: the failure is reported, the records stay (sent again later
        // rather than lost), and new records go to a new pool.
        stuck->failDeletes = true;
        const auto pool = store.LockNextReadableEventsPool();
        EXPECT_THROW(store.RemoveAcceptedPool(pool), RT::AccessDeniedError);
        EXPECT_EQ(ReadFile(pool->FilePath()), kRecordB + ",");
        Tick();
        store.AddEvent(kRecordA);
        ASSERT_EQ(store.Pools().size(), 2u);
        EXPECT_EQ(ReadFile(store.Pools().back()->FilePath()), kRecordA + ",");
        stuck->failDeletes = false;
        store.Clear();
    }
    // Cut, but its stream cannot go back to the start (this one cannot seek): deleted as well.
    auto unseekable = std::make_shared<FullDiskFileSystem>(folder.path);
    unseekable->failAppends = false;
    A::EventsStore store(unseekable, clock, A::EventsUploader::DirectoryOf("production"));
    store.AddEvent(kRecordA);
    store.RemoveAcceptedPool(store.LockNextReadableEventsPool());
    EXPECT_TRUE(store.Pools().empty());
    EXPECT_TRUE(PoolFiles().empty());
    Tick();
    store.AddEvent(kRecordB);
    ASSERT_EQ(PoolFiles().size(), 1u);
    EXPECT_EQ(ReadFile(Folder() / PoolFiles()[0]), kRecordB + ",");
}

TEST(EventsStoreErrors, EveryFileErrorIsAStorageFailure) {
    auto of = [](auto error) { return A::EventsStore::IsStorageException(std::make_exception_ptr(error)); };
    EXPECT_TRUE(of(RT::IOError("No space left on device")));
    EXPECT_TRUE(of(RT::FileNotFoundError("gone")));
    EXPECT_TRUE(of(RT::DirectoryNotFoundError("gone")));
    EXPECT_TRUE(of(RT::AccessDeniedError("read-only")));
    EXPECT_TRUE(of(std::filesystem::filesystem_error("full", std::make_error_code(std::errc::no_space_on_device))));
    EXPECT_TRUE(of(std::ios_base::failure("write")));
    EXPECT_FALSE(of(std::logic_error("a fault")));
    EXPECT_FALSE(of(std::bad_alloc()));
    EXPECT_FALSE(A::EventsStore::IsStorageException(nullptr));
}
