// The select, info and map overlay screens made from the shipped templates and shown by the view
// manager, over a stub tournament; texts go through a localisation that brackets them.
#include "game/tournaments/views/select/TournamentSelectViews.h"

#include "engine/rendering/RenderingRegistration.h"
#include "engine/rendering/TextureResources.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentMapObjects.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/tickets/TicketViews.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace tournament_select_test {

namespace T = VantrelModules::Tournament;
using Fablewick::Tournament::TournamentScreenServices;
using T::TournamentRank;

// Length of one engine step in seconds. Twenty steps make a second, so a half-second interval
// spans ten of them.
constexpr float kFrame = 0.05f;

// Both ends belong to the band: Band(2, 3) is labelled "2-3", and Band(1, 1) covers a single place
// and is labelled "1".
T::TournamentPrizeConfig Band(int from, int to) {
    T::TournamentPrizeConfig band;
    band.RankFrom = from;
    band.RankTo = to;
    return band;
}

// Counts the reward animations of the row it sits on.
class RecordingRewardRow final : public engine::Behaviour, public T::TournamentRewardItem::IExtension {
public:
    void InitializeRewardVisuals(const T::TournamentPrizeConfig&) override {}
    // Ends without yielding; the co_return is what makes this function a coroutine at all.
    Fibers::Coroutine AnimateGivingReward() override {
        ++*animations;
        co_return;
    }
    // Shared so that a test can hold the counter apart from the row component.
    std::shared_ptr<int> animations = std::make_shared<int>(0);
};

// Joins when the player holds a ticket of the rank (and takes it); with none it shows the shop,
// and joins after it when the shop gave one.
class JoiningTournament final : public tournament_stubs::StubTournament {
public:
    int shopsShown = 0;
    // Calls whenDone solely on success; when the player leaves the shop without a ticket the
    // coroutine just ends. With 2 tickets it skips the shop, leaves 1 and reports true. With none
    // it shows the shop first.
    Fibers::Coroutine TryJoin(TournamentRank rank, T::ShowTicketShop shop, T::DidSucceed whenDone) override {
        if (GetTicketsForRank(rank) < 1) {
            ++shopsShown;
            // Waits until the shop's coroutine has ended, so the count on the next line sees
            // whatever the shop gave.
            co_yield shop(rank);
            if (GetTicketsForRank(rank) < 1) co_return;
        }
        // The ticket is taken before success is reported, so the callback already sees the lowered
        // count.
        tickets[rank] -= 1;
        whenDone(true);
    }
};

class SelectViewsTest : public toolkit_test::ViewsTest {
protected:
    // Sets up the process-wide state the views read and registers their component types. The
    // message and ticket views are registered as well, because the select view opens the locked
    // view and the ticket shop on top of itself.
    SelectViewsTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        Fablewick::Tournament::RegisterTournamentMapObjects(engine.registry());
        Fablewick::Tournament::RegisterTicketViews(engine.registry());
        T::RegisterTournamentMessageViews(engine.registry());
        T::RegisterTournamentLeaderboardView(engine.registry());
        T::RegisterTournamentSelectViews(engine.registry());
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The texture registry is static, so it is emptied before this fixture's portraits go in,
        // and again in the destructor.
        engine::TextureResources::Reset();

