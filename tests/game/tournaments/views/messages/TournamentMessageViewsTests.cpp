// The tournament's message views made from the shipped templates and shown by the view manager,
// over a stub tournament; texts go through a localisation that brackets what it translates.
#include "game/tournaments/views/messages/GameTournamentMessageViews.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"

#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/localisation/L.h"
#include "tests/game/tournaments/TournamentStubs.h"
#include "tests/support/BracketLocalization.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace tournament_messages_test {

namespace T = VantrelModules::Tournament;
using namespace Fablewick::Tournament;

// Holds its exit until the test lets it go.
class HeldExit final : public engine::Behaviour, public T::TournamentTutorialView::IExtension {
public:
    // Keeps each text in the order it arrives. The view hands over text that is already
    // translated, so a step "Only" is stored as "[Only]".
    void SetTutorialText(const std::string& text) override { texts.push_back(text); }
    // Counts the start of the exit, then yields frame after frame until released is set. The flag
    // is read again on each resumption, so after setting it a test must run at least one frame
    // before the exit can end.
    Fibers::Coroutine AnimateExit() override {
        ++exits;
        while (!released) co_yield nullptr;
    }
    std::vector<std::string> texts;
    int exits = 0;
    bool released = false;
};

// What the extension was asked, kept by the test: the extension goes with the view once it closes.
struct GivingRecord {
    // Holds the rewards of the latest call, since SetRewardVisuals replaces the list instead of
    // adding to it.
    std::vector<economy::ItemAmount> shown;
    int animations = 0;
};

class GivingRewards final : public engine::Behaviour, public T::TournamentUnlockedView::IExtension {
public:
    void SetRewardVisuals(const std::vector<economy::ItemAmount>& rewards) override { record->shown = rewards; }
    // Counts the start and then stays alive across two yields, so giving the rewards takes some
    // frames and a wrongly started second animation would show in the count.
    Fibers::Coroutine AnimateGivingRewards() override {
        ++record->animations;
        co_yield nullptr;
        co_yield nullptr;
    }
    // Shared so that a test can copy the pointer while the view is open and still read the counts
    // after the component has been destroyed.
    std::shared_ptr<GivingRecord> record = std::make_shared<GivingRecord>();
};

class MessageViewsTest : public toolkit_test::ViewsTest {
protected:
    // Points the process-wide localisation, project settings and screen services at this test's
    // objects and registers the component types the templates use. This has to be finished before
    // the first view is shown. The members declared further down already exist here, because their
    // initialisers run before this body.
    MessageViewsTest() {
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        T::RegisterTournamentMessageViews(engine.registry());
        RegisterGameTournamentMessageViews(engine.registry());
        // The shipped view table, read again from the data folder.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);

        // The suffix becomes part of each rank's display name, as in "Silver League", which the
        // tests then look for in the labels.
        auto setup = tournament_stubs::ThreeRanks(" League");
        auto config = std::make_shared<T::TournamentConfig>();
        // Three different levels, so that a text naming 20 can only have been built from the
        // Silver entry and not from a neighbouring rank's.
        config->LevelNrRequiredForTournament = 3;
        config->LevelNrRequiredForSilverTournament = 20;
        config->LevelNrRequiredForGoldTournament = 40;
        services->tournament = tournament;
        services->setup = setup;
        services->config = config;
        services->inventory = inventory;
        TournamentScreenServices::Set(services);
        // Input is a static switch, so it is turned on here whatever an earlier test left behind;
        // the tutorial tests depend on starting from enabled input.
        OmbrelUI::UICamera::EnableInput();
    }
    // Clears the statics set by the constructor, so the next fixture does not meet this test's
    // services or localisation.
    ~MessageViewsTest() override {
        TournamentScreenServices::Set(nullptr);
        VantrelModules::Localization::L::SetRuntime(nullptr);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
    }

