// The life bar's and life button's texts on a moved clock, and the out-of-lives view's purchase,
// video, login row and placement-displayed event.
#include "game/store/lives/views/LifeWidgets.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/lives/LivesOverlay.h"
#include "game/store/lives/ILivesManager.h"
#include "game/store/shop/views/StoreViewServices.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/economy/ports/StandInShop.h"

#include <gtest/gtest.h>

namespace lifewidgets_test {
namespace {

using storeviews::NoMoreLivesView;

struct Lives final : Fablewick::Lives::ILivesManager {
    bool IsOutOfLives() const override { return false; }
    // Derived from the same field as the time left, so the two answers cannot contradict each
    // other.
    bool HasUnlimitedLives() const override { return unlimitedSeconds > 0; }
    int GetTimeLeftForInfiniteLives() const override { return unlimitedSeconds; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    engine::EventView<const Fablewick::Lives::LivesChangedInfo&> LivesChanged() override { return changed; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filled; }
    // One event object serves both this and LivesFilled; the tests here raise neither.
    engine::EventView<> LifeWasRegenerated() override { return plain; }
    engine::EventView<> LivesFilled() override { return plain; }
    engine::EventView<> UnlimitedLivesChanged() override { return unlimited; }
    engine::EventView<const Fablewick::Lives::MaxLivesChangedInfo&> MaxLivesChanged() override { return maxChanged; }
    int LifeRegenerationMaxCount() const override { return maximum; }
    int GetRegenerationTimeLeft() const override { return secondsLeft; }
    void ChangeMaxLives(int) override {}
    int maximum = 5, secondsLeft = 0, unlimitedSeconds = 0;
    engine::Event<const Fablewick::Lives::LivesChangedInfo&> changed;
    engine::Event<int> filled;
    engine::Event<> plain, unlimited;
    engine::Event<const Fablewick::Lives::MaxLivesChangedInfo&> maxChanged;
};

struct Tournament final : storeviews::ITournamentLives {
    int Lives() const override { return lives; }
    int MaxLives() const override { return 3; }
    // Differs from the ordinary lives' times used in the tests, so a text of "02:05" proves that
    // the tournament was asked.
    int SecondsUntilNextLife() const override { return 125; }
    int lives = 1;
};

struct Videos final : storeviews::IRewardedVideos {
    void RequestVideo(const std::string&) override { ++requested; }
    // This answer and the next are fixed, which leaves the placement switch and the cooldown as
    // the conditions a test can vary.
    bool IsRequestingVideo(const std::string&) const override { return false; }
    bool CanShowRewardedVideo(const std::string&) const override { return true; }
    bool IsPlacementEnabled(const std::string&) const override { return enabled; }
    bool IsInCooldown(const std::string&) const override { return cooldown; }
    std::string CooldownTimeLeftText(const std::string&) const override { return "00:42"; }
    // The parameters and the callback are taken by value, so the coroutine keeps its own copies
    // across the suspension; references could outlive the caller's objects.
    Fibers::Coroutine ShowRewardedVideo(storeviews::VideoParameters parameters, std::function<void(bool)> completed) override {
        shown.push_back(parameters);
        co_yield nullptr;
        // The outcome is read when the coroutine resumes, so the value of the flag at that moment
        // counts.
        completed(watchedToEnd);
    }
    void LogPlacementDisplayed(const storeviews::VideoParameters& parameters) override { displayed.push_back(parameters); }
    bool enabled = true, cooldown = false, watchedToEnd = true;
    int requested = 0;
    std::vector<storeviews::VideoParameters> shown, displayed;
};

struct Account final : storeviews::IStoreAccount {
    bool IsLoggedIn() const override { return loggedIn; }
    bool IsDetached() const override { return detached; }
    engine::EventView<> LoggedIn() override { return loggedInEvent; }
    Fibers::Coroutine Login() override {
        co_yield nullptr;
        // The state changes before the event, so a listener that asks during the event finds the
        // player logged in.
        loggedIn = true;
        loggedInEvent.Invoke();
    }
    bool loggedIn = false, detached = false;
    engine::Event<> loggedInEvent;
};

class LifeWidgetsTest : public ::testing::Test {
protected:
    LifeWidgetsTest() {
        services->inventory = inventory;
        services->lives = lives;
        services->tournament = tournament;
        services->videos = videos;
        services->account = account;
        services->shop = shop;
        services->shopHelper = shop;
        shop->AddItem("ShopItemExtraLives", 60, "Refill");
        storeviews::StoreViewServices::Set(services);
    }
    // Takes the fakes out of the static slot, so that a later test does not find the services of
    // this one.
    ~LifeWidgetsTest() override { storeviews::StoreViewServices::Set(nullptr); }

