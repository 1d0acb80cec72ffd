/*
 * Checks the path of an event count from LogEvent to its delivery, first part by part and then
 * through the whole logger. Events are counted per key in a stored table, grouped into packages by
 * day and version, kept in a second stored table and sent one after another. The cases run on
 * in-memory storage, fixed dates and scripted answers, so a restart is played by building a second
 * store over the same MemoryString and a slow upload by holding an answer open. A held upload goes
 * on only after ReleaseAll and a further ForceUpdate.
 */
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "runtime/json/MiniJSON.h"
#include "services/analytics/counts/CountPackages.h"
#include "services/analytics/counts/EventCountLogger.h"
#include "services/analytics/counts/EventCountStore.h"
#include "tests/services/analytics/counts/CountFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace EV = VantrelModules::Analytics::EventVerification;
namespace JSON = VantrelModules::JSON;
using counts_test::Answer;
using counts_test::FakeRequestFactory;
using counts_test::MemoryString;

namespace {

// 19813 days of 86400 seconds, so exactly a midnight; one second less already belongs to
// 2024-03-30.
constexpr std::int64_t kMar31_2024 = 1711843200;  // 2024-03-31 00:00:00 UTC

class FixedDate final : public EV::IStorageDate {
public:
    explicit FixedDate(std::string today) : today(std::move(today)) {}
    std::string Today() const override { return today; }
    std::string today;
};

std::shared_ptr<EV::CacheControl> CacheOn(const std::string& today) {
    return std::make_shared<EV::CacheControl>(std::make_shared<FixedDate>(today));
}

EV::EventStorageKeys Keys(std::string name, std::string date, std::string version = "5.1.3", int code = 412) {
    // The parts of a braced list are evaluated from left to right, so "h" + name still reads name
    // before the next part moves it away.
    return EV::EventStorageKeys{"h" + name, std::move(name), code, std::move(version), std::move(date)};
}

std::set<std::string> KeysOf(const JSON::Hashtable& table) {
    std::set<std::string> keys;
    for (const auto& [key, value] : table) keys.insert(key);
    return keys;
}

}  // namespace

TEST(StorageDate, UnixTimesFallOnTheirUtcDate) {
    struct Case {
        std::int64_t timestamp;
        const char* date;
    };
    // Times before 1970 must round down to their day: -1 is the last second of 1969-12-31, while a
    // division that rounds towards zero would give 1970-01-01.
    const Case cases[] = {
        {0, "1970-01-01"},
        {-1, "1969-12-31"},
        {1709251199, "2024-02-29"},  // 23:59:59 of a leap day
        {1709251200, "2024-03-01"},  // the next second
        {kMar31_2024 - 1, "2024-03-30"},
        {kMar31_2024, "2024-03-31"},
        {253402300799, "9999-12-31"},
        // Early years keep four digits.
        {-62135596800, "0001-01-01"},
        {-30617784000, "0999-10-05"},
        {-28496534400, "1066-12-25"},
        {253402300800, "10000-01-01"},  // past the years a count can carry
    };
    for (const Case& c : cases) EXPECT_EQ(EV::StorageDate::FromUnixTimeStamp(c.timestamp), c.date) << c.timestamp;
}

TEST(StorageDate, TodayIsTheClocksUtcDate) {
    auto clock = std::make_shared<analytics_test::FakeClock>();
    // The last second of the day in UTC; a conversion to a local zone ahead of UTC would give
    // 2024-04-01.
    clock->ticks = runtime::util::DateTime(2024, 3, 31, 23, 59, 59, runtime::util::DateTimeKind::Utc).Ticks();
    EXPECT_EQ(EV::StorageDate(clock).Today(), "2024-03-31");
}

