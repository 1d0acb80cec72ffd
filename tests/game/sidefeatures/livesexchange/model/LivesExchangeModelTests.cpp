// The lives exchange model: cooldowns at their boundary, the progression and reward cycle, the
// inbox and its events, full lives, the claim type, the stored form and the merges.
#include "tests/game/sidefeatures/livesexchange/LivesExchangeFakes.h"

#include "runtime/json/MiniJSON.h"

#include <gtest/gtest.h>

namespace livesexchange_test {
namespace {

using runtime::util::TimeSpan;
const std::string kLife = "Life";

TEST(LivesExchangeModel, CooldownCountsUpToItsStoredDateInclusive) {
    LivesExchangeWorld world;
    // The cooldown check includes the stored date itself, so a date equal to the clock would still
    // count as active. One millisecond is enough to put a fresh player's dates in the past.
    world.Advance(0.001);
    EXPECT_FALSE(world.manager->IsSendLivesCooldownActive()) << "a fresh player's dates lie in the past at the first query";
    EXPECT_FALSE(world.manager->IsRequestLivesCooldownActive());

    world.manager->ActivateRequestLivesCooldown();
    // Lands exactly on the stored date, two hours after activation, where 0 ticks remain and the
    // cooldown still holds.
    world.Advance(7200);
    EXPECT_TRUE(world.manager->IsRequestLivesCooldownActive()) << "at the exact stored date";
    EXPECT_EQ(world.manager->GetRequestLivesCooldownTime().Ticks(), 0);
    world.clock->SetUtcTicks(world.clock->UtcNowTicks() + 1);
    EXPECT_FALSE(world.manager->IsRequestLivesCooldownActive()) << "one tick later";
    // The remaining time is not held at zero once the date has passed, so a caller that displays
    // it has to expect a negative span.
    EXPECT_LT(world.manager->GetRequestLivesCooldownTime().Ticks(), 0);
    EXPECT_FALSE(world.manager->IsSendLivesCooldownActive()) << "the two cooldowns are apart";
}

// Values are clamped to the range from 0 to the current reward's requirement: with a requirement
// of 2, -3 is stored as 0 and 9 as 2. The cases share one world because each call replaces the
// value and does not add to it.
TEST(LivesExchangeModel, ProgressionIsHeldWithinTheCurrentRequirement) {
    LivesExchangeWorld world;  // the first reward needs 2
    struct Case {
        const char* what;
        int set;
        int stored;
    } cases[] = {{"negative", -3, 0}, {"within", 1, 1}, {"above", 9, 2}};
    for (const Case& c : cases) {
        world.manager->SetSendLivesProgression(c.set);
        EXPECT_EQ(world.manager->GetSendLivesProgression(), c.stored) << c.what;
    }
}

TEST(LivesExchangeModel, RewardIndexPastTheListStartsTheCycleAgain) {
    // With three rewards the valid indices are 0 to 2. Anything outside goes to 0 and is not
    // wrapped by remainder: 7 would otherwise give 1.
    for (int stored : {3, 7, -1}) {
        LivesExchangeWorld world;
        world.manager->SetSendLivesRewardIndex(stored);
        // Taken after the setter, so that a save made by the setter is not counted as the one made
        // by the getter.
        const int saves = world.settings->saves;
        // Reading has a side effect here: the getter corrects the stored index and saves it, which
        // the next two checks confirm.
        EXPECT_EQ(world.manager->GetSendLivesRewardIndex(), 0) << stored;
        EXPECT_EQ(world.State().CurrentSendLivesRewardIndex, 0) << stored;
        EXPECT_EQ(world.settings->saves, saves + 1) << "the wrapped index is saved";
    }
    LivesExchangeWorld world;
    world.manager->SetSendLivesRewardIndex(2);
    // 2 is the last valid index and comes back unchanged.
    EXPECT_EQ(world.manager->GetSendLivesRewardIndex(), 2);
}

TEST(LivesExchangeModel, WithoutRewardsTheSendOperationsStillWork) {
    // A requirement of 0 or less leaves no room for progress. With -1 the upper limit would lie
    // below the lower one, and the stored progression must still be 0, not -1.
    for (int requirement : {-1, 0}) {
        auto config = ThreeRewards();
        config->SendLivesRewards = {{requirement, {}}};
        LivesExchangeWorld world(config);
        world.manager->SetSendLivesProgression(1);
        EXPECT_EQ(world.manager->GetSendLivesProgression(), 0) << requirement;
    }
    auto config = ThreeRewards();
    config->SendLivesRewards.clear();
    LivesExchangeWorld world(config);
    // Index 0 is returned even though no reward stands there, so callers have to go by the
    // optional from GetCurrentSendLivesReward and not by the index.
    EXPECT_EQ(world.manager->GetSendLivesRewardIndex(), 0);
    EXPECT_FALSE(world.manager->GetCurrentSendLivesReward().has_value());
    world.manager->SetSendLivesProgression(1);
    EXPECT_EQ(world.manager->GetSendLivesProgression(), 0);
}

TEST(LivesExchangeModel, CapacityDecidesFullnessOnly) {
    LivesExchangeWorld world;
    world.manager->AddItemToInbox(kLife, 4, LE::ObtainType::SomeoneSent);
    EXPECT_FALSE(world.manager->IsLivesInboxFull());
    // Adding never cuts the amount to the capacity: 4 and 5 make 9, and no life is lost. Capacity
    // is consulted just when asking whether the inbox is full.
    world.manager->AddItemToInbox(kLife, 5, LE::ObtainType::SomeoneSent);
    EXPECT_EQ(world.manager->GetItemAmountInInbox(kLife), 9);
    EXPECT_TRUE(world.manager->IsLivesInboxFull());
}

TEST(LivesExchangeModel, OrdinaryAndFavourKeysAddUp) {
    LivesExchangeWorld world;
    world.manager->AddItemToInbox(kLife, 2, LE::ObtainType::SomeoneSent);
    world.manager->AddItemToInbox(kLife, 1, LE::ObtainType::SomeoneSentBack);
    EXPECT_EQ(world.manager->GetItemAmountInInbox(kLife), 3);
    // The total is 3, but the inbox holds two entries, since the way an item was obtained is part
    // of its key.
    const auto items = world.manager->GetAllInboxItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Type, LE::ObtainType::SomeoneSentBack);
    EXPECT_EQ(world.State().Inbox.ItemsDictionary.Entries()[0].first, "Life;SomeoneSent");
}

TEST(LivesExchangeModel, UsingAnEntryRaisesItsNewAmount) {
    struct Case {
        const char* what;
        int held;
        // Amounts reported while one item is used. Using the last one reports 0 once and removes
        // the entry. Using one of three reports the remaining 2 twice, so a subscriber must cope
        // with the same amount arriving again.
        std::vector<int> events;
        bool entryLeft;
    } cases[] = {{"the last one", 1, {0}, false}, {"one of three", 3, {2, 2}, true}};
    for (const Case& c : cases) {
        LivesExchangeWorld world;
        world.manager->AddItemToInbox(kLife, c.held, LE::ObtainType::SomeoneSent);
        std::vector<int> events;
        // Subscribes after the inbox has been filled, so the event raised by adding is not in the
        // list.
        auto subscription = world.manager->InboxItemChanged().Subscribe([&](const LE::LivesExchangeInboxItemData& data) { events.push_back(data.Amount); });
        world.manager->UseInboxItem(kLife, 1, LE::ObtainType::SomeoneSent);
        EXPECT_EQ(events, c.events) << c.what;
        EXPECT_EQ(world.State().Inbox.ItemsDictionary.ContainsKey({kLife, LE::ObtainType::SomeoneSent}), c.entryLeft) << c.what;
    }
    LivesExchangeWorld world;
    try {
        // The world is new and its inbox empty. Using an entry that does not exist throws instead
        // of being ignored, and the message carries the key in its stored form.
        world.manager->UseInboxItem(kLife, 1, LE::ObtainType::SomeoneSentBack);
        FAIL() << "a missing entry was used";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "You tried to use item that doesn't exist in LivesExchange inbox. (Life;SomeoneSentBack)");
    }
}

