/*
 * Runs an achievements manager over fakes and checks how game events turn into stored progress,
 * completions, notifications, saves and claims. A test first writes its goal definitions, and only
 * then calls Make, which loads them; events emitted on the bus after that move the progress held
 * in settings->state. A completion saves and asks the views to show a notification, and further
 * notifications wait in fibers that the test steps by hand. The last two tests leave the manager
 * out and check how PersistableState merges with a second copy and how it survives encoding and
 * decoding.
 */
#include "tests/game/sidefeatures/achievements/AchievementsFakes.h"

#include "game/board/pieces/PieceClasses.h"
#include "game/board/pieces/PieceKinds.h"
#include "engine/console/Debug.h"
#include "runtime/json/MiniJSON.h"

namespace achievements_test {
namespace {

using T = E::GameEventType;
using Json = VantrelModules::JSON::MiniJSON;

struct Sent {
    int id;
    int value;
};

// Each row runs its events through a fresh manager with one goal on ShotFired, the event with id 8
// in the rows. The third row shows the path: 60 and 60 against a threshold of 100 store 120,
// report 100, and raise one notification.
TEST_F(AchievementsTest, EachThresholdTypeMovesAndCompletesAsItSays) {
    struct Case {
        const char* what;
        int type;
        int threshold;
        std::vector<Sent> events;
        // What the state holds afterwards, which may lie past the threshold; `reported` is the
        // same number cut at the threshold. An exact goal of 2 that received 3 stores 3 and
        // reports 2, and a threshold of -1 stores 0 and reports -1.
        int stored;
        int reported;
        bool completed;
        // Also the expected number of saves, since a save happens just when a completion is
        // notified. The exact value overshot is completed yet expects 0 of both.
        int notifications;
    };
    const Case cases[] = {
        {"three shots of a count of 3 complete it; the fourth changes nothing", 0, 3, {{8, 1}, {8, 1}, {8, 1}, {8, 1}}, 3, 3, true, 1},
        {"other ids are not counted", 0, 3, {{8, 1}, {7, 1}, {9, 1}}, 1, 1, false, 0},
        {"accumulated values overshoot, reported at the threshold", 1, 100, {{8, 60}, {8, 60}}, 120, 100, true, 1},
        {"a single value is replaced, also by a lower one", 2, 5, {{8, 3}, {8, 2}}, 2, 2, false, 0},
        {"an exact value overshot is stored, counts as completed, but raises nothing", 3, 2, {{8, 3}, {8, 2}}, 3, 2, true, 0},
        {"an exact value met completes with a notification", 3, 2, {{8, 1}, {8, 2}, {8, 5}}, 2, 2, true, 1},
        {"a threshold of 0 is complete from the start and raises nothing", 0, 0, {{8, 1}}, 0, 0, true, 0},
        {"a negative threshold likewise", 1, -1, {{8, 4}}, 0, -1, true, 0},
        {"an unknown type stores the unchanged progress", 9, 3, {{8, 1}, {8, 1}}, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goal keeps its name from row to row, so without a new state the progress of the row
        // before would carry over and could complete the next goal early.
        settings->state = std::make_shared<A::PersistableState>();
        views->shown.clear();
        Define("Goal", T::ShotFired, c.threshold, c.type);
        auto manager = Make();
        auto goal = Definition(*manager, "Goal");
        ASSERT_TRUE(goal);
        // The events carry no piece, only an id and a value. Events after the completion are sent
        // on purpose: a count of 3 stays at 3 after a fourth shot, and an exact 2 stays at 2 after
        // a 5.
        for (const Sent& e : c.events) bus->Emit(e.id, {}, e.value);
        EXPECT_EQ(settings->state->GetProgress("Goal"), c.stored);
        EXPECT_EQ(manager->GetAchievementProgress(*goal), c.reported);
        EXPECT_EQ(manager->IsAchievementCompleted(*goal), c.completed);
        EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), c.completed ? 1 : 0);
        EXPECT_EQ(views->shown.size(), static_cast<std::size_t>(c.notifications));
        EXPECT_EQ(settings->saves, c.notifications) << "a completion saves, progress alone does not";
        settings->saves = 0;
        // No row closes its notification, so the helper used so far may still count as showing one
        // and would hold back the next row's. A new helper starts with nothing on screen.
        helper = std::make_shared<A::AchievementsHelper>(views);
    }
}

// Both goals see the same four events: a red bonus piece, a normal piece, a blue bonus piece and
// an event without a piece. Only the two bonus pieces count, so each goal ends at 2, below its
// threshold of 5, and no completion stops the counting.
TEST_F(AchievementsTest, APieceGoalCountsOneKindOfAnyColourOnly) {
    board::RegisterPieceClasses(engine.registry());
    Write("Bonus", R"({"_type_": "piece", "objective": 2, "objectiveThreshold": 5, "pieceType": "BonusPiece"})");
    // A colour in the piece type is ignored: only the kind before it is compared.
    Write("BonusRed", R"({"_type_": "piece", "objective": 2, "objectiveThreshold": 5, "pieceType": "BonusPiece:Red"})");
    auto manager = Make();
    // The "_type_" key in the definition decides which class is built. A plain AchievementAsset
    // would make this cast null, and the piece type would have nowhere to go.
    ASSERT_TRUE(std::dynamic_pointer_cast<A::AchievementAssetPiece>(Definition(*manager, "Bonus")));
    engine::GameObject* object = engine.CreateGameObject("Pieces");
    auto* red = object->AddComponent<board::BonusPiece>();
    red->matchColor = board::MatchFlag::Red;
    auto* blue = object->AddComponent<board::BonusPiece>();
    blue->matchColor = board::MatchFlag::Blue;
    auto* normal = object->AddComponent<board::NormalPiece>();
    for (board::FWPiece* piece : std::vector<board::FWPiece*>{red, normal, blue}) bus->Emit(T::PieceCleared, piece, 1);
    // An event with no piece must be passed over: it neither counts nor breaks the comparison of
    // kinds.
    bus->Emit(T::PieceCleared, {}, 1);
    EXPECT_EQ(settings->state->GetProgress("Bonus"), 2);
    EXPECT_EQ(settings->state->GetProgress("BonusRed"), 2);
}

// Both goals complete on one shot, but only one notification may be open at a time. The second
// stays in the notification fibers, which move only when stepped here, so the test can look at the
// screen between the steps.
TEST_F(AchievementsTest, TwoCompletionsOfOneEventShowOneAfterTheOther) {
    Define("First", T::ShotFired, 1, 0);
    Define("Second", T::ShotFired, 1, 0);
    auto manager = Make();
    bus->Emit(T::ShotFired);
    EXPECT_EQ(views->shown, std::vector<std::string>{"First"}) << "the first opens in the frame of the event";
    // Stepping twice while First is still open shows that the second keeps waiting, and does not
    // merely start a frame late.
    manager->NotificationFibers().Step();
    manager->NotificationFibers().Step();
    EXPECT_EQ(views->shown.size(), 1u) << "the second waits while the first shows";
    views->CloseOldest();
    manager->NotificationFibers().Step();
    manager->NotificationFibers().Step();
    EXPECT_EQ(views->shown, (std::vector<std::string>{"First", "Second"}));
    views->CloseOldest();
    // The fiber needs this step to notice that Second was closed; only then does the helper stop
    // reporting a notification on screen.
    manager->NotificationFibers().Step();
    EXPECT_FALSE(helper->CurrentlyShowingNotification());
}

TEST_F(AchievementsTest, ClaimingMarksAndSavesAndTheRewardComesFromTheConfiguration) {
    Define("Paid", T::ShotFired, 1, 0);
    Define("Unpaid", T::ShotFired, 1, 0);
    config->config->Rewards.push_back({"Paid", {game::ItemAmount{"Coins", 50}}});
    auto manager = Make();
    bus->Emit(T::ShotFired);
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 2);
    const auto paid = Definition(*manager, "Paid"), unpaid = Definition(*manager, "Unpaid");
    EXPECT_EQ(manager->GetRewardForAchievement(*paid).Rewards.size(), 1u);
    // A goal without a configured reward gets an empty reward under its own id, not an error, so
    // callers can use the result without a special case.
    const A::AchievementReward none = manager->GetRewardForAchievement(*unpaid);
    EXPECT_EQ(none.ID, "Unpaid");
    EXPECT_TRUE(none.Rewards.empty());
    // The two completions have already saved, so the claim is measured from this count and must
    // add exactly one.
    const int saves = settings->saves;
    manager->ClaimAchievement(*unpaid);
    EXPECT_TRUE(manager->IsAchievementClaimed(*unpaid));
    EXPECT_EQ(settings->saves, saves + 1);
    EXPECT_EQ(manager->GetTotalUnclaimedAchievements(), 1);
}