TEST(StorageDate, DaysBetweenCountsWholeDaysAndRefusesOtherForms) {
    // The later date comes first, and a reversed pair gives a negative number. From 2024-02-29 to
    // 2024-03-31 are 31 days, one more than from 2024-03-01, and the leap year 2024 as a whole has
    // 366.
    EXPECT_EQ(EV::StorageDate::DaysBetween("2024-03-31", "2024-03-01"), 30);
    EXPECT_EQ(EV::StorageDate::DaysBetween("2024-03-31", "2024-02-29"), 31);
    EXPECT_EQ(EV::StorageDate::DaysBetween("2024-01-01", "2024-01-02"), -1);
    EXPECT_EQ(EV::StorageDate::DaysBetween("2025-01-01", "2024-01-01"), 366);
    // Two-digit parts, the separators, the exact length and a real calendar day are all demanded:
    // 2024-02-30 has the right shape but is still refused.
    for (const char* bad : {"2024-3-31", "2024-02-30", "20240331", "2024-03-31x", "abcd-ef-gh", ""})
        EXPECT_THROW(EV::StorageDate::DaysBetween(bad, "2024-03-01"), std::invalid_argument) << bad;
}

TEST(CacheControl, KeepsThirtyDaysAndEveryFutureDate) {
    const auto cache = std::make_shared<EV::CacheControl>(std::make_shared<FixedDate>("2024-03-31"), 5);  // the 5 is overruled
    // The limit is inclusive: 2024-03-01 is 30 days back and kept, 2024-02-29 is 31 days back and
    // expired. With the 5 in force the first would be gone too.
    EXPECT_FALSE(cache->IsExpired("2024-03-01"));
    EXPECT_TRUE(cache->IsExpired("2024-02-29"));
    EXPECT_FALSE(cache->IsExpired("2024-03-31"));
    EXPECT_FALSE(cache->IsExpired("2031-01-01"));
}

TEST(EventStorageKeys, KeyTextRoundTripsAndBrokenKeysThrow) {
    const EV::EventStorageKeys keys{"abc123", "gameStarted", 412, "5.1.3", "2024-03-31"};
    EXPECT_EQ(EV::EventStorageKeys::ToKey(keys), "abc123|gameStarted|412|5.1.3|2024-03-31");
    EXPECT_EQ(EV::EventStorageKeys::FromKey("abc123|gameStarted|412|5.1.3|2024-03-31"), keys);
    EXPECT_EQ(EV::EventStorageKeys::FromKey("abc123|gameStarted|412|5.1.3|2024-03-31|later|parts"), keys);  // the first five count
    // Too few parts, a code that is no number, an empty code and a code with trailing letters.
    // Each throws rather than giving a key with a made-up code.
    for (const char* bad : {"a|b|412|v", "a|b|x|v|2024-03-31", "a|b||v|2024-03-31", "a|b|4x|v|2024-03-31"})
        EXPECT_THROW(EV::EventStorageKeys::FromKey(bad), std::invalid_argument) << bad;
}

TEST(EventCountStore, CountsPerKeyAndKeepsThemAcrossRestarts) {
    auto storage = std::make_shared<MemoryString>();
    const auto cache = CacheOn("2024-03-31");
    {
        // The block ends the first store, so the one built after it has only the stored text to
        // read from.
        EV::EventCountStore store(storage, cache);
        EXPECT_TRUE(store.IsEmpty());
        store.Add(Keys("gameStarted", "2024-03-31"));
        ASSERT_EQ(store.GetEvents().size(), 1u);
        EXPECT_EQ(store.GetEvents()[0], (std::pair<std::string, int>{"hgameStarted|gameStarted|412|5.1.3|2024-03-31", 1}));
        store.Add(Keys("gameStarted", "2024-03-31"));
        EXPECT_EQ(store.GetEvents()[0].second, 2);
        store.Add(Keys("gameStarted", "2024-03-30"));            // another UTC day
        store.Add(Keys("gameStarted", "2024-03-31", "5.2.0", 413));  // another version
        EXPECT_EQ(store.GetEvents().size(), 3u);
    }
    EV::EventCountStore reloaded(storage, cache);
    ASSERT_EQ(reloaded.GetEvents().size(), 3u);
    // Reloading keeps the order in which the keys were first added, so index 0 is still the key
    // counted twice.
    EXPECT_EQ(reloaded.GetEvents()[0].second, 2);
    reloaded.Clear();
    // Clear deletes the stored entry instead of writing an empty table.
    EXPECT_FALSE(storage->Exists());
    EXPECT_TRUE(EV::EventCountStore(storage, cache).IsEmpty());
}