    // Shows the view and returns it as its own type; a view of another type makes the reference
    // cast throw. Each call replaces state, so state belongs to the view shown last.
    template <class V>
    V& Show(OmbrelUI::OptionalViewParameters parameters = std::nullopt) {
        state = manager->ShowView<V>(std::move(parameters));
        EXPECT_TRUE(state && state->View());
        return dynamic_cast<V&>(*state->View());
    }
    // The path is relative to the view's own transform and must lead to an object that carries a
    // label, since neither lookup is checked.
    static std::string Text(const engine::Component& view, const char* path) {
        return view.transform()->Find(path)->gameObject()->GetComponent<OmbrelUI::UILabel>()->Text();
    }
    // Calls the button's click handler directly instead of sending pointer input. The button may
    // sit on the named object or below it.
    static void Tap(const engine::Component& view, const char* path) {
        view.transform()->Find(path)->gameObject()->GetComponentInChildren<OmbrelUI::UIButton>(true)->OnClick();
    }
    // Reads the object's own flag and ignores its parents, so an object under a hidden parent can
    // still count as shown.
    static bool Shown(const engine::Component& view, const char* path) { return view.transform()->Find(path)->gameObject()->activeSelf(); }
    // Empty while the view has no result yet, which keeps "still open" apart from "closed with 0".
    // A result that is not an int comes back as -1 and so matches no expected value.
    static std::optional<int> Closing(const OmbrelUI::UIView& view) {
        if (!view.ClosingResult().has_value()) return std::nullopt;
        return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1);
    }

    std::shared_ptr<tournament_stubs::StubTournament> tournament = std::make_shared<tournament_stubs::StubTournament>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<TournamentScreenServices> services = std::make_shared<TournamentScreenServices>();
    // Outlives the view it describes, so a closing result can still be read from it once the view
    // object has gone.
    std::shared_ptr<OmbrelUI::UIViewState> state;
};