        auto setup = tournament_stubs::ThreeRanks(" League");
        setup->portraitTextures = {"Portraits/A", "Portraits/B", "Portraits/C"};
        // Registers a small blank texture under each portrait path, so loading a portrait needs no
        // image file.
        for (const auto& path : setup->portraitTextures)
            engine::TextureResources::Register(path, [] { return std::make_shared<engine::Texture2D>(4, 4); });
        services->setup = setup;
        services->tournament = tournament;
        services->inventory = inventory;
        services->account = account;
        services->userImages = images;
        TournamentScreenServices::Set(services);
        // The ranks differ in both number of tiers and last place: 3 tiers to 10, 4 to 20 and 2 to
        // 30. Switching ranks therefore makes the info view grow and shrink its rows.
        tournament->prizes[TournamentRank::Bronze] = {Band(1, 1), Band(2, 3), Band(4, 10)};
        tournament->prizes[TournamentRank::Silver] = {Band(1, 1), Band(2, 2), Band(3, 5), Band(6, 20)};
        tournament->prizes[TournamentRank::Gold] = {Band(1, 1), Band(2, 30)};
    }
    ~SelectViewsTest() override {
        TournamentScreenServices::Set(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::TextureResources::Reset();
    }

    template <class V>
    V& Show() {
        // Throws when nothing was shown, which ends the test at once and spares the callers a
        // check.
        auto state = manager->ShowView<V>();
        if (!state || !state->View()) throw std::runtime_error("the view did not show");
        // Keeps the state of each view shown, so a test can take the latest with states.back() and
        // read its result after the view has closed.
        states.push_back(state);
        return dynamic_cast<V&>(*state->View());
    }
    static std::string Text(const engine::Component& view, const char* path) {
        return view.transform()->Find(path)->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
    }
    // True only if the object and its parents are active, so hiding a pivot also counts for what
    // lies below it.
    static bool Active(const engine::Component& view, const char* path) { return view.transform()->Find(path)->gameObject()->activeInHierarchy(); }
    static void Tap(const engine::Component& view, const char* path) {
        view.transform()->Find(path)->gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true)->OnClick();
    }
    // Collects the selected ranks in button order. Comparing the result with a list of one proves
    // both that the right button is selected and that no other one is.
    static std::vector<TournamentRank> Selected(const std::vector<T::RankButtonHost>& hosts) {
        std::vector<TournamentRank> selected;
        for (const auto& host : hosts)
            if (host.Button()->Selected()) selected.push_back(host.Button()->Rank());
        return selected;
    }
    // Steps in units of kFrame until the time is used up, so a length that is not a whole number
    // of frames is rounded up.
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }

    std::shared_ptr<JoiningTournament> tournament = std::make_shared<JoiningTournament>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<tournament_stubs::StubAccount> account = std::make_shared<tournament_stubs::StubAccount>();
    std::shared_ptr<tournament_stubs::RecordingUserImages> images = std::make_shared<tournament_stubs::RecordingUserImages>();
    std::shared_ptr<TournamentScreenServices> services = std::make_shared<TournamentScreenServices>();
    std::vector<std::shared_ptr<OmbrelUI::UIViewState>> states;
};

TEST_F(SelectViewsTest, TheSelectViewStartsOnTheHighestAvailableRankAndALockedRankOpensTheLockedViewKeepingIt) {
    tournament->highestAvailable = TournamentRank::Silver;
    tournament->highestUnlocked = TournamentRank::Silver;
    tournament->cloud->open = true;
    auto& view = Show<T::TournamentSelectView>();
    std::vector<TournamentRank> changes;
    // Attached before Initialize, so a change raised while the view picks its first rank is
    // recorded too. The test looks just at the last entry.
    view.RankChanged = [&changes](TournamentRank rank) { changes.push_back(rank); };
    view.Initialize(tournament, tournament->cloud);
    Frames(2);
    EXPECT_EQ(view.Rank(), TournamentRank::Silver);
    EXPECT_EQ(Selected(view.rankButtons), std::vector<TournamentRank>{TournamentRank::Silver});
    EXPECT_EQ(Text(view, "RankName"), "[Silver League]");

    // Gold lies above the highest unlocked rank, so the tap opens the locked view and the
    // selection stays on Silver.
    Tap(view, "RankGrid/Gold");
    Frames(2);
    EXPECT_EQ(view.Rank(), TournamentRank::Silver) << "a locked rank keeps the selection";
    EXPECT_EQ(Selected(view.rankButtons), std::vector<TournamentRank>{TournamentRank::Silver});
    auto* locked = manager->FindView<T::TournamentLockedView>();
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(Text(*locked, "RankName"), "[Gold League]");

    Tap(view, "RankGrid/Bronze");
    EXPECT_EQ(view.Rank(), TournamentRank::Bronze);
    EXPECT_EQ(Selected(view.rankButtons), std::vector<TournamentRank>{TournamentRank::Bronze});
    EXPECT_EQ(changes.back(), TournamentRank::Bronze);
}