TEST(EventCountStore, DropsEntriesOlderThanThirtyDaysWhenBuilt) {
    auto storage = std::make_shared<MemoryString>();
    {
        // On this day both entries are fresh, "gone" being one day old, so both are stored. Seen
        // from 2024-03-31 they are 30 and 31 days old, and only the second is over the limit.
        EV::EventCountStore store(storage, CacheOn("2024-03-01"));
        store.Add(Keys("kept", "2024-03-01"));
        store.Add(Keys("gone", "2024-02-29"));
    }
    const int savesBefore = storage->saves;
    EV::EventCountStore store(storage, CacheOn("2024-03-31"));
    ASSERT_EQ(store.GetEvents().size(), 1u);
    EXPECT_EQ(EV::EventStorageKeys::FromKey(store.GetEvents()[0].first).EventName, "kept");
    // Dropping an entry makes the constructor write the table back, once, so the expired key also
    // leaves the stored text.
    EXPECT_EQ(storage->saves, savesBefore + 1);
    EXPECT_EQ(storage->text.find("gone"), std::string::npos);
}

TEST(EventCountStore, UnreadableStoredTextLoadsEmptyAndBrokenKeysAreDropped) {
    // No JSON, a list where an object belongs, a list under Events, and keys that do not parse: a
    // code of "x" and a key with one part. Each must leave a usable store, which the Add below
    // shows.
    for (const char* stored : {"not json", "[1,2]", R"({"Events":[]})", R"({"Events":{"a|b|x|v|2024-03-31":3,"bare":1}})"}) {
        auto storage = std::make_shared<MemoryString>();
        storage->Save(stored);
        EV::EventCountStore store(storage, CacheOn("2024-03-31"));
        EXPECT_TRUE(store.IsEmpty()) << stored;
        store.Add(Keys("e", "2024-03-31"));
        EXPECT_EQ(store.GetEvents().size(), 1u) << stored;
    }
}

TEST(PackageCreator, GroupsLinesByDayAndVersion) {
    int next = 0;
    EV::PackageCreator creator(std::make_shared<EV::PackageMetaData>("user-1", "FireOS"), [&] { return "id-" + std::to_string(++next); });
    const EV::IEventCountStore::Counts counts = {
        {"ha|a|412|5.1.3|2024-03-31", 3},
        {"hb|b|412|5.1.3|2024-03-31", 1},
        {"ha|a|412|5.1.3|2024-04-01", 2},
        {"ha|a|413|5.1.3|2024-03-31", 5},
    };
    const auto packages = creator.Create(counts);
    ASSERT_EQ(packages.size(), 3u);
    EXPECT_EQ(packages[0]->PackageId, "id-1");
    EXPECT_EQ(packages[0]->UserId, "user-1");
    EXPECT_EQ(packages[0]->Platform, "FIREOS");
    EXPECT_EQ(packages[0]->EventDate, "2024-03-31");
    ASSERT_EQ(packages[0]->EventCounts.size(), 2u);
    EXPECT_EQ(packages[0]->EventCounts[1].EventName, "b");
    EXPECT_EQ(packages[1]->EventDate, "2024-04-01");
    EXPECT_EQ(packages[1]->EventCounts[0].Count, 2);
    EXPECT_EQ(packages[2]->VersionCode, 413);
    EXPECT_EQ(packages[2]->EventCounts[0].Count, 5);
}

TEST(PackageCreator, RandomIdsAreLowerCaseGuids) {
    const auto ids = EV::PackageCreator::RandomIds();
    const std::string a = ids(), b = ids();
    EXPECT_NE(a, b);
    // 32 hex digits in groups of 8, 4, 4, 4 and 12 plus four hyphens make 36 characters, with the
    // hyphens at 8, 13, 18 and 23.
    ASSERT_EQ(a.size(), 36u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(a[i], '-');
        } else {
            EXPECT_TRUE((a[i] >= '0' && a[i] <= '9') || (a[i] >= 'a' && a[i] <= 'f')) << a;
        }
    }
}