// One shot brings Done to 1 of 1, Open to 1 of 5 and Other to 1 of 5. Clearing the play level tag
// then drops Open alone: Done has the tag but is completed, and Other has a different tag. The
// whole map is compared, so Open's entry must be gone, not set to 0.
TEST_F(AchievementsTest, ClearingATagSparesCompletedGoalsAndOtherTags) {
    Write("Done", R"({"objective": 8, "objectiveThreshold": 1, "tag": "PlayLevel"})");
    Write("Open", R"({"objective": 8, "objectiveThreshold": 5, "tag": "PlayLevel"})");
    Write("Other", R"({"objective": 8, "objectiveThreshold": 5, "tag": "AfterMath"})");
    auto manager = Make();
    bus->Emit(T::ShotFired);
    manager->ClearProgressForAchievementsWithTag(A::AchievementsHelper::SCOPE_PLAY_LEVEL);
    EXPECT_EQ(settings->state->Progressions, (std::map<std::string, int, std::less<>>{{"Done", 1}, {"Other", 1}}));
}

TEST_F(AchievementsTest, WithoutAStoredObjectTheManagerKeepsItsOwn) {
    Define("Goal", T::ShotFired, 2, 0);
    // Set before Make, so the manager starts with no stored object. Progress is then read through
    // manager->State(), because settings->state stays null.
    settings->state = nullptr;
    auto manager = Make();
    bus->Emit(T::ShotFired);
    EXPECT_EQ(manager->State()->GetProgress("Goal"), 1);
}

