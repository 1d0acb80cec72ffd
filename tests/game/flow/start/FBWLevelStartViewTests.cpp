// The game's level start view made from its shipped template over in-memory level data: titles
// and goals by the kind of level, the booster buttons' states, taps and purchases, play storing
// the chosen boosters, the slides-and-ladders row, the hot-streak add-on and the
// scheduled-booster button switcher.
#include "tests/game/flow/start/StartViewFakes.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/flow/start/ScheduledBoosterButtonSwitcher.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gtest/gtest.h>

namespace start_test {
namespace {

using leveldialogs::BoosterButton;
using leveldialogs::LevelStartDialog;
using levels::testing::LevelEntryStub;
using VantrelModules::Foundation::ManagerRepository;

// Shows the level start view over fake services and in-memory levels and checks what its dialog
// displays, selects and stores. The main fixture registers the services with the shared manager
// repository; tests arrange the fakes, then call Show, which makes the view from its template and
// initializes it from their state at that moment. A test that shows several views destroys each
// one before the next. The slide and ladder layout is also checked as a plain function. The second
// fixture builds the switcher by hand and steps the engine through its show, watching the input
// lock.
constexpr const char* kAim = "BoosterSuperAim";
constexpr const char* kQueue = "BoosterSuperQueue";
constexpr const char* kShield = "BoosterShield";

// Makes a level asset with one tile per piece id and sets nothing but the ids. That is enough for
// the view to tell a level with danger pieces from one without.
std::shared_ptr<levels::LevelAsset> AssetWith(std::vector<std::string> pieceIds) {
    auto asset = std::make_shared<levels::LevelAsset>();
    for (std::string& id : pieceIds) {
        levels::TileInfo tile;
        tile.piece.id = std::move(id);
        asset->tiles.push_back(tile);
    }
    return asset;
}

class FBWLevelStartViewTest : public toolkit_test::ViewsTest {
public:
    FBWLevelStartViewTest() {
        // The data path and the component types have to be in place before Show instantiates the
        // template.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        effects::RegisterEffectComponents(engine.registry());
        RegisterGameFlowStartComponents(engine.registry());
        // The repository is reached through static calls and outlives a test, so it is emptied
        // before this fixture adds its own services.
        ManagerRepository::Reset();
        // One fake serves as boosters, unlimited items and scheduled boosters, so a change a test
        // makes to it is seen through all three.
        services->boosters = boosters;
        services->unlimitedItems = boosters;
        services->scheduledBoosters = boosters;
        // A function and not a copy of the pointer, because hotStreak is still null here and tests
        // replace it later; a copy would stay null.
        services->hotStreak = [this] { return hotStreak; };
        services->slidesAndLadders = slidesAndLadders;
        services->hardStars = [this](const levels::LevelProxy&) { return hardStars; };
        services->analytics = analytics;
        services->dialogs = dialogs;
        ManagerRepository::Register(services);
        // Registered under the interface's type so that a lookup by IPreGameBoosters finds it,
        // while the member keeps the concrete type that tests use to set the auto-selection.
        ManagerRepository::Register(std::static_pointer_cast<IPreGameBoosters>(preGameBoosters),
                                    core::reflection::TypeOf<IPreGameBoosters>());
        for (const char* id : {kAim, kQueue, kShield}) {
            FakeStartBoosters::Booster b;
            // For the aim booster this gives the shop item "ShopBoosterSuperAim" and the sprite
            // "BoosterSuperAimIcon", the strings that the purchase and locked-view checks expect.
            b.meta = StartBoosterMetaData{id, 0, "Shop" + std::string(id), id + std::string("Icon")};
            boosters->boosters[id] = b;
        }
        // The stubs below refer to these entries as B/plain.asset, B/danger.asset and so on, so a
        // renamed key has to change there as well.
        bundle->entries["plain"] = AssetWith({"Normal:red"});
        bundle->entries["danger"] = AssetWith({"Normal:red", "MinusPiece:blue"});
        bundle->entries["endless"] = std::make_shared<levels::EndlessLevel>();
        // Main: index 0..9 plain, 10 with a minus piece, 11 hard; thresholds 100, 200, 300.
        std::vector<levels::LevelStub> stubs;
        for (int i = 0; i < 10; ++i) stubs.push_back(LevelEntryStub("B/plain.asset", i + 1));
        stubs.push_back(LevelEntryStub("B/danger.asset", 11));
        stubs.push_back(LevelEntryStub("B/plain.asset", 12));
        // Index 12: a gate with one level of its own.
        auto gate = std::make_shared<levels::GateAsset>();
        // The level inside the gate is reached by a path of two parts, {12, 0}, which
        // Level("Main", 12, 0) builds.
        gate->levelStubs = {LevelEntryStub("B/plain.asset", 13)};
        bundle->entries["gate"] = gate;
        stubs.push_back(levels::testing::GateStub(0, "B/gate.asset"));
        main = AddDatabase("MainLevelDatabase", "Main", std::move(stubs));
        // One entry per stub: ten plain levels, the danger level, the hard one and the gate make
        // 13. Only index 11 is then marked hard.
        main->levelDifficultyList.assign(13, levels::LevelDifficulty::Normal);
        main->levelDifficultyList[11] = levels::LevelDifficulty::Hard;
        AddDatabase("DailyQuestLevelDatabase", "Daily", {LevelEntryStub("B/plain.asset", 1)});
        AddDatabase("SlidesAndLaddersLevelDatabase", "SlidesAndLadders", {LevelEntryStub("B/plain.asset", 1)});
        AddDatabase("EndlessChallengeLevelDatabase", "EndlessChallenge", {LevelEntryStub("B/endless.asset", 1)});
        AddDatabase("TournamentLevelDatabase", "Tournament", {LevelEntryStub("B/danger.asset", 1)});
    }
    // The registered services hold functions that capture this fixture, so the repository must let
    // go of them before the fixture is gone.
    ~FBWLevelStartViewTest() override {
        bundle->entries.clear();
        ManagerRepository::Reset();
    }