TEST(EventCountPackage, JsonHasExactlyItsMembersAndReadsBack) {
    EV::EventCountPackage package{"user-1", "pkg-1", "2024-03-31", "5.1.3", 412, "ANDROID", {{"h", "gameStarted", 2, "2024-03-31", "5.1.3", 412}}};
    const JSON::HashtablePtr json = package.ToJson();
    EXPECT_EQ(KeysOf(*json), (std::set<std::string>{"userId", "packageId", "eventDate", "versionName", "versionCode", "platform", "eventCounts"}));
    const JSON::HashtablePtr line = json->getArrayList("eventCounts")->at(0).asHashtable();
    // The line holds date, version and code in memory, but its JSON leaves them out, as the
    // package states them once for its lines.
    EXPECT_EQ(KeysOf(*line), (std::set<std::string>{"eventSchemaHash", "eventName", "eventCount"}));
    EXPECT_EQ(line->getInt("eventCount"), 2);
    const auto back = EV::EventCountPackage::FromJson(*JSON::MiniJSON::jsonDecode(JSON::MiniJSON::jsonEncode(json)).asHashtable());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->PackageId, "pkg-1");
    EXPECT_EQ(back->EventCounts.at(0).EventName, "gameStarted");
}

// The stored tables and the request body are written straight to text; each must be what the
// tree form writes, byte for byte, texts that need escapes included.
TEST(EventCountPackage, TextIsTheTreeFormsText) {
    // The cases cover an empty list, a negative code, the largest 32-bit count, control
    // characters, quotes, backslashes and multi-byte UTF-8. The event name with u0041 begins with
    // a real backslash, which has to be escaped itself rather than be taken for an escape.
    const EV::EventCountPackage cases[] = {
        {"user-1", "pkg-1", "2024-03-31", "5.1.3", 412, "ANDROID", {}},
        {"u", "p", "2024-03-31", "5.1.3", -7, "FIREOS",
         {{"h1", "gameStarted", 2, "2024-03-31", "5.1.3", -7}, {"", "levelEnded", 2147483647, "2024-03-31", "5.1.3", -7}}},
        {"quote\"back\\slash", "tab\tline\nfeed\x01", "2024-03-31", "caf\xc3\xa9 \xf0\x9f\x8e\x88", 0, "", {{"\x7f\"", "\\u0041", 0, "", "", 0}}},
    };
    for (const EV::EventCountPackage& package : cases) {
        EXPECT_EQ(package.ToJsonText(), JSON::MiniJSON::jsonEncode(JSON::JsonValue(package.ToJson()))) << package.UserId;
    }
}

TEST(StoredTables, TextIsTheTreeFormsText) {
    auto cache = CacheOn("2024-03-31");
    auto counts = std::make_shared<MemoryString>();
    EV::EventCountStore countStore(counts, cache);
    countStore.Add(Keys("gameStarted", "2024-03-31"));
    countStore.Add(Keys("quote\"and\\ \xc3\xa9", "2024-03-31"));
    countStore.Add(Keys("gameStarted", "2024-03-31"));
    auto table = JSON::Hashtable::Make();
    // Rebuilt from GetEvents, whose order the stored text must follow; the second gameStarted
    // raises the first entry to 2 and adds none.
    for (const auto& [key, count] : countStore.GetEvents()) table->set(key, count);
    EXPECT_EQ(counts->text, JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"Events", table}}))));

    auto packages = std::make_shared<MemoryString>();
    EV::PackageStore packageStore(packages, cache);
    // A new package store writes its empty list at once, so a save has already happened before the
    // first Add.
    EXPECT_EQ(packages->text, R"({"Packages":[]})");
    auto one = std::make_shared<EV::EventCountPackage>(
        EV::EventCountPackage{"u", "a", "2024-03-31", "5.1.3", 412, "ANDROID", {{"h", "n\"", 3, "2024-03-31", "5.1.3", 412}}});
    auto two = std::make_shared<EV::EventCountPackage>(EV::EventCountPackage{"u", "b", "2024-03-30", "5.1.2", 411, "ANDROID", {}});
    packageStore.Add({one, two});
    auto list = JSON::ArrayList::Make();
    list->push_back(one->ToJson());
    list->push_back(two->ToJson());
    EXPECT_EQ(packages->text, JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"Packages", list}}))));
    // And it reads back as what was written.
    packageStore.Load();
    ASSERT_EQ(packageStore.GetPackages().size(), 2u);
    EXPECT_EQ(packageStore.GetPackages()[0]->ToJsonText(), one->ToJsonText());
}