TEST_F(AchievementsTest, TheShippedDefinitionsLoadInFileNameOrder) {
    // Points the loader at the shipped data in place of the test's own definitions, which is why
    // it has to come before Make.
    engine.application().dataPath = BUBBLES_DATA_DIR;
    auto manager = Make();
    std::vector<std::string> ids;
    for (const auto& d : manager->GetAllMetaData()) ids.push_back(d->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"BonusPieces25", "FailedInRow3", "FirstCompletions10", "Shots10", "Shots100", "Stars50"}));
    // A definition that logs an error while loading fails here, even if the list of ids still
    // comes out right.
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
    const auto bonus = std::dynamic_pointer_cast<A::AchievementAssetPiece>(Definition(*manager, "BonusPieces25"));
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->pieceType, "BonusPiece");
    EXPECT_EQ(Definition(*manager, "FailedInRow3")->thresholdType, A::AchievementAsset::ThresholdType::ValueInSingleEvent);
}

// Progress takes the larger number for each id: A keeps 7 over 4, B keeps its 1, and C arrives
// with 2. A claim on either side is enough, so A becomes claimed through the cloud alone.
TEST(AchievementsStateTest, TheCloudCopyMergesByLargerProgressAndEveryClaim) {
    A::PersistableState local;
    local.SetProgress("A", 7);
    local.SetProgress("B", 1);
    A::PersistableState cloud;
    cloud.SetProgress("A", 4);
    cloud.SetProgress("C", 2);
    cloud.SetClaimed("A");
    // Written straight into the map to get an entry that exists but is false; merging must not
    // take its mere presence for a claim.
    cloud.Claimed["B"] = false;
    local.MergeFromOther(cloud, nullptr);
    EXPECT_EQ(local.Progressions, (std::map<std::string, int, std::less<>>{{"A", 7}, {"B", 1}, {"C", 2}}));
    EXPECT_TRUE(local.IsClaimed("A"));
    EXPECT_FALSE(local.IsClaimed("B"));
}

// Encoding leaves out B's false claim, so only true ones are stored. Decoding drops bad entries
// one by one: the text "x" is no progress and the number 1 is no claim, while A beside them is
// kept.
TEST(AchievementsStateTest, TheStoredFormKeepsTrueClaimsAndSkipsBadEntries) {
    const Vantrel::SettingsDescriptor descriptor = A::PersistableState::Descriptor();
    A::PersistableState state;
    state.SetProgress("A", 3);
    state.SetClaimed("A");
    state.Claimed["B"] = false;
    EXPECT_EQ(Json::jsonEncode(descriptor.encode(state)), R"({"prg":{"A":3},"cla":{"A":true}})");
    auto read = std::static_pointer_cast<A::PersistableState>(
        descriptor.decode(Json::jsonDecode(R"({"prg": {"A": 3, "B": "x"}, "cla": {"A": true, "C": 1}})")));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Progressions.size(), 1u);
    EXPECT_TRUE(read->IsClaimed("A"));
    EXPECT_FALSE(read->IsClaimed("C"));
    // A wrong entry is skipped, but a wrong outer shape throws: an array in place of the object
    // gives the caller no half-read state.
    EXPECT_ANY_THROW(descriptor.decode(Json::jsonDecode("[1]"))) << "the store keeps what it had";
}

}  // namespace
}  // namespace achievements_test