    // Numbers the stubs by their position, so callers need not keep indices in step with the
    // order, and sets the bundle before the database joins the run.
    std::shared_ptr<levels::MapLevelDatabase> AddDatabase(std::string className, std::string map, std::vector<levels::LevelStub> stubs) {
        auto database = std::make_shared<levels::MapLevelDatabase>(std::move(className), levels::MapIdentifier(std::move(map)));
        for (std::size_t i = 0; i < stubs.size(); ++i) stubs[i].index = static_cast<int>(i);
        database->levelStubs = std::move(stubs);
        database->SetAssetBundle(bundle);
        return run.Add(database);
    }
    // Builds the proxy's path: one index for a level on the map itself, two for a level inside a
    // gate. The default inner of -1 adds no second part.
    static levels::LevelProxy Level(const char* map, int index, int inner = -1) {
        std::vector<int> path{index};
        if (inner >= 0) path.push_back(inner);
        return levels::LevelProxy(levels::MapIdentifier(map), path);
    }

    // Makes and initializes a view, then points the view member at it, which Dialog() and Button()
    // read. The previous view is not destroyed here; a caller does that first, while the member
    // still points to it.
    FBWLevelStartView& Show(const levels::LevelProxy& level) {
        view = engine.Instantiate<FBWLevelStartView>(std::string(GameLevelStartViewAssetFactory::LevelStartViewTemplate));
        EXPECT_NE(view, nullptr);
        view->Initialize(level, {}, nullptr, nullptr, nullptr);
        EXPECT_NE(view->Dialog(), nullptr);
        return *view;
    }
    LevelStartDialog& Dialog() { return *view->Dialog(); }
    // The buttons 0, 1 and 2 are aim, queue and shield. Using at() turns a button that the
    // template lacks into an exception instead of a read past the end.
    BoosterButton& Button(int i) { return *Dialog().boosterButtons.at(static_cast<std::size_t>(i)).Get(); }
    // An unassigned label gives a placeholder text, so the comparison fails readably instead of
    // dereferencing null.
    static std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : "<none>"; }