TEST(PackageStore, KeepsPackagesAcrossRestartsAndDropsExpiredOnes) {
    auto storage = std::make_shared<MemoryString>();
    auto make = [](std::string id, std::string date) {
        return std::make_shared<EV::EventCountPackage>(EV::EventCountPackage{"u", std::move(id), std::move(date), "5.1.3", 412, "ANDROID", {}});
    };
    {
        EV::PackageStore store(storage, CacheOn("2024-03-01"));
        // Only one day old on this store's date, so it is stored; the store built for 2024-03-31
        // is the one to drop it.
        const auto old = make("old", "2024-02-29");
        store.Add({make("kept", "2024-03-01"), old, make("removed", "2024-03-01")});
        store.Remove(store.GetPackages()[2]);
        EXPECT_EQ(store.GetPackages().size(), 2u);
    }
    EV::PackageStore store(storage, CacheOn("2024-03-31"));
    ASSERT_EQ(store.GetPackages().size(), 1u);
    EXPECT_EQ(store.GetPackages()[0]->PackageId, "kept");
    EXPECT_EQ(storage->text.find("old"), std::string::npos);
}

TEST(UploadResponse, ReadsTheReturnCodeOrAConnectionError) {
    struct Case {
        const char* text;
        int code;
    };
    // -10000 is the code for an answer without a numeric rc, the string "0" included. A fraction
    // is cut towards zero: -1000.7 gives -1000, not -1001.
    const Case cases[] = {
        {R"({"rc":0})", 0},    {R"({"rc":-5})", -5},    {R"({"rc":-1000.7})", -1000}, {"{}", -10000},
        {"not json", -10000}, {R"({"rc":"0"})", -10000}, {"[0]", -10000},             {"", -10000},
    };
    for (const Case& c : cases) EXPECT_EQ(EV::UploadResponse::ParseResponseText(c.text).ResponseCode, c.code) << c.text;
}

namespace {

std::vector<EV::PackagePtr> Packages(std::initializer_list<const char*> ids) {
    std::vector<EV::PackagePtr> packages;
    for (const char* id : ids) packages.push_back(std::make_shared<EV::EventCountPackage>(EV::EventCountPackage{"u", id, "2024-03-31", "v", 1, "ANDROID", {}}));
    return packages;
}

std::vector<std::string> SentIds(const FakeRequestFactory& factory) {
    std::vector<std::string> ids;
    for (const auto& p : factory.sent) ids.push_back(p.PackageId);
    return ids;
}

}  // namespace

TEST(PackageUploader, DeliversInTurnAndStopsAtAFailover) {
    struct Case {
        const char* name;
        std::string body;
        std::string error;
        std::vector<std::string> delivered;
        int failovers;
    };
    // A readable rc settles the package, even -5. An answer without one asks for the next
    // collector and stops, so "b" is not sent. A request error stops as well but leaves the
    // collector as it is.
    const Case cases[] = {
        {"delivered", R"({"rc":0})", "", {"a", "b"}, 0},
        {"rejected counts as delivered", R"({"rc":-5})", "", {"a", "b"}, 0},
        {"empty answer", "{}", "", {}, 1},
        {"not json", "<html>", "", {}, 1},
        {"request error", "", "no connection", {}, 0},
    };
    for (const Case& c : cases) {
        auto factory = std::make_shared<FakeRequestFactory>();
        factory->answers.push_back(Answer{c.body, c.error});
        factory->answers.push_back(Answer{c.body, c.error});
        EV::PackageUploader uploader(factory);
        std::vector<std::string> delivered;
        auto sub = uploader.PackageUploaded().Subscribe([&](const EV::PackagePtr& p) { delivered.push_back(p->PackageId); });
        uploader.UpLoadPackages(Packages({"a", "b"}));
        EXPECT_EQ(delivered, c.delivered) << c.name;
        EXPECT_EQ(factory->failovers, c.failovers) << c.name;
        EXPECT_FALSE(uploader.IsUploading()) << c.name;
        // After a stop only "b" is queued: the failed "a" has left the queue and comes back when
        // it is handed in again.
        EXPECT_EQ(uploader.QueuedCount(), c.delivered.empty() ? 1u : 0u) << c.name;
    }
}

