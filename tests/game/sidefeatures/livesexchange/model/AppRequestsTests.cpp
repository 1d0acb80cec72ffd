// Stored social app requests: which become inbox lives at start-up, that the store ends empty,
// and that a missing, empty or unreadable store writes nothing.
#include "game/sidefeatures/livesexchange/model/AppRequests.h"
#include "tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h"

#include <gtest/gtest.h>

namespace livesexchange_test {
namespace {

namespace FR = VantrelModules::FacebookAppRequests;
using Store = VantrelModules::VantrelPrefs::LocalStorageJSONObject<FR::StoredAppRequests>;

// Stored text in memory, with a count of writes.
class MemoryText final : public VantrelModules::VantrelPrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override {
        // Tests that prepare a store set `text` directly and so bypass the counter; `writes` then
        // shows just what the code under test saved.
        text = data;
        ++writes;
    }
    // Empty text counts as nothing stored, so the "" case further down stands for a missing store.
    bool Exists() override { return !text.empty(); }
    std::string Load() override { return text; }
    // Clears the text without raising `writes`, so a deletion is visible in the text and not in
    // the counter.
    void Delete() override { text.clear(); }
    std::string text;
    int writes = 0;
};

FR::AppRequest Request(std::string id, std::optional<std::string> data) {
    FR::AppRequest request;
    request.Id = std::move(id);
    request.RawAppRequestData = std::move(data);
    return request;
}

// Payload("life") gives {"c":"cloud-1","t":"life","s":"Ann"}. The type is pasted in without
// escaping, so it must not contain quotes or backslashes.
std::string Payload(const std::string& type) { return R"({"c":"cloud-1","t":")" + type + R"(","s":"Ann"})"; }

// One start-up merge over a world and a store of its own, so no case sees lives or requests left
// by another. The constructor fills the store, Run merges it, and Left counts what remains.
struct Drain {
    explicit Drain(std::vector<FR::AppRequest> requests, bool storeThem = true) {
        // With `storeThem` false the text stays empty, and a test can put in raw text that the
        // encoder would never produce.
        if (storeThem) text->text = FR::EncodeStoredAppRequests(FR::StoredAppRequests{std::move(requests)});
        text->writes = 0;
    }
    int Run() {
        LE::FacebookInboxDataRetriever retriever(world.manager, std::make_shared<Store>(text));
        retriever.TryToMergeFacebookInboxDataToLivesExchangeInbox();
        // Reads the stored entry for ordinary sent lives; a key that was never added reads as 0,
        // so "no lives" needs no separate check.
        return world.State().Inbox.ItemsDictionary.TryGetValue({"Life", LE::ObtainType::SomeoneSent}).value_or(0);
    }
    // Text that does not decode also counts as 0 requests, so this proves an emptied store just
    // for text that was readable to begin with.
    std::size_t Left() const { return FR::DecodeStoredAppRequests(text->text).value_or(FR::StoredAppRequests{}).Requests.size(); }

    LivesExchangeWorld world;
    std::shared_ptr<MemoryText> text = std::make_shared<MemoryText>();
};

TEST(AppRequests, LifeRequestsBecomeInboxLivesAndTheStoreEndsEmpty) {
    // Both life types land under the one "Life" key, giving 2 in the first case. Requests that
    // grant nothing, whether of another type, empty or undecodable, are still removed. Two
    // requests with the same identifier count twice here, unlike in the pending store tested
    // below.
    struct Case {
        const char* what;
        std::vector<FR::AppRequest> requests;
        int lives;
    } cases[] = {
        {"life, tournament life and another type", {Request("1", Payload("life")), Request("2", Payload("tournamentLife")), Request("3", Payload("gift"))}, 2},
        {"one life", {Request("1", Payload("life"))}, 1},
        {"a capital letter is another type", {Request("1", Payload("Life"))}, 0},
        {"two requests with one identifier", {Request("7", Payload("life")), Request("7", Payload("life"))}, 2},
        {"an empty payload", {Request("1", std::string())}, 0},
        {"a payload that does not decode", {Request("1", std::string("{not json"))}, 0},
    };
    for (Case& c : cases) {
        Drain drain(c.requests);
        EXPECT_EQ(drain.Run(), c.lives) << c.what;
        EXPECT_EQ(drain.Left(), 0u) << c.what;
    }
}

TEST(AppRequests, NothingStoredWritesNothing) {
    for (const char* stored : {"", "not json at all", R"({"Requests":[]})"}) {
        Drain drain({}, false);
        drain.text->text = stored;
        EXPECT_EQ(drain.Run(), 0) << stored;
        EXPECT_EQ(drain.text->writes, 0) << stored;
        // The player's state is not saved either, so a start without requests costs no write at
        // all.
        EXPECT_EQ(drain.world.settings->saves, 0) << stored;
    }
}

TEST(AppRequests, PendingStoreKeepsOneRequestPerIdentifier) {
    auto text = std::make_shared<MemoryText>();
    FR::PendingConsumptionAppRequests pending(std::make_shared<Store>(text));
    pending.Add(Request("a", Payload("life")));
    // Same identifier, other payload: the request held first wins, and the second Add is not even
    // written, hence one write in total.
    pending.Add(Request("a", Payload("gift")));
    EXPECT_EQ(pending.GetAll().size(), 1u);
    EXPECT_EQ(text->writes, 1);
    pending.Remove(Request("b", std::nullopt));
    EXPECT_EQ(text->writes, 1) << "removing what is not held writes nothing";
    // A second object over the same text shows that the request was really stored. The probe
    // carries no payload, so Contains must match by identifier alone.
    FR::PendingConsumptionAppRequests reloaded(std::make_shared<Store>(text));
    EXPECT_TRUE(reloaded.Contains(Request("a", std::nullopt)));
}

TEST(AppRequests, CreationTimeReadsAsDateOrUnixSeconds) {
    FR::AppRequest request;
    // Plain digits are seconds since 1 January 1970: 86400 is one day, which gives 2 January.
    request.CreatedTime = "86400";
    EXPECT_EQ(request.TimeOfCreation(), DateTime(1970, 1, 2, 0, 0, 0));
    // The month comes first, so this is 10 March and not 3 October.
    request.CreatedTime = "03/10/2026 09:00:00";
    EXPECT_EQ(request.TimeOfCreation(), DateTime(2026, 3, 10, 9, 0, 0));
    request.CreatedTime = "yesterday";
    EXPECT_THROW(request.TimeOfCreation(), std::invalid_argument);
    // The identifier was never set, and the text form prints NULL for it instead of failing.
    EXPECT_EQ(request.ToString(), "AppRequest with Id = NULL");
}

}  // namespace
}  // namespace livesexchange_test