TEST_F(SelectViewsTest, TheCountdownRunsOnlyWhileNoTournamentIsOpenLookingEveryHalfSecond) {
    tournament->cloud->open = true;
    auto& view = Show<T::TournamentSelectView>();
    view.Initialize(tournament, tournament->cloud);
    Seconds(2.0f);
    EXPECT_EQ(tournament->nextTournamentTimeReads, 0);
    EXPECT_TRUE(Active(view, "JoinablePivot"));
    EXPECT_FALSE(Active(view, "UnjoinablePivot"));
    EXPECT_TRUE(Active(view, "RankGrid"));

    // No update event is raised here; the view has to find out by looking for itself.
    tournament->cloud->open = false;
    Seconds(2.0f);
    // Two seconds at one look every half second make about 4 reads. The bounds of 3 and 5 allow
    // for where the first and last look fall.
    EXPECT_GE(tournament->nextTournamentTimeReads, 3);
    EXPECT_LE(tournament->nextTournamentTimeReads, 5);
    EXPECT_EQ(Text(view, "UnjoinablePivot/Timer"), "next in 1h");
    EXPECT_FALSE(Active(view, "RankGrid"));
    EXPECT_FALSE(Active(view, "JoinablePivot"));
    EXPECT_TRUE(Active(view, "UnjoinablePivot/DontNotifyPivot")) << "not asked to notify yet";
    EXPECT_FALSE(Active(view, "UnjoinablePivot/NotifyPivot"));
}

TEST_F(SelectViewsTest, AFailedStatusUpdateAfterTheEndClosesTheSelectViewAsDismissed) {
    tournament->cloud->hasEnded = true;
    tournament->statusSucceeds = false;
    auto& view = Show<T::TournamentSelectView>();
    view.Initialize(tournament, tournament->cloud);
    // Taken before time runs, since the view closes itself during the steps that follow.
    auto state = states.back();
    Seconds(0.5f);
    EXPECT_EQ(tournament->statusUpdates, 1);
    ASSERT_TRUE(state->HasResult());
    // The fallback of -1 differs from the expected 1, so a missing or differently typed result
    // cannot pass.
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(state->ClosingResult(), -1), 1);
}