TEST(PackageUploader, APackageHandedInAgainIsQueuedOnce) {
    auto factory = std::make_shared<FakeRequestFactory>();
    factory->answers.push_back(Answer{"{}"});  // the first fails over; "b" stays queued
    EV::PackageUploader uploader(factory);
    const auto packages = Packages({"a", "b"});
    uploader.UpLoadPackages(packages);
    uploader.UpLoadPackages(packages);  // the stored list again: "a" rejoins, "b" is not doubled
    // The second hand-in finds "b" at the head of the queue and puts "a" behind it. Only one
    // answer is scripted, so both then get the default rc of 0.
    EXPECT_EQ(SentIds(*factory), (std::vector<std::string>{"a", "b", "a"}));
}

namespace {

// A logger with both tables in memory, whose parts stay reachable for the test. The members are
// destroyed in reverse order, so the logger goes before the engine that steps its upload.
struct LoggerFixture {
    engine::Engine eng;  // steps the upload fiber
    std::shared_ptr<MemoryString> counts = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> packages = std::make_shared<MemoryString>();
    std::shared_ptr<FakeRequestFactory> factory = std::make_shared<FakeRequestFactory>();
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    int nextId = 0;
    std::shared_ptr<EV::EventCountLogger> logger;

    // `storedCounts`: the count table's text as an earlier run left it.
    explicit LoggerFixture(bool withInstallId = true, const MemoryString* storedCounts = nullptr) {
        if (withInstallId) installId->id = "install-1";
        // Copies the contents, not the pointer, so the new run cannot change the table of the run
        // it came from.
        if (storedCounts) *counts = *storedCounts;
        const auto cache = CacheOn("2024-03-31");
        // The id lambda keeps this, so the fixture has to stay where it was built while the logger
        // lives.
        auto creator = std::make_shared<EV::PackageCreator>(std::make_shared<EV::PackageMetaData>("user-1", "Android"),
                                                            [this] { return "pkg-" + std::to_string(++nextId); });
        logger = std::make_shared<EV::EventCountLogger>(std::make_shared<EV::EventCountStore>(counts, cache),
                                                        std::make_shared<EV::PackageUploader>(factory), creator,
                                                        std::make_shared<EV::PackageStore>(packages, cache), installId,
                                                        EV::EventCountLogger::Version{"5.1.3", 412});
    }
    void Log(const char* name, double at = kMar31_2024 + 60.0) { logger->LogEvent(std::string("h-") + name, name, at); }
};

}  // namespace

TEST(EventCountLogger, FirstEventUploadsAtOnceAndLaterOnesWaitForTheDelivery) {
    LoggerFixture f;
    f.factory->answers.push_back(Answer{R"({"rc":0})", "", true});
    f.Log("first");
    ASSERT_EQ(f.factory->sent.size(), 1u);  // during the call
    EXPECT_EQ(f.factory->sent[0].EventCounts.at(0).EventName, "first");
    EXPECT_TRUE(f.logger->CountStore().IsEmpty());

    f.Log("second");  // the upload runs: only counted
    EXPECT_EQ(f.factory->sent.size(), 1u);
    EXPECT_EQ(f.logger->CountStore().GetEvents().size(), 1u);

    f.factory->ReleaseAll();
    // One step delivers the first package, packs "second" and sends it. That answer is the default
    // and not held, so the second delivery ends in the same step and both stores are empty.
    Fibers::FiberCtrl::ForceUpdate();
    ASSERT_EQ(f.factory->sent.size(), 2u);  // packed and sent in the same run
    EXPECT_EQ(f.factory->sent[1].EventCounts.at(0).EventName, "second");
    EXPECT_EQ(f.factory->sent[1].PackageId, "pkg-2");
    EXPECT_TRUE(f.logger->PackageStore().IsEmpty());
    EXPECT_TRUE(f.logger->CountStore().IsEmpty());
}

