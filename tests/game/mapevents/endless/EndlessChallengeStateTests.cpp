// The leaderboard kept on the device: its signed text, what a damaged copy reads as, and how a
// reply replaces it.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

namespace endless_test {
namespace {

using EndlessChallengeStateTest = EndlessChallengeTest;
using EC::Data::Entry;

// The tests write raw text under this key to stand for a damaged copy, and read it back to see
// what was really stored.
constexpr const char* kName = EC::EndlessChallengeLocalPersistedState::kPreferenceName;

TEST_F(EndlessChallengeStateTest, AStoredStateReadsBackInTheNextRun) {
    EC::Data::LocalPersistableState state;
    state.Entry = {"me", "dev", {12}};
    state.Entries = {{"ana", "d-ana", {40}}, {"me", "dev", {12}}};
    state.Users = {{"ana", "x-ana", std::nullopt, "Ana"}};
    EC::EndlessChallengeLocalPersistedState first;
    // Setting the state also saves it. The second object below starts with nothing in memory, so
    // whatever it returns was decoded from the store.
    first.SetLocalState(state);

    EC::EndlessChallengeLocalPersistedState next;
    const auto& read = next.LocalState();
    EXPECT_EQ(read.Entry, state.Entry);
    EXPECT_EQ(read.Entries, state.Entries);
    EXPECT_EQ(read.Users, state.Users);
    // Searches the raw text and not the decoded state, so a key that decoding would ignore is
    // still caught.
    EXPECT_EQ(::VantrelPrefStore::GetSecuredString(kName, "").find("authSecret"), std::string::npos);
}

TEST_F(EndlessChallengeStateTest, AMissingEmptyWronglySignedOrUndecodableTextReadsAsANewEmptyState) {
    // Each callback prepares the store just before a new state object reads it. The last case
    // bypasses the normal setter, which would sign the text: its JSON is well formed and names a
    // user, so only the signature check can keep that user out.
    struct Case {
        const char* what;
        std::function<void()> store;
    } cases[] = {
        {"missing", [] { ::VantrelPrefStore::DeleteKey(kName); }},
        {"empty", [] { ::VantrelPrefStore::SetSecuredString(kName, ""); }},
        {"not JSON", [] { ::VantrelPrefStore::SetSecuredString(kName, "{not json"); }},
        {"not a table", [] { ::VantrelPrefStore::SetSecuredString(kName, "[1,2]"); }},
        {"wrongly signed", [this] { device.Tamper(kName, std::string(R"({"en":{"userId":"x"}})") + std::string(64, '0')); }},
    };
    for (const Case& c : cases) {
        c.store();
        EC::EndlessChallengeLocalPersistedState state;
        const auto& read = state.LocalState();
        EXPECT_EQ(read.Entry, Entry{}) << c.what;
        EXPECT_TRUE(read.Entries.empty()) << c.what;
        EXPECT_TRUE(read.Users.empty()) << c.what;
    }
}

TEST_F(EndlessChallengeStateTest, AReplyReplacesTheListsItCarriesAndFindsTheOwnEntryWhenItHasNone) {
    // The own entry is chosen in order: the one in the reply, then the last listed entry matching
    // the user or the device, then the stored one. In the second case "me" matches at 3 rows and
    // "dev" at 9; the later match wins, so the result is 9. An absent list differs from an empty
    // one: it leaves the two stored entries in place.
    struct Case {
        const char* what;
        std::optional<std::vector<Entry>> entries;
        std::optional<Entry> own;
        Entry expected;
        std::size_t entriesKept;
    } cases[] = {
        {"the reply's own entry wins", std::vector<Entry>{{"me", "a", {3}}}, Entry{"me", "dev", {8}}, {"me", "dev", {8}}, 1},
        {"the last entry of the user or the device", std::vector<Entry>{{"me", "old", {3}}, {"bo", "d-bo", {5}}, {"x", "dev", {9}}},
         std::nullopt, {"x", "dev", {9}}, 3},
        {"no entry of the player keeps the stored one", std::vector<Entry>{{"bo", "d-bo", {5}}}, std::nullopt, {"keep", "k", {1}}, 1},
        {"no lists keep the stored ones", std::nullopt, std::nullopt, {"keep", "k", {1}}, 2},
    };
    for (const Case& c : cases) {
        EC::EndlessChallengeLocalPersistedState state;
        EC::Data::LocalPersistableState seeded;
        // This entry matches neither "dev" nor "me", so it survives only when the update finds
        // nothing better.
        seeded.Entry = {"keep", "k", {1}};
        seeded.Entries = {{"keep", "k", {1}}, {"z", "z", {2}}};
        state.SetLocalState(seeded);
        state.UpdateState(c.entries, std::nullopt, c.own, "dev", "me");
        EXPECT_EQ(state.LocalState().Entry, c.expected) << c.what;
        EXPECT_EQ(state.LocalState().Entries.size(), c.entriesKept) << c.what;
        // A second object reads from the store, which proves that the update was saved and not
        // just held in memory.
        EC::EndlessChallengeLocalPersistedState reread;
        EXPECT_EQ(reread.LocalState().Entry, c.expected) << c.what << " (stored)";
    }
}

TEST_F(EndlessChallengeStateTest, OwnershipNeedsANonEmptyMatchingId) {
    const Entry entry{"", "", {1}};
    // Both sides are empty here and would compare equal. Without the non-empty rule, an entry
    // lacking ids would pass as the player's own whenever the player's id was unknown.
    EXPECT_FALSE(entry.IsOwnedByDeviceOrUser("", "")) << "empty ids own nothing";
    // One matching id is enough, even when the other differs or is empty.
    EXPECT_TRUE((Entry{"me", "", {1}}).IsOwnedByDeviceOrUser("other", "me"));
    EXPECT_TRUE((Entry{"", "dev", {1}}).IsOwnedByDeviceOrUser("dev", "other"));
    EXPECT_FALSE((Entry{"me", "dev", {1}}).IsOwnedByDeviceOrUser("d2", "u2"));
}

}  // namespace
}  // namespace endless_test