TEST_F(SelectViewsTest, TheInfoViewLabelsEachTierAndFillsTheRowsOfTheRankShown) {
    auto& view = Show<T::TournamentInfoView>();
    view.Initialize(tournament, TournamentRank::Bronze);
    // Lists the position labels of the active rows alone, because rows no longer needed are hidden
    // and stay in Rows().
    auto texts = [&view] {
        std::vector<std::string> shown;
        for (auto* row : view.Rows())
            if (row->gameObject()->activeSelf()) shown.push_back(row->positionNumber->Text());
        return shown;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2-3", "4-10"}));
    // The number of participants follows the last place of the lowest tier, which is 10 for Bronze
    // and 20 for Silver.
    EXPECT_NE(Text(view, "Participants").find("10"), std::string::npos);
    EXPECT_EQ(Selected(view.rankButtons), std::vector<TournamentRank>{TournamentRank::Bronze});

    // Silver has more tiers than the rows made for Bronze: its own bands, all of them.
    OmbrelUI::UIEvent tap;
    // The event carries the rank as an int, and the handler is called directly with it, without
    // going through a button.
    tap.payload = static_cast<int>(TournamentRank::Silver);
    view.TournamentButtonClicked(tap);
    EXPECT_EQ(view.Rank(), TournamentRank::Silver);
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2", "3-5", "6-20"}));
    EXPECT_NE(Text(view, "Participants").find("20"), std::string::npos);
    EXPECT_EQ(Selected(view.rankButtons), std::vector<TournamentRank>{TournamentRank::Silver});
    EXPECT_NE(Text(view, "Title").find("Silver League"), std::string::npos);

    // Fewer tiers: the extra rows hide.
    tournament->highestUnlocked = TournamentRank::Bronze;
    tap.payload = static_cast<int>(TournamentRank::Gold);
    view.TournamentButtonClicked(tap);
    EXPECT_EQ(view.Rank(), TournamentRank::Gold) << "a locked rank can be inspected";
    // Four rows exist after Silver and Gold has two tiers, so two rows must be hidden for this
    // list to match.
    EXPECT_EQ(texts(), (std::vector<std::string>{"1", "2-30"}));
}

TEST_F(SelectViewsTest, AnimatingTheAvatarToTheLastRowMakesNoJumpAndRewardsAfterTheShortWait) {
    auto& view = Show<T::TournamentInfoView>();
    view.Initialize(tournament, TournamentRank::Bronze);
    Frames(2);
    const auto rows = view.Rows();
    // Stops the test here if the count is wrong, since rows[2] is used next.
    ASSERT_EQ(rows.size(), 3u);
    auto* recorder = rows[2]->gameObject()->AddComponent<RecordingRewardRow>();
    auto animations = recorder->animations;
    engine::GameObject* avatar = view.avatarPivot.Get();
    EXPECT_FALSE(avatar->activeSelf());
    // Index 2 is the last of three rows, where the avatar also starts, so there is no distance to
    // jump.
    RunOnPool(view.AnimateAvatar(2));
    engine.Step(kFrame);
    EXPECT_TRUE(avatar->activeSelf());
    const engine::Vector3 placed = avatar->transform()->position();
    // With no jump, the reward is due after the wait before the avatar, its attention animation
    // and the short wait before the reward. Taking the curve's own duration keeps the test right
    // if the curve changes.
    const float beforeReward = T::TournamentInfoView::kWaitBeforeAvatar + view.avatarAttentionCurve.Duration() + T::TournamentInfoView::kWaitBeforeReward;
    // Stops a few frames short of the due time, so rounding to whole steps cannot trigger the
    // reward early. The four further frames below then pass it.
    Seconds(beforeReward - 3 * kFrame);
    EXPECT_EQ(*animations, 0);
    EXPECT_EQ(avatar->transform()->position().x, placed.x) << "no jump";
    EXPECT_EQ(avatar->transform()->position().y, placed.y);
    Seconds(4 * kFrame);
    EXPECT_EQ(*animations, 1);
}

TEST_F(SelectViewsTest, AnimatingTheAvatarUpTwoTiersArcsSidewaysAndEndsOnTheTargetRow) {
    auto& view = Show<T::TournamentInfoView>();
    view.Initialize(tournament, TournamentRank::Bronze);
    Frames(2);
    const auto rows = view.Rows();
    auto animations = rows[0]->gameObject()->AddComponent<RecordingRewardRow>()->animations;
    engine::GameObject* avatar = view.avatarPivot.Get();
    RunOnPool(view.AnimateAvatar(0));
    engine.Step(kFrame);
    const engine::Vector3 start = avatar->transform()->position();
    // Runs through the wait and the attention animation and then half a second into the jump,
    // where the sideways arc is wide.
    Seconds(T::TournamentInfoView::kWaitBeforeAvatar + view.avatarAttentionCurve.Duration() + 0.5f);
    EXPECT_LT(avatar->transform()->position().x, start.x - 25.0f) << "half-way through the jump the avatar is out to the side";
    Seconds(2.0f);
    EXPECT_EQ(*animations, 1);
    const auto* element = rows[0]->gameObject()->GetComponent<OmbrelUI::UIElement>();
    // The target is the middle of the row's left edge: half the width to the left of its origin,
    // turned into world space. A row 200 wide gives a local x of -100.
    const engine::Vector3 target = rows[0]->transform()->TransformPoint(engine::Vector3(-0.5f * element->Size().x, 0, 0));
    EXPECT_NEAR(avatar->transform()->position().x, target.x, 0.01f);
    EXPECT_NEAR(avatar->transform()->position().y, target.y, 0.01f);
}

TEST_F(SelectViewsTest, TheOverlayShowsThePlayerToBeatOrWithNobodyLeftThePlayersOwnTotalAndPicture) {
    tournament->totalScore = "12,345";
    // The two ids differ on purpose: the picture request below must contain the external id and
    // not the cloud one.
    account->userId = "cloud-me";
    account->externalId = "ext-me";
    auto& view = Show<T::TournamentViewButtons>();
    view.Initialize(tournament, account);
    EXPECT_EQ(Text(view, "TotalScore"), "12,345");
    // Nobody is left to beat yet, so this label repeats the player's own total.
    EXPECT_EQ(Text(view, "NextPlayerToBeat/Score"), "12,345");
    EXPECT_EQ(images->users, std::vector<std::string>{"my-device|google|ext-me"});

    T::TournamentScore rival;
    rival.score = 20000;
    rival.deviceId = "rival-device";
    tournament->nextToBeat = rival;
    tournament->cloud->active = true;
    // The rival is set before the event is raised, because the overlay reads the next player to
    // beat when it hears of the update.
    tournament->cloud->RaiseUpdated();
    EXPECT_NE(Text(view, "NextPlayerToBeat/Score"), "12,345");
    // The portrait is picked by a hash of the rival's device id, so the test can work out the same
    // path and check that this texture was really loaded.
    EXPECT_TRUE(engine::TextureResources::IsLoaded(*services->setup->GetRandomPortrait(VantrelModules::PuzzleCloud::StableTextHash("rival-device"))));

    Frames(2);
    EXPECT_EQ(Text(view, "Countdown"), "ends in 2h");
    int exits = 0;
    auto exit = view.DidExit().Subscribe([&exits] { ++exits; });
    Tap(view, "BackButton");
    EXPECT_EQ(exits, 1);
}

TEST_F(SelectViewsTest, JoiningWithATicketFliesItAndClosesAsJoinedWhileWithoutOneTheViewStaysAfterTheShop) {
    tournament->cloud->open = true;
    tournament->highestAvailable = TournamentRank::Bronze;
    auto& view = Show<T::TournamentSelectView>();
    view.Initialize(tournament, tournament->cloud);
    auto state = states.back();
    Frames(2);

    // No ticket: the shop shows for the selected rank; dismissed, the view stays.
    Tap(view, "JoinablePivot/JoinButton");
    Frames(2);
    EXPECT_EQ(tournament->shopsShown, 1);
    auto* shop = manager->FindView<Fablewick::Tournament::TicketShopView>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->SelectedRank(), TournamentRank::Bronze);
    // Closes the shop without giving a ticket. The waiting TryJoin then counts again, finds none
    // and ends without calling whenDone.
    shop->DismissClicked();
    Seconds(1.0f);
    EXPECT_FALSE(state->HasResult()) << "no ticket, no join";
    // The joining state must be cleared after the failed attempt, or the second tap below would
    // have no effect.
    EXPECT_FALSE(view.Joining());

    tournament->tickets[TournamentRank::Bronze] = 2;
    Tap(view, "JoinablePivot/JoinButton");
    // Leaves time for the ticket's flight, which has to end before the view closes as joined.
    Seconds(2.0f);
    // One of the two tickets was spent, so the single tap led to exactly one join.
    EXPECT_EQ(tournament->tickets[TournamentRank::Bronze], 1);
    ASSERT_TRUE(state->HasResult());
    EXPECT_EQ(OmbrelUI::ViewResultOr<int>(state->ClosingResult(), -1), static_cast<int>(T::TournamentSelectView::CloseResult::Joined));
}

}  // namespace tournament_select_test