TEST(EventCountLogger, WithoutInstallIdThePackageWaits) {
    LoggerFixture f(false);
    f.Log("first");
    f.Log("second");
    EXPECT_TRUE(f.factory->sent.empty());
    // "first" was packed at once; "second" stays a count because a package is already waiting.
    EXPECT_EQ(f.logger->PackageStore().GetPackages().size(), 1u);
    EXPECT_EQ(f.logger->CountStore().GetEvents().size(), 1u);
    f.installId->id = "install-1";
    f.Log("third");
    ASSERT_EQ(f.factory->sent.size(), 2u);  // the waiting package, then the counts of "second" and "third"
    EXPECT_EQ(f.factory->sent[0].EventCounts.at(0).EventName, "first");
    EXPECT_EQ(f.factory->sent[1].EventCounts.size(), 2u);
}

TEST(EventCountLogger, MidnightSplitsTheDates) {
    LoggerFixture f(false);
    f.Log("e", kMar31_2024 - 1.0);  // 23:59:59
    // A package is already waiting, so this one stays a count, under its own day.
    f.Log("e", kMar31_2024 + 0.5);  // 00:00:00.5
    ASSERT_EQ(f.logger->PackageStore().GetPackages().size(), 1u);
    EXPECT_EQ(f.logger->PackageStore().GetPackages()[0]->EventDate, "2024-03-30");
    ASSERT_EQ(f.logger->CountStore().GetEvents().size(), 1u);
    EXPECT_EQ(EV::EventStorageKeys::FromKey(f.logger->CountStore().GetEvents()[0].first).Date, "2024-03-31");
}

TEST(EventCountLogger, AFailedUploadFollowedByTwoEventsSendsEachPackageOnce) {
    LoggerFixture f;
    f.factory->answers = {Answer{R"({"rc":0})", "", true}, Answer{"{}"}};
    f.Log("w");                        // pkg-1, held open
    // Logged before "y", so its day also comes first when the counts are packed.
    f.Log("x", kMar31_2024 - 10.0);    // counted on 2024-03-30
    f.Log("y");                        // counted on 2024-03-31
    f.factory->ReleaseAll();
    // The extra steps show that the failed pkg-2 is not tried again by stepping alone; it takes
    // the next event.
    for (int i = 0; i < 3; ++i) Fibers::FiberCtrl::ForceUpdate();
    // pkg-1 delivered; the counts make pkg-2 (03-30) and pkg-3 (03-31); pkg-2 fails over, pkg-3 stays queued
    EXPECT_EQ(SentIds(*f.factory), (std::vector<std::string>{"pkg-1", "pkg-2"}));
    EXPECT_EQ(f.logger->PackageStore().GetPackages().size(), 2u);
    f.Log("z");   // hands in the stored pkg-2 and pkg-3 again
    f.Log("zz");
    // pkg-3 was still queued and goes first, pkg-2 rejoins behind it. "z" becomes pkg-4 and "zz"
    // pkg-5, each in its own call.
    EXPECT_EQ(SentIds(*f.factory), (std::vector<std::string>{"pkg-1", "pkg-2", "pkg-3", "pkg-2", "pkg-4", "pkg-5"}));
    EXPECT_EQ(f.factory->failovers, 1);
    EXPECT_TRUE(f.logger->PackageStore().IsEmpty());
    EXPECT_TRUE(f.logger->CountStore().IsEmpty());
}