TEST_F(MessageViewsTest, TheTutorialShowsEachStepUntilContinueAndClosesAfterTheLast) {
    auto& view = Show<T::TournamentTutorialView>();
    Frames(2);
    view.StartShowingSteps({{"First"}, {"Second"}});
    EXPECT_EQ(Text(view, "Bubble/Message"), "[First]");
    // Frames passing must not advance the tutorial; the second step waits for the tap.
    Frames(3);
    EXPECT_EQ(Text(view, "Bubble/Message"), "[First]") << "waits for continue";
    Tap(view, "ContinueButton");
    Frames(1);
    EXPECT_EQ(Text(view, "Bubble/Message"), "[Second]");
    // Showing the last step is not the end: one more continue is needed before the view gets its
    // result.
    EXPECT_FALSE(Closing(view).has_value());
    Tap(view, "ContinueButton");
    Frames(1);
    EXPECT_FALSE(Shown(view, "ContinueButton"));
    EXPECT_EQ(Closing(view), 0);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

// With an empty list there is nothing to wait for, so the checks follow with no frame in between:
// the button is already hidden, the result already 0 and input already back on.
TEST_F(MessageViewsTest, ATutorialWithoutStepsHidesContinueRunsTheExitAndClosesAtOnce) {
    auto& view = Show<T::TournamentTutorialView>();
    Frames(2);
    view.StartShowingSteps({});
    EXPECT_FALSE(Shown(view, "ContinueButton"));
    EXPECT_EQ(Closing(view), 0);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(MessageViewsTest, TheTutorialsExitHoldsInputUntilItEndsOrTheViewGoes) {
    // Runs the same held exit twice: first it is released and ends normally, then the view is
    // destroyed while the exit is still waiting.
    for (const bool destroyed : {false, true}) {
        auto& view = Show<T::TournamentTutorialView>();
        // Removes the template's own extension at once, not at the end of the frame, so that
        // HeldExit is the one in place when the steps start.
        engine::Object::DestroyImmediate(view.gameObject()->GetComponent<TournamentTutorialViewExtension>());
        auto* exit = view.gameObject()->AddComponent<HeldExit>();
        Frames(2);
        view.StartShowingSteps({{"Only"}});
        EXPECT_EQ(exit->texts, std::vector<std::string>{"[Only]"});
        Tap(view, "ContinueButton");
        Frames(2);
        EXPECT_EQ(exit->exits, 1);
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        EXPECT_FALSE(Closing(view).has_value()) << "closes once the exit has ended";
        if (destroyed) {
            // The exit is never released here, so input can come back on only because the view
            // goes away.
            engine::Object::Destroy(view.gameObject());
            Frames(2);
        } else {
            exit->released = true;
            Frames(1);
            EXPECT_EQ(Closing(view), 0);
            // Gives the closed view time to leave before the next round shows a new one.
            Frames(20);
        }
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << destroyed;
    }
}

TEST_F(MessageViewsTest, TheLockedViewTellsTheLevelThatOpensTheRank) {
    auto& view = Show<T::TournamentLockedView>();
    view.Initialize(tournament, T::TournamentRank::Silver);
    EXPECT_EQ(Text(view, "RankName"), "[Silver League]");
    EXPECT_EQ(Text(view, "UnlockLabel"), "[Until level 40]");
    // The nested brackets show two translations: the rank name is translated first and put into
    // the sentence, and the sentence is then translated as a whole.
    EXPECT_EQ(Text(view, "Description"), "[Compete in [Silver League] tournaments and win fabulous prizes!]");
    EXPECT_EQ(view.transform()->Find("Trophy")->gameObject()->GetComponent<OmbrelUI::UIResourceQuad>()->TextureResource(), "Tournaments/SilverBigIcon");
    Tap(view, "DismissButton");
    EXPECT_EQ(Closing(view), 0);
}

TEST_F(MessageViewsTest, TheEndedViewShowsTheCurrentRankAndClosesOnClaim) {
    // Set before the view is initialised, because Initialize receives just the tournament and
    // takes the rank from it.
    tournament->currentRank = T::TournamentRank::Gold;
    auto& view = Show<T::TournamentEndedView>();
    Tap(view, "ClaimButton");
    EXPECT_FALSE(Closing(view).has_value()) << "claim is wired by Initialize";
    view.Initialize(tournament);
    EXPECT_EQ(view.Rank(), T::TournamentRank::Gold);
    EXPECT_EQ(Text(view, "RankName"), "[Gold League]");
    EXPECT_EQ(view.transform()->Find("RankIcon")->gameObject()->GetComponent<OmbrelUI::UIResourceQuad>()->TextureResource(), "Tournaments/GoldBigIcon");
    Tap(view, "ClaimButton");
    EXPECT_EQ(Closing(view), 0);
}

TEST_F(MessageViewsTest, TheUnlockedViewGivesItsRewardsOnceOnContinue) {
    auto& view = Show<T::TournamentUnlockedView>();
    engine::Object::DestroyImmediate(view.gameObject()->GetComponent<TournamentUnlockedViewExtension>());
    // Copies the shared record while the component is alive; the checks after the close read this
    // copy and never touch the component.
    const std::shared_ptr<GivingRecord> giving = view.gameObject()->AddComponent<GivingRewards>()->record;
    int completed = 0;
    view.Initialize({{"TicketBronze", 3}}, [&] { ++completed; });
    EXPECT_EQ(Text(view, "Title"), "[You just received 3 FREE Bronze Tickets!]");
    // No brackets here, so unlike the title this text does not pass through the localisation.
    EXPECT_EQ(Text(view, "Description"), "Prove you are the chambeeon by joining a tournament!") << "shown as written";
    ASSERT_EQ(giving->shown.size(), 1u);
    EXPECT_EQ(giving->shown[0].Amount, 3);

    // Two taps with no frame between them: the second arrives before the giving can have finished
    // and must start neither another animation nor another callback.
    Tap(view, "ContinueButton");
    Tap(view, "ContinueButton");
    EXPECT_EQ(Closing(view), 0);
    // Waits up to 30 frames for the callback and stops as soon as it has come, so the test does
    // not depend on the exact length of the closing.
    for (int i = 0; i < 30 && completed == 0; ++i) Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(giving->animations, 1);
    // Leaves room for a late second callback, which the count below would then show.
    Frames(20);
    EXPECT_EQ(completed, 1);
}

TEST_F(MessageViewsTest, ARewardShowsItsAmountFromTwoOn) {
    // An amount of 0 or 1 gives an empty text; from 2 on it is "x" and the number, so 5 becomes
    // "x5".
    for (const auto& [amount, text] : {std::pair{0, ""}, {1, ""}, {2, "x2"}, {5, "x5"}}) EXPECT_EQ(T::TournamentReward::AmountText(amount), text) << amount;
    auto meta = std::make_shared<economy::InventoryItemMetaData>();
    meta->iconSpriteName = "TicketGoldIcon";
    // The sprite name comes from the inventory's metadata for the item, so it must be there before
    // Init looks it up.
    inventory->SetMetaData("TicketGold", meta);
    engine::GameObject* object = engine.CreateGameObject("Reward");
    for (const char* part : {"Amount", "Icon"}) {
        engine::GameObject* child = engine.CreateGameObject(part);
        child->transform()->SetParent(object->transform(), false);
        // Starts with a leftover text, so the empty label below proves that Init overwrites it for
        // an amount of 1 and does not merely skip it.
        if (std::string(part) == "Amount") child->AddComponent<OmbrelUI::UILabel>()->SetText("stale");
        else child->AddComponent<OmbrelUI::UISprite>();
    }
    auto* reward = object->AddComponent<T::TournamentReward>();
    reward->Init({"TicketGold", 1});
    EXPECT_EQ(reward->amount->Text(), "");
    EXPECT_EQ(reward->icon->SpriteName(), "TicketGoldIcon");
}

TEST_F(MessageViewsTest, TheTicketEarnedViewShowsTheRanksTicketAndTheLevelThatOpensIt) {
    struct Case {
        T::TournamentRank rank;
        const char* sprite;
        const char* description;
    };
    for (const Case& c : {Case{T::TournamentRank::Bronze, "TicketBronze", "[Unlock level 3 to compete in Bronze tournaments and win fabulous prizes!]"},
                          Case{T::TournamentRank::Silver, "TicketSilver", "[Unlock level 20 to compete in Silver tournaments and win fabulous prizes!]"},
                          Case{T::TournamentRank::Gold, "TicketGold", "[Unlock level 40 to compete in Gold tournaments and win fabulous prizes!]"}}) {
        // The rank travels as a view parameter, so this view needs no separate Initialize call.
        auto& view = Show<TicketEarnedView>(OmbrelUI::ViewParameters{c.rank});
        EXPECT_EQ(view.ticket->SpriteName(), c.sprite);
        EXPECT_EQ(Text(view, "Description"), c.description);
        Tap(view, "DismissButton");
        EXPECT_EQ(Closing(view), 0);
        Frames(20);
    }
    // Without a rank the template's picture and text stay.
    auto& plain = Show<TicketEarnedView>();
    EXPECT_EQ(Text(plain, "Description").find("Unlock level"), std::string::npos);
    EXPECT_EQ(plain.ticket->SpriteName(), "Star");
}

TEST_F(MessageViewsTest, TheSubmitScoreViewSendsTheKeptScoreAndOffersRetryAfterAFailure) {
    // Nothing kept: closes with 1 at once.
    auto& idle = Show<TournamentSubmitScoreView>();
    EXPECT_EQ(Closing(idle), 1);
    EXPECT_TRUE(tournament->cloud->submitted.empty());
    Frames(20);

    tournament->currentRank = T::TournamentRank::Silver;
    tournament->unsubmitted = Vantrel::LocalScore{};
    tournament->unsubmitted->Leaderboard = 4;
    tournament->unsubmitted->Score = 1200;
    // Makes the stub's submission fail for as long as it is set; resetting it further down lets
    // the retry succeed.
    tournament->cloud->submitError = T::TournamentCloudError{};
    auto& view = Show<TournamentSubmitScoreView>();
    EXPECT_EQ(Text(view, "RankName"), "Silver League");
    EXPECT_EQ(view.transform()->Find("RankIcon")->gameObject()->GetComponent<OmbrelUI::UIResourceQuad>()->TextureResource(), "Tournament/MedalSilver");
    EXPECT_TRUE(Shown(view, "WaitPivot"));
    EXPECT_FALSE(Shown(view, "RetryPivot"));
    Frames(3);
    // Each entry pairs the leaderboard with the score, so leaderboard 4 with 1200 points is
    // recorded even though the submission failed.
    EXPECT_EQ((tournament->cloud->submitted), (std::vector<std::pair<int, int>>{{4, 1200}}));
    EXPECT_TRUE(Shown(view, "RetryPivot"));
    EXPECT_FALSE(Shown(view, "WaitPivot"));
    EXPECT_FALSE(Closing(view).has_value());
    EXPECT_TRUE(tournament->unsubmitted.has_value()) << "a failed score is kept";

    tournament->cloud->submitError.reset();
    Tap(view, "RetryPivot/RetryButton");
    EXPECT_TRUE(Shown(view, "WaitPivot"));
    // The view goes with its close: its state keeps the result.
    for (int i = 0; i < 30 && !state->IsClosed(); ++i) Frames(1);
    // One entry from the failed attempt and one from the retry.
    EXPECT_EQ(tournament->cloud->submitted.size(), 2u);
    EXPECT_EQ(state->ResultOr(-1), 1);
    EXPECT_FALSE(tournament->unsubmitted.has_value());
}

TEST_F(MessageViewsTest, TheCompletedViewClosesWithZero) {
    // Needs no Initialize: the dismiss button works as soon as the view is shown.
    auto& view = Show<TournamentCompletedView>();
    Tap(view, "DismissButton");
    EXPECT_EQ(Closing(view), 0);
}

}  // namespace tournament_messages_test