    template <class T>
    T& Add() {
        // The engine's object owns the component; the reference is valid as long as that object
        // lives.
        return *engine.CreateGameObject("Widget")->AddComponent<T>();
    }
    // Plays the steps of a showing in order: load with parameters, appear, get focus. The overlay
    // has to be set before the loading starts. A first parameter of true asks for tournament
    // lives, an empty list for ordinary ones.
    NoMoreLivesView& Open(OmbrelUI::ViewParameters parameters, bool withOverlay = true) {
        NoMoreLivesView& view = Add<NoMoreLivesView>();
        if (withOverlay) view.livesOverlay = &Add<widgets::LivesOverlay>();
        view.LoadedFromPool(std::move(parameters));
        view.ViewWillAppear();
        view.ViewGotFocus();
        return view;
    }
    // The fallback of -1 means that the view has no integer result yet, which keeps a view that
    // stayed open apart from the results 0 and 1.
    static int Result(const NoMoreLivesView& view) { return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1); }
    void Frames(int n) {
        // A frame is 0.05 s, so twenty of them make one second.
        for (int i = 0; i < n; ++i) engine.Step(0.05f);
    }

    // Declared first and so destroyed last, after the fixture's own references to the fakes are
    // gone.
    engine::Engine engine;
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>(inventory);
    std::shared_ptr<Lives> lives = std::make_shared<Lives>();
    std::shared_ptr<Tournament> tournament = std::make_shared<Tournament>();
    std::shared_ptr<Videos> videos = std::make_shared<Videos>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::shared_ptr<storeviews::StoreViewServices> services = std::make_shared<storeviews::StoreViewServices>();
};

TEST_F(LifeWidgetsTest, TheBarsTimerAndCounterReadTheLivesTheirTimeAndTheUnlimitedTime) {
    // The unlimited case is 90187 s and reads 25:03:07, so hours run on past a day. The tournament
    // case ignores the 3 lives and 90 s of the ordinary kind and takes 2 from its own item and 125
    // s from the tournament. The paused bar has not been refreshed yet, so both its texts are
    // still empty.
    struct Case {
        const char* name;
        const char* type;
        int lives, secondsLeft, unlimitedSeconds;
        bool paused;
        const char* timer;
        const char* counter;
        bool unlimited;
    } cases[] = {
        {"full", "Life", 5, 0, 0, false, "Full", "5", false},
        {"full while paused keeps its text", "Life", 5, 0, 0, true, "", "", false},
        {"three of five", "Life", 3, 90, 0, false, "01:30", "3", false},
        {"over an hour", "Life", 3, 65 * 60, 0, false, "05:00", "3", false},
        {"unlimited", "Life", 3, 90, 25 * 3600 + 3 * 60 + 7, false, "25:03:07", "3", true},
        {"tournament", "TournamentLife", 3, 90, 0, false, "02:05", "2", false},
    };
    for (const Case& c : cases) {
        inventory->SetAmount(economy::kLife, c.lives);
        inventory->SetAmount("TournamentLife", 2);
        lives->secondsLeft = c.secondsLeft;
        lives->unlimitedSeconds = c.unlimitedSeconds;
        engine::GameObject* object = engine.CreateGameObject("LifeBar");
        // The object is inactive while the bar is added and set up, so its first refresh already
        // knows the pause and the kind of lives. No frame is stepped before the checks, which
        // means that the activation itself must fill the texts.
        object->SetActive(false);
        auto* bar = object->AddComponent<storeviews::LifeBar>();
        bar->PauseRefreshingLives(c.paused);
        bar->SetLivesType(std::string(c.type));
        object->SetActive(true);
        EXPECT_EQ(bar->TimerText(), c.timer) << c.name;
        EXPECT_EQ(bar->CounterText(), c.counter) << c.name;
        EXPECT_EQ(bar->UnlimitedShown(), c.unlimited) << c.name;
    }
}

TEST_F(LifeWidgetsTest, TheBarTicksOncePerSecondShowsTheTournamentHeartAndResumesWhenUnpaused) {
    inventory->SetAmount(economy::kLife, 2);
    lives->secondsLeft = 90;
    auto& bar = Add<storeviews::LifeBar>();
    Frames(1);
    EXPECT_EQ(bar.TimerText(), "01:30");
    lives->secondsLeft = 89;
    // Five frames bring the total to 0.3 s, before the first tick; the twenty that follow bring it
    // to 1.3 s, past one tick, so 89 s then shows as 01:29.
    Frames(5);
    EXPECT_EQ(bar.TimerText(), "01:30") << "not before a second has passed";
    Frames(20);
    EXPECT_EQ(bar.TimerText(), "01:29");
    bar.PauseRefreshingLives(true);
    // The paused bar must ignore this change and keep showing 2.
    inventory->Add(economy::kLife, 1, std::string("test"));
    EXPECT_EQ(bar.CounterText(), "2");
    // Ending the pause refreshes at once, without a frame, and catches up on the life added
    // meanwhile.
    bar.PauseRefreshingLives(false);
    EXPECT_EQ(bar.CounterText(), "3");
    bar.SetLivesType(std::string("TournamentLife"));
    EXPECT_EQ(bar.HeartSpriteName(), "heartTournament");
}

TEST_F(LifeWidgetsTest, TheLifeButtonCountsOnlyAfterAChangeAndReadsFullWithoutTime) {
    auto& button = Add<storeviews::LifeButton>();
    Frames(1);
    // The counter stays empty until the inventory reports a change, while the timer reads "Full"
    // merely because no time is left, even with 0 lives.
    EXPECT_EQ(button.CounterText(), "");
    EXPECT_EQ(button.TimerText(), "Full");
    inventory->Add(economy::kLife, 4, std::string("test"));
    // Set after the inventory change, so 01:01 has to come from a refresh during the next frame
    // and not from the change itself.
    lives->secondsLeft = 61;
    Frames(1);
    EXPECT_EQ(button.CounterText(), "4");
    EXPECT_EQ(button.TimerText(), "01:01");
}

TEST_F(LifeWidgetsTest, BuyingRefillsThroughTheExtraLivesItemAndClosesWithItsOutcome) {
    // The refill costs 60: with 100 coins the view closes with 1, with 10 coins it closes with 0.
    struct Case {
        const char* name;
        int coins;
        int result;
    } cases[] = {{"paid", 100, 1}, {"too few coins", 10, 0}};
    for (const Case& c : cases) {
        inventory->SetAmount(economy::kCoin, c.coins);
        inventory->SetAmount(economy::kLife, 0);
        NoMoreLivesView& view = Open({});
        EXPECT_EQ(view.PriceText(), "60");
        view.BuyLives();
        // Two seconds of frames let the purchase run to its end and the view set its result.
        Frames(40);
        EXPECT_EQ(Result(view), c.result) << c.name;
        // Stops the test here if nothing was bought, since the last element of an empty list must
        // not be read.
        ASSERT_FALSE(shop->Purchases().empty());
        EXPECT_EQ(shop->Purchases().back().item, economy::ShopItemIdentifier("ShopItemExtraLives")) << c.name;
        EXPECT_EQ(shop->Purchases().back().analyticsTag, "No more lives") << c.name;
        EXPECT_EQ(inventory->GetAmount(economy::kLife), 0) << c.name << ": the lives service fills, not the view";
    }
}

TEST_F(LifeWidgetsTest, AWatchedVideoGivesOneLifeOfThePlayedKindAndClosesWithOne) {
    // The kind passed to the view decides which item is credited. Each case checks a different
    // item, so the first life cannot make the second case pass.
    struct Case {
        OmbrelUI::ViewParameters parameters;
        const char* item;
    } cases[] = {{{}, "Life"}, {{true}, "TournamentLife"}};
    for (const Case& c : cases) {
        NoMoreLivesView& view = Open(c.parameters);
        view.WatchVideoGetFreeLives();
        // The video suspends once before it reports, so the life and the result need at least one
        // more frame.
        Frames(3);
        EXPECT_EQ(inventory->GetAmount(c.item), 1) << c.item;
        EXPECT_EQ(Result(view), 1) << c.item;
        EXPECT_EQ(videos->shown.back(), (storeviews::VideoParameters{"OutOfLives", c.item, 1}));
    }
}

TEST_F(LifeWidgetsTest, AVideoClosedEarlyChangesNothingAndWithoutAnOverlayTheLifeIsGivenAndTheViewStays) {
    videos->watchedToEnd = false;
    NoMoreLivesView& early = Open({});
    early.WatchVideoGetFreeLives();
    Frames(3);
    EXPECT_EQ(inventory->GetAmount(economy::kLife), 0);
    // A video that was not watched to the end leaves the view open, so the player can still choose
    // something else.
    EXPECT_EQ(Result(early), -1);
    videos->watchedToEnd = true;
    // The view before this one credited nothing, so the single life found below comes from this
    // view. Without an overlay it stays without a result, although the life is given.
    NoMoreLivesView& bare = Open({}, false);
    bare.WatchVideoGetFreeLives();
    Frames(3);
    EXPECT_EQ(inventory->GetAmount(economy::kLife), 1);
    EXPECT_EQ(Result(bare), -1);
}

TEST_F(LifeWidgetsTest, TheLoginRowIsForAPlayerNeitherLoggedInNorDetachedAndALoginClosesWithZero) {
    struct Case {
        // Either flag is enough to hide the login row; it shows when both are false.
        bool loggedIn, detached, shown;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case& c : cases) {
        account->loggedIn = c.loggedIn;
        account->detached = c.detached;
        EXPECT_EQ(Open({}).LoginShown(), c.shown) << c.loggedIn << c.detached;
    }
    // The last case leaves the account detached, so both flags are put back before the login is
    // tried.
    account->loggedIn = false;
    account->detached = false;
    NoMoreLivesView& view = Open({});
    view.ButtonLogin();
    Frames(2);
    // A login closes with 0, the same result as a purchase that failed, and not with the 1 of a
    // refill.
    EXPECT_EQ(Result(view), 0);
}

TEST_F(LifeWidgetsTest, ThePlacementIsLoggedOnceAShowingWhenTheVideoFirstLeavesItsCooldown) {
    // Starting in the cooldown keeps the button hidden, and a placement that the player cannot see
    // must not be logged.
    videos->cooldown = true;
    NoMoreLivesView& view = Open({true});
    Frames(3);
    EXPECT_FALSE(view.VideoButtonShown());
    EXPECT_TRUE(videos->displayed.empty());
    videos->cooldown = false;
    Frames(3);
    // The cooldown starts again while the view is open; the button must not disappear under the
    // player's finger.
    videos->cooldown = true;
    Frames(3);
    EXPECT_TRUE(view.VideoButtonShown()) << "it stays available for the showing";
    // One entry after several frames, before and after the second cooldown, shows that the logging
    // is tied to the first time the button becomes available and not to each refresh.
    EXPECT_EQ(videos->displayed, (std::vector<storeviews::VideoParameters>{{"OutOfLives", "TournamentLife", 1}}));
    EXPECT_EQ(view.TimerText(), "02:05");
}

}  // namespace
}  // namespace lifewidgets_test