TEST(LivesExchangeModel, FullLivesFollowTheClaimTypeAndUnlimitedLives) {
    LivesExchangeWorld world;  // lives maximum 5, tournament maximum 3
    world.inventory->SetAmount(economy::kLife, 4);
    EXPECT_FALSE(world.manager->HasFullLives());
    // Unlimited lives decide before any amount is compared, so the answer is full even with none
    // in the inventory.
    world.lives->unlimited = true;
    world.inventory->SetAmount(economy::kLife, 0);
    EXPECT_TRUE(world.manager->HasFullLives()) << "unlimited lives count as full even at 0";
    world.lives->unlimited = false;

    // The claim type selects both the inventory item and the maximum. Ordinary lives stand at 0
    // here, so full can come just from the 3 tournament lives against their maximum of 3.
    world.manager->SetCurrentClaimLifeType("TournamentLife");
    world.inventory->SetAmount(economy::kTournamentLife, 3);
    EXPECT_TRUE(world.manager->HasFullLives()) << "the tournament's maximum";
    try {
        world.manager->SetCurrentClaimLifeType("Coin");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "`Coin` is not a life.");
    }
    // The rejected "Coin" left the earlier choice in place, so the type is checked before it is
    // stored.
    EXPECT_EQ(world.manager->GetCurrentClaimLifeType(), "TournamentLife");
}