// An event packed and sent within its call rewrites both tables several times (counted, packed,
// cleared, delivered); each is stored once, with its content as the call ends.
TEST(EventCountLogger, EachCallStoresEachTableOnceWithItsLastContent) {
    LoggerFixture f;
    f.factory->answers.push_back(Answer{R"({"rc":0})", "", true});
    // Taken after the logger is built, since building the package store saves once already.
    const int countSaves = f.counts->saves, packageSaves = f.packages->saves;
    f.Log("first");  // counted, packed, sent and held open
    EXPECT_EQ(f.counts->saves, countSaves);  // the count went into the package: the table is deleted, not rewritten
    EXPECT_FALSE(f.counts->Exists());
    EXPECT_EQ(f.packages->saves, packageSaves + 1);
    EXPECT_NE(f.packages->text.find("\"first\""), std::string::npos);

    f.Log("second");  // only counted while the upload runs
    EXPECT_EQ(f.counts->saves, countSaves + 1);
    EXPECT_EQ(f.packages->saves, packageSaves + 1);

    // Delivered: the stored tables read back as the logger holds them.
    f.factory->ReleaseAll();
    Fibers::FiberCtrl::ForceUpdate();
    ASSERT_EQ(f.factory->sent.size(), 2u);
    const auto cache = CacheOn("2024-03-31");
    EXPECT_TRUE(EV::EventCountStore(f.counts, cache).IsEmpty());
    EXPECT_TRUE(EV::PackageStore(f.packages, cache).IsEmpty());
}

// A table whose held write fails must not stay held: the failure reaches the caller, and the
// next call stores both tables again.
TEST(EventCountLogger, AFailedHeldWriteLeavesNeitherTableHeld) {
    LoggerFixture f;
    f.factory->answers.push_back(Answer{R"({"rc":0})", "", true});
    // Set after the fixture is built, as a new package store writes its empty list and would
    // already throw.
    f.packages->failSaves = true;
    EXPECT_THROW(f.Log("first"), std::runtime_error);  // packed and sent; the package table's write failed
    f.packages->failSaves = false;

    const int countSaves = f.counts->saves;
    // The exception came after the send, so the upload of "first" is still open and this event is
    // only counted.
    f.Log("second");  // only counted while the upload runs
    EXPECT_EQ(f.counts->saves, countSaves + 1);
    EXPECT_NE(f.counts->text.find("second"), std::string::npos) << f.counts->text;

    // Delivered: the delivery's step stores the package table too.
    f.factory->ReleaseAll();
    Fibers::FiberCtrl::ForceUpdate();
    const auto cache = CacheOn("2024-03-31");
    EXPECT_EQ(EV::PackageStore(f.packages, cache).GetPackages().size(), f.logger->PackageStore().GetPackages().size());
}

// Counts stored by an earlier call stay stored when the package that took them could not be
// written: the count table is not cleared on the package's behalf.
TEST(EventCountLogger, AFailedPackageWriteKeepsTheCountsStoredBeforeTheCall) {
    LoggerFixture earlier;
    earlier.factory->answers.push_back(Answer{R"({"rc":0})", "", true});
    earlier.Log("w");  // packed, sent and held open
    earlier.Log("x");  // only counted while the upload runs
    ASSERT_NE(earlier.counts->text.find("x"), std::string::npos);

    // Only the count table is handed on; the new fixture has an empty package table and no upload
    // of its own running.
    LoggerFixture next(true, earlier.counts.get());  // a later start, with no upload running
    next.packages->failSaves = true;
    EXPECT_THROW(next.Log("y"), std::runtime_error);  // packs x and y; the package's write fails
    // Had the count table been cleared before the package was stored, "x" would be in neither
    // table.
    EXPECT_TRUE(next.counts->Exists());
    EXPECT_NE(next.counts->text.find("x"), std::string::npos) << next.counts->text;
}

TEST(WriteHold, NestedHoldsHandBackTheLastWriteOnceAtTheOutermostRelease) {
    using Write = EV::WriteHold::Write;
    EV::WriteHold hold;
    EXPECT_FALSE(hold.Defer(Write::Save));  // not held: written at once
    hold.Hold();
    hold.Hold();
    // While held, the last write wins: the Delete replaces the Save. The first Release only lowers
    // the depth from 2 to 1 and gives None; the second reaches 0 and hands the Delete back.
    EXPECT_TRUE(hold.Defer(Write::Save));
    EXPECT_TRUE(hold.Defer(Write::Delete));
    EXPECT_EQ(hold.Release(), Write::None);
    EXPECT_EQ(hold.Release(), Write::Delete);
    EXPECT_EQ(hold.Release(), Write::None);  // an unmatched release does nothing
    hold.Hold();
    EXPECT_EQ(hold.Release(), Write::None);  // nothing waited
}