    core::reflection::ScopedRegistry registry;
    levels::testing::LevelDataRun run;
    std::shared_ptr<levels::testing::FakeEntrySource> bundle = std::make_shared<levels::testing::FakeEntrySource>();
    std::shared_ptr<levels::MapLevelDatabase> main;
    std::shared_ptr<FakeStartBoosters> boosters = std::make_shared<FakeStartBoosters>();
    // Null by default, which means no hot streak at all; tests that need one assign it before
    // Show.
    std::shared_ptr<FakeHotStreak> hotStreak;
    std::shared_ptr<FakeSlidesAndLadders> slidesAndLadders = std::make_shared<FakeSlidesAndLadders>();
    std::shared_ptr<RecordingStartAnalytics> analytics = std::make_shared<RecordingStartAnalytics>();
    std::shared_ptr<ScriptedStartDialogs> dialogs = std::make_shared<ScriptedStartDialogs>();
    std::shared_ptr<PreGameBoosters> preGameBoosters = std::make_shared<PreGameBoosters>(nullptr);
    std::shared_ptr<LevelStartViewServices> services = std::make_shared<LevelStartViewServices>();
    int hardStars = 0;
    // Not owned by the fixture. After the view's game object is destroyed the pointer must not be
    // used until the next Show sets it again.
    FBWLevelStartView* view = nullptr;
};

// The goal follows from the star thresholds 100, 200 and 300: one star with 150 points aims for
// 200, two stars with 250 aim for 300, three stars show the player's best, and no star gives the
// rescue text. The gate, daily quest, slides-and-ladders and endless cases have no goal text, and
// the endless one lights three stars although none is set.
TEST_F(FBWLevelStartViewTest, TitleAndGoalFollowTheKindOfLevelAndItsStars) {
    struct Case {
        const char* map;
        int index;
        int stars;
        int points;
        const char* title;
        const char* goal;
        int shownStars;
        int inner = -1;
    };
    const Case cases[] = {
        {"Main", 12, 2, 250, "Gate level", "", 2, 0},
        {"Main", 2, 2, 250, "Level 3", "Next Star: 300", 2},
        {"Main", 2, 1, 150, "Level 3", "Next Star: 200", 1},
        {"Main", 2, 0, 0, "Level 3", "Rescue the Kittens", 0},
        {"Main", 2, 3, 4321, "Level 3", "Your Best: 4321", 3},
        {"Tournament", 0, 0, 0, "Level 1", "Rescue the Kittens", 0},
        {"Daily", 0, 2, 250, "Daily Quest", "", 2},
        {"SlidesAndLadders", 0, 0, 0, "Slides N' Ladders", "", 0},
        {"EndlessChallenge", 0, 0, 0, "Endless Challenge", "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.title + " stars " + std::to_string(c.stars));
        const levels::LevelProxy level = Level(c.map, c.index, c.inner);
        // The Main level at index 2 comes up four times, so stars and points are set afresh for
        // every case before the view reads them.
        level.SetStars(c.stars);
        level.SetPoints(c.points);
        Show(level);
        EXPECT_EQ(Text(Dialog().levelLabel), c.title);
        EXPECT_EQ(Text(Dialog().nextGoalLabel), c.goal);
        int shown = 0;
        for (const auto& star : Dialog().stars) shown += star.sprite->gameObject()->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shownStars);
        engine::Object::DestroyImmediate(view->gameObject());
    }
    // The expected list repeats "Pregame" once per case, so a view that reported its screen twice
    // or not at all would fail here.
    EXPECT_EQ(analytics->pushed, std::vector<std::string>(std::size(cases), "Pregame"));
}

TEST_F(FBWLevelStartViewTest, HardObjectsShowExactlyOnHardLevelsAndHardStarsTakeTheHardSprite) {
    // One of the level's two stars was won on hard, so the first star takes the hard sprite and
    // the second keeps the normal one.
    hardStars = 1;
    const levels::LevelProxy hard = Level("Main", 11);
    hard.SetStars(2);
    Show(hard);
    // Asserted before indexing: an empty list would make the next line read past its end.
    ASSERT_FALSE(Dialog().hardObjects.empty());
    EXPECT_TRUE(Dialog().hardObjects[0]->activeSelf());
    EXPECT_EQ(Dialog().stars[0].sprite->SpriteName(), Dialog().stars[0].hardSpriteName);
    EXPECT_EQ(Dialog().stars[1].sprite->SpriteName(), Dialog().stars[1].normalSpriteName);
    engine::Object::DestroyImmediate(view->gameObject());
    Show(Level("Main", 2));
    EXPECT_FALSE(Dialog().hardObjects[0]->activeSelf());
    engine::Object::DestroyImmediate(view->gameObject());
    // Makes the main map's index 0 hard and then shows the daily level, which also has index 0. A
    // mark decided by the index alone would light up here.
    main->levelDifficultyList[0] = levels::LevelDifficulty::Hard;
    Show(Level("Daily", 0));
    EXPECT_FALSE(Dialog().hardObjects[0]->activeSelf()) << "only the plain level kind shows the hard marks";
}

TEST_F(FBWLevelStartViewTest, ButtonStatesFollowUnlocksUnlimitedTimeHotStreakAndDangerPieces) {
    struct Case {
        const char* name;
        std::function<void(FBWLevelStartViewTest&)> arrange;
        const char* map;
        int index;
        int button;
        // Disabled and locked are separate states. A booster the player has not unlocked yet is
        // disabled, while the shield is locked on a level without danger pieces, where it has no
        // use, and still takes taps.
        bool disabled, free, selected, unlimited, hotStreak, takesTaps, locked;
    };
    const Case cases[] = {
        {"locked for the player", [](auto& t) { t.boosters->boosters[kAim].unlocked = false; }, "Main", 10, 0,
         true, false, false, false, false, true, false},
        {"unlocks on this main level", [](auto& t) { t.boosters->unlocksAt[kQueue] = 10; }, "Main", 10, 1,
         false, true, true, false, false, false, false},
        {"unlocks at that index of another map", [](auto& t) { t.boosters->unlocksAt[kQueue] = 0; }, "Tournament", 0, 1,
         false, false, false, false, false, true, false},
        {"unlimited time", [](auto& t) { t.boosters->boosters[kAim].unlimited = true; }, "Main", 10, 0,
         false, false, true, true, false, true, false},
        {"hot-streak reward",
         [](auto& t) {
             // Aim is both a streak reward and unlimited here, and the reward wins: the button is
             // expected to be neither unlimited nor selected, and it takes no taps.
             t.hotStreak = std::make_shared<FakeHotStreak>();
             t.hotStreak->bonus = {{kAim, 1}};
             t.boosters->boosters[kAim].unlimited = true;
         },
         "Main", 10, 0, false, false, false, false, true, false, false},
        {"hot streak with no time left",
         [](auto& t) {
             // A streak with 0 seconds left counts as none, so the button is an ordinary one that
             // takes taps again.
             t.hotStreak = std::make_shared<FakeHotStreak>();
             t.hotStreak->secondsLeft = 0;
             t.hotStreak->bonus = {{kAim, 1}};
         },
         "Main", 10, 0, false, false, false, false, false, true, false},
        {"hot streak off the main map",
         [](auto& t) {
             // The same reward on the Tournament map has no effect; hot streaks apply on the main
             // map only.
             t.hotStreak = std::make_shared<FakeHotStreak>();
             t.hotStreak->bonus = {{kAim, 1}};
         },
         "Tournament", 0, 0, false, false, false, false, false, true, false},
        {"shield with danger pieces", [](auto&) {}, "Main", 10, 2, false, false, false, false, false, true, false},
        {"shield without danger pieces", [](auto& t) { t.boosters->boosters[kShield].unlimited = true; }, "Main", 2, 2,
         false, false, false, true, false, true, true},
        {"shield in the endless challenge is never disabled", [](auto& t) { t.boosters->boosters[kShield].unlocked = false; },
         "EndlessChallenge", 0, 2, false, false, false, false, false, true, true},
        {"auto-selected shield stays selected though locked",
         [](auto& t) { t.preGameBoosters->AutoSelectedBoosters() = std::vector<std::string>{kShield}; }, "Main", 2, 2,
         false, false, true, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies the fake's contents and not the pointer. The services keep pointing to the same
        // object, so assigning the copy back at the end of the round undoes what the case
        // arranged.
        FakeStartBoosters saved = *boosters;
        c.arrange(*this);
        Show(Level(c.map, c.index));
        const BoosterButton& b = Button(c.button);
        EXPECT_EQ(b.Disabled, c.disabled);
        EXPECT_EQ(b.Free, c.free);
        EXPECT_EQ(b.Selected, c.selected);
        EXPECT_EQ(b.Unlimited, c.unlimited);
        EXPECT_EQ(b.IsHotStreakReward, c.hotStreak);
        EXPECT_EQ(b.TakesTaps, c.takesTaps);
        EXPECT_EQ(b.locked, c.locked);
        // Only the shield is checked for the wobble: it draws attention exactly when the level has
        // danger pieces or the endless rules, which is to say when it is not locked, and keeps
        // still otherwise.
        if (c.button == 2) {
            EXPECT_EQ(b.ConstantWobble, !c.locked);
        }
        EXPECT_FALSE(preGameBoosters->AutoSelectedBoosters().has_value()) << "the auto-selection is used once";
        engine::Object::DestroyImmediate(view->gameObject());
        *boosters = saved;
        hotStreak.reset();
    }
}

TEST_F(FBWLevelStartViewTest, ButtonsKeepTheirOrderAndAllDisabledNameTheEarliestUnlock) {
    for (const char* id : {kAim, kQueue, kShield}) boosters->boosters[id].unlocked = false;
    // The text names the smallest unlock index plus one: of 11 and 9 the 9 wins and reads "level
    // 10". The shield has no metadata and is left out of the search.
    boosters->boosters[kAim].meta->unlockAtLevelIndex = 11;
    boosters->boosters[kQueue].meta->unlockAtLevelIndex = 9;
    boosters->boosters[kShield].meta.reset();
    Show(Level("Main", 2));
    EXPECT_EQ(Button(0).BoosterId, kAim);
    EXPECT_EQ(Button(1).BoosterId, kQueue);
    EXPECT_EQ(Button(2).BoosterId, kShield);
    EXPECT_EQ(Text(Dialog().chooseBoostersLabel), "Reach level 10 for boosters");
    engine::Object::DestroyImmediate(view->gameObject());

    // With no metadata left on any of the three there is no unlock level to name, so the text
    // falls back to the general one.
    for (const char* id : {kAim, kQueue}) boosters->boosters[id].meta.reset();
    Show(Level("Main", 2));
    EXPECT_EQ(Text(Dialog().chooseBoostersLabel), "No boosters available");
    engine::Object::DestroyImmediate(view->gameObject());

    // One unlocked booster is enough to bring the template's text back, even though its metadata
    // is still missing.
    boosters->boosters[kAim].unlocked = true;
    Show(Level("Main", 2));
    EXPECT_EQ(Text(Dialog().chooseBoostersLabel), "Choose boosters") << "the template's text stands while one is enabled";
}

TEST_F(FBWLevelStartViewTest, TapsOpenTheLockedViewToggleOwnedBoostersAndIgnoreUnlimitedOnes) {
    // Two aims are owned, so a tap can toggle the selection without opening a purchase. The queue
    // has unlimited time and is selected from the start.
    boosters->boosters[kAim].owned = 2;
    boosters->boosters[kQueue].unlimited = true;
    Show(Level("Main", 2));  // no danger pieces: the shield is locked
    view->OnBoosterClicked(kShield);
    EXPECT_EQ(dialogs->lockedShown, std::vector<std::string>{"BoosterShieldIcon"});
    view->OnBoosterClicked(kAim);
    EXPECT_TRUE(Button(0).Selected);
    view->OnBoosterClicked(kAim);
    EXPECT_FALSE(Button(0).Selected);
    view->OnBoosterClicked(kQueue);
    EXPECT_TRUE(Button(1).Selected) << "unlimited stays selected";
    EXPECT_TRUE(dialogs->purchasesShown.empty());
    // Set by hand after the view was shown. A disabled button ignores the tap altogether: it is
    // not selected, and the locked view is not opened again, so the count stays at 1.
    Button(0).Disabled = true;
    view->OnBoosterClicked(kAim);
    EXPECT_FALSE(Button(0).Selected);
    EXPECT_EQ(dialogs->lockedShown.size(), 1u);
}

TEST_F(FBWLevelStartViewTest, ATemplateTapOfAFreeButtonDoesNothing) {
    // The unlock index equals the index of the level shown, which makes the booster free and
    // selects it from the start.
    boosters->unlocksAt[kAim] = 2;
    boosters->boosters[kAim].owned = 1;
    Show(Level("Main", 2));
    // Goes through the button's own click handler, the way a tap in the template arrives, and not
    // through the view's OnBoosterClicked as in the previous test.
    Button(0).HandleClicked();
    EXPECT_TRUE(Button(0).Selected) << "the free booster cannot be deselected";
    // The counterpart to the free button: the queue is owned and not free, and the same handler
    // does select it. This shows that the aim stayed selected because it is free, not because the
    // handler is dead.
    Button(1).Disabled = false;
    boosters->boosters[kQueue].owned = 1;
    Button(1).HandleClicked();
    EXPECT_TRUE(Button(1).Selected);
}

// The answer to a purchase arrives some time after the tap, and by then the view may be closing or
// destroyed. Only a successful purchase in a view that is still open selects the button.
TEST_F(FBWLevelStartViewTest, APurchaseSelectsOnlyWhenBoughtWhileTheViewIsOpen) {
    enum class Before { Nothing, Close, Destroy };
    struct Case {
        const char* name;
        BuyShopItemResult answer;
        Before before;
        bool selected;
    };
    const Case cases[] = {
        {"bought", BuyShopItemResult::SuccessfullyBought, Before::Nothing, true},
        {"not bought", BuyShopItemResult::FailedToBuy, Before::Nothing, false},
        {"bought after the view closed", BuyShopItemResult::SuccessfullyBought, Before::Close, false},
        {"bought after the view was destroyed", BuyShopItemResult::SuccessfullyBought, Before::Destroy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs fake is shared by the four cases, so its record is emptied to compare
        // against exactly one purchase.
        dialogs->purchasesShown.clear();
        // Not shown by the manager: a closed view then stays, closing, for the check.
        Show(Level("Main", 10));
        view->OnBoosterClicked(kAim);
        // One step lets the purchase begin before it is checked; the step after the answer does
        // the same for its result.
        engine.Step();
        EXPECT_EQ(dialogs->purchasesShown, std::vector<std::string>{"ShopBoosterSuperAim"});
        EXPECT_FALSE(Button(0).Selected) << "nothing is chosen while the purchase is open";
        // A handle that turns false once the button is destroyed, so the destroy case can ask
        // about the button without touching freed memory.
        engine::Ref<BoosterButton> held(&Button(0));
        if (c.before == Before::Close) view->Close(std::any(0));
        if (c.before == Before::Destroy) engine::Object::DestroyImmediate(view->gameObject());
        dialogs->Answer(c.answer);
        engine.Step();
        if (c.before == Before::Destroy) {
            EXPECT_FALSE(held) << "the purchase held the button by handle only";
        } else {
            ASSERT_TRUE(held);
            EXPECT_EQ(held->Selected, c.selected);
        }
        // In the destroy case the view is already gone and its pointer must not be followed; the
        // handle being false skips this line.
        if (held) engine::Object::DestroyImmediate(view->gameObject());
    }
}

TEST_F(FBWLevelStartViewTest, PlayStoresTheSelectedButtonsInOrderAndRaisesPlay) {
    // The shield unlocks at the very level shown, which makes it free. That level, index 10, also
    // has a danger piece, so the shield is not locked there.
    boosters->unlocksAt[kShield] = 10;
    boosters->boosters[kQueue].unlimited = true;
    boosters->boosters[kAim].owned = 1;
    Show(Level("Main", 10));
    view->OnBoosterClicked(kAim);
    int plays = 0;
    auto subscription = view->PlayButtonClicked().Subscribe([&] { ++plays; });
    Dialog().HandlePlayClicked({});
    EXPECT_EQ(plays, 1);
    // The order is that of the buttons and not of the selecting: aim was tapped last but comes
    // first, while queue and shield were already selected through unlimited time and the unlock.
    const std::vector<BoosterInfo> expected = {
        {kAim, false, false, true, true, 1},
        {kQueue, true, true, true, true, 1},
        {kShield, true, false, true, true, 1},
    };
    // The list stored for the level and the one collected again from the buttons must agree, so
    // pressing play leaves the selection as it was.
    EXPECT_EQ(*preGameBoosters->GetPreGameSelectedBoosters(), expected);
    EXPECT_EQ(view->CollectSelectedBoosters(), expected);
}

TEST_F(FBWLevelStartViewTest, TheLabDialogServesLevelsWithAScheduledBoosterAndDismissAndCheatPassThrough) {
    Show(Level("Main", 2));
    EXPECT_EQ(view->DialogTemplate(), "LevelPlaying/LevelStartDialog");
    // Starting at -1 tells a cheat that never arrived from one with 0 stars.
    int dismissed = 0, cheated = -1;
    auto a = view->DismissButtonClicked().Subscribe([&] { ++dismissed; });
    auto b = view->Developer_CheatCompleteClicked().Subscribe([&](std::int32_t stars) { cheated = stars; });
    Dialog().HandleClosedClicked({});
    OmbrelUI::UIEvent cheat;
    // The payload is the number of stars, which the view passes on unchanged.
    cheat.payload = 2;
    Dialog().HandleCheatClicked(cheat);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(cheated, 2);
    engine::Object::DestroyImmediate(view->gameObject());
    // The view settles on its dialog template while it is being made, so the flag is set first and
    // a new view is shown.
    boosters->scheduledAtPreGame = true;
    Show(Level("Main", 2));
    EXPECT_EQ(view->DialogTemplate(), "LevelPlaying/LevelStartDialogLab");
}

// A part alone has scale 1, two that share the row have 0.85, and a shown chest brings them to
// 0.5. A claimed chest takes no room: in the last row the treasure is set, yet the ladder stands
// alone at 1.
TEST_F(FBWLevelStartViewTest, SlidesAndLaddersLayOutSlideLadderAndChest) {
    struct Case {
        bool treasure, claimed, slide, ladder;
        float slideScale, ladderScale;
        bool chestShown;
    };
    const Case cases[] = {
        {false, false, true, false, 1.0f, 0.0f, false},
        {false, false, true, true, 0.85f, 0.85f, false},
        {true, false, true, true, 0.5f, 0.5f, true},
        {true, true, false, true, 0.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.treasure) + std::to_string(c.claimed) + std::to_string(c.slide) + std::to_string(c.ladder));
        slidesAndLadders->treasure = c.treasure;
        slidesAndLadders->chestClaimed = c.claimed;
        slidesAndLadders->slide = c.slide;
        slidesAndLadders->ladder = c.ladder;
        Show(Level("SlidesAndLadders", 0));
        EXPECT_TRUE(Dialog().slideAndLadders[0]->activeSelf());
        EXPECT_EQ(Dialog().chest->activeSelf(), c.chestShown);
        EXPECT_EQ(Dialog().slide->activeSelf(), c.slide);
        EXPECT_EQ(Dialog().ladder->activeSelf(), c.ladder);
        // Scale is checked only for a part that is shown; the 0 in the table merely fills the
        // column for a hidden one.
        if (c.slide) {
            EXPECT_FLOAT_EQ(Dialog().slide->transform()->localScale().x, c.slideScale);
        }
        if (c.ladder) {
            EXPECT_FLOAT_EQ(Dialog().ladder->transform()->localScale().x, c.ladderScale);
        }
        engine::Object::DestroyImmediate(view->gameObject());
    }
    // Any leftover from the loop is destroyed by now, so this is a fresh view of a main level,
    // where the whole row stays hidden.
    Show(Level("Main", 2));
    EXPECT_FALSE(Dialog().slideAndLadders[0]->activeSelf());
}

// Slide and ladder move in opposite directions by 0.5, at scale 0.85 as well as at 0.5. On x the
// slide gets 0.5 and the ladder -0.5; with a chest they also part on y, the slide by -0.5 and the
// ladder by 0.5. A part without company is not moved.
TEST(SlidesAndLaddersLayout, SharedRowsShiftByHalfTheNewSize) {
    struct Case {
        bool isSlide, chest, other;
        float scale, x, y;
    };
    const Case cases[] = {
        {true, false, false, 1.0f, 0.0f, 0.0f},   {false, false, false, 1.0f, 0.0f, 0.0f}, {true, false, true, 0.85f, 0.5f, 0.0f},
        {false, false, true, 0.85f, -0.5f, 0.0f}, {true, true, false, 0.5f, 0.5f, -0.5f},  {false, true, true, 0.5f, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        const SlidesAndLaddersLayout layout = LayoutSlideOrLadder(c.isSlide, c.chest, c.other);
        EXPECT_FLOAT_EQ(layout.scale, c.scale);
        EXPECT_FLOAT_EQ(layout.shiftX, c.x);
        EXPECT_FLOAT_EQ(layout.shiftY, c.y);
    }
}

// Progress picks the animation: 0 plays "Smoke", 2 plays "Jug_Filling_2", and 9 is held at the
// last one, "Jug_Filling_3". The add-on needs an active streak, time left and the main map; the
// last three cases each take away one of these and expect no add-on.
TEST_F(FBWLevelStartViewTest, TheHotStreakAddOnPlaysTheJugOfItsProgressOnTheMainMap) {
    struct Case {
        const char* map;
        int index;
        bool active;
        double secondsLeft;
        int progress;
        const char* animation;  // none: no add-on
    };
    const Case cases[] = {
        {"Main", 2, true, 100, 0, "Smoke"},           {"Main", 2, true, 100, 2, "Jug_Filling_2"},
        {"Main", 2, true, 100, 9, "Jug_Filling_3"},   {"Main", 2, true, 0, 2, nullptr},
        {"Main", 2, false, 100, 2, nullptr},          {"Tournament", 0, true, 100, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " progress " + std::to_string(c.progress));
        // The services ask for the streak through a function, so replacing the pointer before Show
        // is enough for the new view to see this case's fake.
        hotStreak = std::make_shared<FakeHotStreak>();
        hotStreak->active = c.active;
        hotStreak->secondsLeft = c.secondsLeft;
        hotStreak->progress = c.progress;
        Show(Level(c.map, c.index));
        engine::GameObject* addon = view->HotStreakAddon();
        if (!c.animation) {
            EXPECT_EQ(addon, nullptr);
        } else {
            ASSERT_NE(addon, nullptr);
            EXPECT_EQ(addon->transform()->parent(), Dialog().buttonAddonPivot->transform());
            auto* skeleton = addon->GetComponentInChildren<effects::SkeletonAnimation>(true);
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->AnimationName().value_or("<none>"), c.animation);
        }
        engine::Object::DestroyImmediate(view->gameObject());
    }
}

// Puts the switcher together without a template: a host carrying the component, with the normal
// and the scheduled button as its children. Destroying the host therefore ends the switcher as
// well.
class ScheduledBoosterButtonSwitcherTest : public toolkit_test::ViewsTest {
protected:
    ScheduledBoosterButtonSwitcherTest() {
        RegisterGameFlowStartComponents(engine.registry());
        host = engine.CreateGameObject("Switcher");
        normal = engine.CreateGameObject("Normal");
        lab = engine.CreateGameObject("Lab");
        normal->transform()->SetParent(host->transform());
        lab->transform()->SetParent(host->transform());
        switcher = host->AddComponent<ScheduledBoosterButtonSwitcher>();
        switcher->normalButtonPivot = normal;
        switcher->labButtonPivot = lab;
    }
    engine::GameObject* host = nullptr;
    engine::GameObject* normal = nullptr;
    engine::GameObject* lab = nullptr;
    ScheduledBoosterButtonSwitcher* switcher = nullptr;
};

TEST_F(ScheduledBoosterButtonSwitcherTest, TheShowDropsTheScheduledButtonInAndGivesInputBackAtTheEnd) {
    switcher->ShowScheduledBooster(true);
    // The scheduled button does not appear at once, but input is already blocked, so no tap can
    // land during the wait.
    EXPECT_FALSE(lab->activeSelf());
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    // Negative means not seen yet, which lets the loop record only the first frame in which the
    // button is active.
    float shownAt = -1.0f;
    float firstScale = 0.0f;
    const float start = engine::Time::time();
    // At 1/60 second a step, 200 steps cover about 3.3 seconds. A show that never ended would
    // leave the loop this way and fail the IsShowing check below instead of hanging.
    for (int i = 0; i < 200 && switcher->IsShowing(); ++i) {
        engine.Step(1.0f / 60.0f);
        if (shownAt < 0 && lab->activeSelf()) {
            shownAt = engine::Time::time() - start;
            // The drop is a shrinking scale: the button first appears at more than 7 times its
            // size and must rest at exactly 1 when the show is over.
            firstScale = lab->transform()->localScale().x;
        }
    }
    EXPECT_FALSE(switcher->IsShowing());
    // The button is due half a second into the show; the tolerance of 0.05 amounts to three steps.
    EXPECT_NEAR(shownAt, 0.5f, 0.05f);
    EXPECT_GT(firstScale, 7.0f);
    EXPECT_FLOAT_EQ(lab->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(ScheduledBoosterButtonSwitcherTest, InputComesBackWhenTheShowIsCutShortAndFalseShowsTheNormalButton) {
    switcher->ShowScheduledBooster(true);
    // A tenth of a second is well inside the show, since the scheduled button itself appears only
    // after about half a second.
    engine.Step(0.1f);
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    switcher->ShowScheduledBooster(false);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_TRUE(normal->activeSelf());
    EXPECT_FALSE(lab->activeSelf());
    // Blocks input a second time, now to see it given back by destruction instead of by a call.
    // The lock is static state in UICamera, so it would outlast a switcher that did not release
    // it.
    switcher->ShowScheduledBooster(true);
    engine.Step(0.1f);
    engine::Object::DestroyImmediate(host);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "destroying the view mid-show gives input back";
}

}  // namespace
}  // namespace start_test