TEST(LivesExchangeModel, KeysParseOnlyAsTwoPartsWithAKnownType) {
    EXPECT_EQ(LE::ItemKey::Parse("Life;SomeoneSentBack"), (LE::ItemKey{kLife, LE::ObtainType::SomeoneSentBack}));
    // The type may also be written as its number; 0 is SomeoneSent.
    EXPECT_EQ(LE::ItemKey::Parse("Life;0").Type, LE::ObtainType::SomeoneSent);
    struct Case {
        const char* text;
        // One part and three parts are both refused; a trailing semicolon already makes an empty
        // third part. Type names are case-sensitive, and in that case the message names the type
        // text alone and not the whole key.
        const char* message;
    } cases[] = {{"Life", "Can't parse `Life` string to ItemKey."},
                 {"Life;SomeoneSent;", "Can't parse `Life;SomeoneSent;` string to ItemKey."},
                 {"Life;someonesent", "Can't parse `someonesent` string to ObtainType."}};
    for (const Case& c : cases) {
        try {
            LE::ItemKey::Parse(c.text);
            // Reports the text and goes on, so one key that is wrongly accepted does not hide the
            // remaining cases.
            ADD_FAILURE() << c.text;
        } catch (const LE::ItemKeyFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Turns JSON text into the value tree that a descriptor's decode takes, so a stored form can be
// written out literally in a test.
VantrelModules::JSON::JsonValue Tree(const std::string& json) {
    return VantrelModules::JSON::JsonValue(VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(json));
}

TEST(LivesExchangeModel, StoredFormRoundTripsAndDropsUnreadableKeys) {
    LivesExchangeWorld world;
    const auto descriptor = LE::LivesExchangePersistableState::Descriptor();
    world.State().HasSeenTutorial = true;
    world.State().CurrentSendLivesProgression = 1;
    world.State().Inbox.AddItem(kLife, 3, LE::ObtainType::SomeoneSent);
    world.State().Inbox.AddItem(kLife, 1, LE::ObtainType::SomeoneSentBack);
    const std::string json = VantrelModules::JSON::MiniJsonExtensions::toJson(descriptor.encode(world.State()));
    // Pins the stored text itself, because saved games depend on these short names and on the
    // "item;type" keys. Renaming a name or an ObtainType would make existing inboxes unreadable.
    EXPECT_NE(json.find(R"("i":{"id":{"d":{"Life;SomeoneSent":3,"Life;SomeoneSentBack":1}}})"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("nsld":"03/10/2026 09:00:00")"), std::string::npos) << json;

    // A copy from elsewhere with a key of three parts: the listing still works, the error is reported once.
    auto decoded = std::dynamic_pointer_cast<LE::LivesExchangePersistableState>(
        descriptor.decode(Tree(R"({"hst":true,"cslp":1,"i":{"id":{"d":{"Life;SomeoneSent":3,"Life;Some;Sent":2,"Life;Nobody":1}}}})")));
    ASSERT_TRUE(decoded);
    EXPECT_TRUE(decoded->HasSeenTutorial);
    // Puts the decoded state in place of the current one. The manager has to fetch the state from
    // the settings on each use, or it would go on listing the old inbox.
    world.settings->state = decoded;
    EXPECT_EQ(world.manager->GetAllInboxItems().size(), 1u);
    EXPECT_EQ(world.manager->GetItemAmountInInbox(kLife), 3);
    // One error for each bad key: "Life;Some;Sent" has three parts and "Life;Nobody" names no
    // known type. The good entry keeps its 3 lives.
    EXPECT_EQ(world.clientErrors.size(), 2u);
    world.manager->GetAllInboxItems();
    // Listing again reports nothing new, which keeps a damaged save from filling the error log
    // each time the inbox is shown.
    EXPECT_EQ(world.clientErrors.size(), 2u);
}

// An amount of 0 leaves the key out altogether instead of storing a 0, so the merges below also
// meet keys that one side does not have.
LE::LivesExchangePersistableState WithInbox(int ordinary, int favour) {
    LE::LivesExchangePersistableState state;
    if (ordinary) state.Inbox.AddItem(kLife, ordinary, LE::ObtainType::SomeoneSent);
    if (favour) state.Inbox.AddItem(kLife, favour, LE::ObtainType::SomeoneSentBack);
    return state;
}

TEST(LivesExchangeModel, InboxMergeKeepsLocalChangesSinceTheLastCopy) {
    LivesExchangeWorld world;
    // With a last copy, the results fit the newest amount plus the local change since that copy,
    // never below 0: 2 + (5 - 3) = 4, and for the favour 0 + (0 - 1) gives 0. Without one, the
    // larger amount wins: 5 against 2 stays 5. In the third case 0 + (1 - 3) also ends at 0.
    struct Case {
        const char* what;
        int local, newest;
        std::optional<std::pair<int, int>> last;
        int ordinary, favour;
    } cases[] = {
        {"requested here, not uploaded; a favour claimed here", 5, 2, std::pair{3, 1}, 4, 0},
        {"no last copy: the larger per key", 5, 2, std::nullopt, 5, 0},
        {"claimed elsewhere below what was here", 1, 0, std::pair{3, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        world.State() = WithInbox(c.local, 0);
        int events = 0;
        // Subscribes after the state has been assigned and before the merge, so the merge is the
        // one step that could cut the subscriber off.
        auto subscription = world.manager->InboxItemChanged().Subscribe([&](const LE::LivesExchangeInboxItemData&) { ++events; });
        LE::LivesExchangePersistableState newest = WithInbox(c.newest, 0);
        LE::LivesExchangePersistableState last = c.last ? WithInbox(c.last->first, c.last->second) : LE::LivesExchangePersistableState{};
        world.State().MergeFromOther(newest, c.last ? &last : nullptr);
        EXPECT_EQ(world.State().Inbox.ItemsDictionary.TryGetValue({kLife, LE::ObtainType::SomeoneSent}).value_or(0), c.ordinary) << c.what;
        EXPECT_EQ(world.State().Inbox.ItemsDictionary.TryGetValue({kLife, LE::ObtainType::SomeoneSentBack}).value_or(0), c.favour) << c.what;
        // One added life has to reach the old subscriber exactly once. A count of 0 would mean the
        // merge replaced the inbox, and a count above 1 would mean the merge raised events itself.
        world.manager->AddItemToInbox(kLife, 1, LE::ObtainType::SomeoneSent);
        EXPECT_EQ(events, 1) << "the inbox object and its subscribers survive the merge: " << c.what;
    }
}

TEST(LivesExchangeModel, MergeKeepsTheLaterDatesAndNeverForgetsTheTutorial) {
    LivesExchangeWorld world;
    LE::LivesExchangePersistableState& local = world.State();
    local.HasSeenTutorial = true;
    // Each side holds one of the later dates: the local copy for sending (11 against 10 March),
    // the newest for asking (12 against 9 March). Taking all the dates from a single side would
    // therefore fail.
    local.NextSendLivesDate = DateTime(2026, 3, 11, 0, 0, 0);
    local.NextAskForLivesDate = DateTime(2026, 3, 9, 0, 0, 0);
    local.CurrentSendLivesProgression = 1;
    LE::LivesExchangePersistableState newest;
    newest.NextSendLivesDate = DateTime(2026, 3, 10, 0, 0, 0);
    newest.NextAskForLivesDate = DateTime(2026, 3, 12, 0, 0, 0);
    newest.CurrentSendLivesRewardIndex = 2;
    LE::LivesExchangePersistableState last;
    // Merges first without a last copy and then with one. The second merge works on the result of
    // the first, so merging the same newest copy again must change nothing.
    const std::vector<const LE::LivesExchangePersistableState*> lastCopies{nullptr, &last};
    for (const LE::LivesExchangePersistableState* lastCopy : lastCopies) {
        local.MergeFromOther(newest, lastCopy);
        EXPECT_TRUE(local.HasSeenTutorial);
        EXPECT_EQ(local.NextSendLivesDate, DateTime(2026, 3, 11, 0, 0, 0));
        EXPECT_EQ(local.NextAskForLivesDate, DateTime(2026, 3, 12, 0, 0, 0));
        // The reward index comes from the newest copy while the progression stays local, so the
        // two are merged separately.
        EXPECT_EQ(local.CurrentSendLivesRewardIndex, 2);
        EXPECT_EQ(local.CurrentSendLivesProgression, 1) << "the local value takes part with a last copy too";
    }
}

}  // namespace
}  // namespace livesexchange_test
