// The map's dots over a real main progression and gates: level dots (number, hard look, lock,
// stars), gate dots (keys, opened look, depth), the star row, the progression enabler, key holes
// and the gate-unlocked view.
#include "engine/rendering/Collider.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/map/streaming/content/MapInstantiator.h"
#include "game/map/streaming/dots/GateDot.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "game/map/streaming/dots/GateKeyHoles.h"
#include "game/map/streaming/dots/GateUnlockedView.h"
#include "game/map/streaming/dots/GateViewExtension.h"
#include "game/map/streaming/dots/MapViewButtonUtility.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "game/map/streaming/dots/MapDotStars.h"
#include "game/map/streaming/dots/MapProgressionEnabler.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "tests/game/map/streaming/MapContentSupport.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace map_streaming_test {
namespace {

using progression_test::G;
using progression_test::L;
using progression_test::MakeMainDatabase;
using progression_test::ProgressionWorld;

// Every test starts on a freshly booted six-dot world whose progression, gates and fakes are
// installed in the process-wide MapDotServices. A test brings the player to some state, makes a
// widget from a "Map/..." template and reads which child objects are active. The dots are handed
// nothing but a level id; the rest reaches them through the installed services.
class MapDotsTest : public ::testing::Test {
protected:
    // Tests address dots by position in this list, not by level number: levels sit at 0, 1, 2, 4
    // and 5, the gate at 3, and 6 is the first index past the end.
    MapDotsTest() { Boot({L(1), L(2), L(3), G(0), L(4), L(5)}); }
    ~MapDotsTest() override {
        // These three hold state that outlives a test, so they are cleared here. A destructor body
        // runs before the members are destroyed, so world and the fakes still exist at this point.
        VantrelModules::Localization::L::SetRuntime(nullptr);
        MapDotServices::Reset();
        OmbrelUI::UIToolkitContext::Reset();
    }

    // A new player on that map, over the engine the world runs.
    void Boot(const std::vector<progression_test::Dot>& dots) {
        // A test may call Boot again for another map, so the services of the previous world are
        // dropped before world.Boot replaces it.
        MapDotServices::Reset();
        world.Boot(MakeMainDatabase(dots, 100, 100));
        OmbrelUI::UIToolkitContext::Reset();
        // Fetched after world.Boot, so that the components below are registered with the engine
        // that is current for the new world.
        engine::Engine& engine = Engine();
        engine.application().dataPath = FixturePath("data");
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        RegisterMapStreamingComponents(engine.registry());
        // Filled from world after its Boot, so the pointers are those of the new progression. The
        // two fakes are fixture members and stay the same across a second Boot; account and
        // featureMapButtons are left for the tests that need them.
        MapDotServices services;
        services.levelDatabases = world.levelData.collection;
        services.mainProgression = world.progression;
        services.gateManager = world.gates;
        services.playerState = world.playerState;
        services.reengagement = reengagement;
        services.analytics = analytics;
        MapDotServices::Install(std::move(services));
    }
    // Looked up on each call instead of being kept as a reference, because Boot can change which
    // engine is current.
    engine::Engine& Engine() { return engine::Engine::Current(); }
    template <class T>
    T* Make(const std::string& templateName) {
        // The result is null both when the template gives no object and when the object lacks a T,
        // so one null check in a test covers both.
        engine::GameObject* go = Engine().Instantiate(templateName);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static engine::GameObject* Child(engine::Component* owner, const std::string& path) {
        // The path must name an existing child, since the result of Find is used without a check.
        return owner->gameObject()->transform()->Find(path)->gameObject();
    }
    // Gives one entry per slot, with "-" for an inactive one, so comparing the vector checks the
    // number of slots, their order and their visibility together. The sprite of an inactive slot
    // is not read.
    static std::vector<std::string> ShownSprites(MapDotStars& row) {
        std::vector<std::string> shown;
        for (const auto& slot : row.stars)
            shown.push_back(slot->activeSelf() ? slot->GetComponent<OmbrelUI::UISprite>()->SpriteName() : "-");
        return shown;
    }
    void MarkHard(int dot) {
        // The list gets one entry per level stub, new ones being Normal, before the write. The dot
        // must therefore be a valid stub index; difficulties already set are kept.
        world.database->levelDifficultyList.resize(world.database->levelStubs.size(), levels::LevelDifficulty::Normal);
        world.database->levelDifficultyList[static_cast<std::size_t>(dot)] = levels::LevelDifficulty::Hard;
    }

    // Declared before the fakes, so it is destroyed after the fixture has let go of them.
    ProgressionWorld world;
    // The same object is installed in the services, so calling Activate on it from a test reaches
    // the dots.
    std::shared_ptr<FakeReengagement> reengagement = std::make_shared<FakeReengagement>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
};

TEST_F(MapDotsTest, AHardDotShowsItsHardLookAndHardStarsFirst) {
    world.Complete({0});
    world.Complete({1}, 300);
    // Hard since its last play: two of its three stars were won as a hard level.
    MarkHard(1);
    // Progress, difficulty and hard stars are all in place before SetLevelId, as no refresh
    // follows it before the looks are read.
    world.progression->SetHardStars(world.Dot(1), 2);
    LevelDot* dot = Make<LevelDot>("Map/Dot");
    ASSERT_NE(dot, nullptr);
    dot->SetLevelId(1);

    EXPECT_EQ(dot->nameLabel->Text(), world.Dot(1).DisplayName());
    // Hard/Normal and Enabled/Disabled are two independent pairs. Both halves are checked, so a
    // dot showing both looks or neither would fail.
    EXPECT_TRUE(Child(dot, "Hard")->activeSelf());
    EXPECT_FALSE(Child(dot, "Normal")->activeSelf());
    EXPECT_TRUE(Child(dot, "Enabled")->activeSelf());
    EXPECT_FALSE(Child(dot, "Disabled")->activeSelf());
    // Hard stars are part of the total, not added to it: three won with two hard gives two hard
    // sprites and then one plain.
    EXPECT_EQ(ShownSprites(*dot->stars), (std::vector<std::string>{"hardstar", "hardstar", "star"}));
    EXPECT_TRUE(dot->IsUnlocked());
    EXPECT_TRUE(dot->IsCompleted());
}

TEST_F(MapDotsTest, ALockedNormalDotShowsItsLockAndNoStars) {
    world.Complete({0});
    LevelDot* dot = Make<LevelDot>("Map/Dot");
    // With dot 0 alone completed the player stands at dot 1, so dot 5 is well out of reach, with
    // the gate at 3 in between.
    dot->SetLevelId(5);
    EXPECT_TRUE(Child(dot, "Normal")->activeSelf());
    EXPECT_FALSE(Child(dot, "Hard")->activeSelf());
    EXPECT_FALSE(Child(dot, "Enabled")->activeSelf());
    EXPECT_TRUE(Child(dot, "Disabled")->activeSelf());
    EXPECT_EQ(ShownSprites(*dot->stars), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_FALSE(dot->IsUnlocked());
}

TEST_F(MapDotsTest, AnInvalidLevelShowsQuestionMarksAndNothingElseChanges) {
    world.Complete({0});
    LevelDot* dot = Make<LevelDot>("Map/Dot");
    // A valid level is shown first, so there is a known state for the invalid ids to leave alone.
    dot->SetLevelId(0);
    const std::vector<std::string> before = ShownSprites(*dot->stars);
    // One id lies below the range and one beyond it. Both change the label, while the stars and
    // the Enabled look stay those of level 0.
    for (int invalid : {-1, 999}) {
        dot->SetLevelId(invalid);
        EXPECT_EQ(dot->nameLabel->Text(), "???") << invalid;
        EXPECT_EQ(ShownSprites(*dot->stars), before) << invalid;
        EXPECT_TRUE(Child(dot, "Enabled")->activeSelf()) << invalid;
    }
    // Without the main database every level reads as invalid.
    MapDotServices::Current().levelDatabases = nullptr;
    // Id 0 was accepted above, so the question marks can now come only from the missing database.
    dot->SetLevelId(0);
    EXPECT_EQ(dot->nameLabel->Text(), "???");
}

TEST_F(MapDotsTest, TheStarRowHonoursItsVisibleLimit) {
    LevelDot* dot = Make<LevelDot>("Map/Dot");
    MapDotStars& row = *dot->stars;
    // The columns are stars won, hard stars among them, the visible limit and the expected slots.
    // A limit of -1 hides nothing; with {3, 3, 1} the limit cuts the row after its first star,
    // which is a hard one.
    const std::vector<std::tuple<int, int, int, std::vector<std::string>>> cases = {
        {3, 0, -1, {"star", "star", "star"}},
        {2, 1, -1, {"hardstar", "star", "-"}},
        {3, 3, 1, {"hardstar", "-", "-"}},
        {3, 0, 1, {"star", "-", "-"}},
        {0, 0, -1, {"-", "-", "-"}},
    };
    // The cases share one row, so SetStars also has to clear slots: going from three stars to two
    // must switch the third slot off again.
    for (const auto& [stars, hard, limit, shown] : cases) {
        row.SetMaxVisibleStars(limit);
        row.SetStars(stars, hard);
        EXPECT_EQ(ShownSprites(row), shown) << stars << "/" << hard << " limit " << limit;
    }
}

TEST_F(MapDotsTest, ThePulseFollowsTheReengagementReward) {
    world.Complete({0});
    LevelDot* first = Make<LevelDot>("Map/Dot");
    LevelDot* second = Make<LevelDot>("Map/Dot");
    first->SetLevelId(1);
    second->SetLevelId(2);
    // The references are checked before the lines below go through them.
    ASSERT_NE(first->objectiveNormalColorPulsator.Get(), nullptr);
    ASSERT_NE(first->objectiveHardColorPulsator.Get(), nullptr);
    EXPECT_FALSE(first->objectiveNormalColorPulsator->enabled());
    // No refresh is called after Activate, so the dots have to react to the change themselves.
    // Both pulsators of a dot switch together, whichever look it shows.
    reengagement->Activate(1);
    EXPECT_TRUE(first->objectiveNormalColorPulsator->enabled());
    EXPECT_TRUE(first->objectiveHardColorPulsator->enabled());
    EXPECT_FALSE(second->objectiveNormalColorPulsator->enabled());
    // The reward moves from level 1 to level 2, so the first dot must stop as the second starts.
    reengagement->Activate(2);
    EXPECT_FALSE(first->objectiveNormalColorPulsator->enabled());
    EXPECT_TRUE(second->objectiveHardColorPulsator->enabled());
    // A destroyed dot hears no more.
    Engine().DestroyImmediate(first->gameObject());
    // Nothing is expected of the result; the call has to return without reaching into the
    // destroyed dot. The pointer first is dangling from here on.
    reengagement->Activate(1);
}

TEST_F(MapDotsTest, ATapOnALevelDotIsLoggedFromTheMap) {
    LevelDot* dot = Make<LevelDot>("Map/Dot");
    dot->SetLevelId(2);
    dot->LevelDotClicked(OmbrelUI::UIEvent{});
    // The entry joins the level id and the place of the tap. Comparing the whole list also shows
    // that one tap logs exactly once.
    EXPECT_EQ(analytics->playClicks, std::vector<std::string>{"2:dotMap"});
}

TEST_F(MapDotsTest, AGateShowsTheKeysOfThePlayerAtItThenItsOpenedLook) {
    // Completing dots 0 to 2 makes the gate at 3 the farthest unlocked dot, so the keys added next
    // count for this gate.
    world.Complete({0, 1, 2});
    ASSERT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 3);
    world.gates->AddKey("friend-a");
    world.gates->AddKey("friend-b");
    ASSERT_EQ(world.gates->CurrentGateKeys(), 2);

    GateDot* gate = Make<GateDot>("Map/Gate");
    ASSERT_NE(gate, nullptr);
    gate->SetLevelId(3);
    // Reads the children anew on each call, so the same lambda serves before and after the gate is
    // passed.
    auto shownKeys = [&] {
        std::vector<bool> shown;
        for (const char* key : {"Key0", "Key1", "Key2"}) shown.push_back(Child(gate, key)->activeSelf());
        return shown;
    };
    // Keys fill from the first child on: two keys light Key0 and Key1 and leave Key2 off.
    EXPECT_EQ(shownKeys(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Child(gate, "Open")->activeSelf());
    EXPECT_TRUE(Child(gate, "Closed")->activeSelf());
    EXPECT_TRUE(gate->gameObject()->GetComponent<engine::Collider>()->enabled());
    // The payload is a std::any that must hold exactly an int; any other stored type would make
    // the cast throw.
    EXPECT_EQ(std::any_cast<int>(gate->gameObject()->GetComponent<OmbrelUI::UIButton>()->payload), 3);

    // The same gate seen by a player past it.
    world.gates->UnlockGate();
    // The gate is unlocked first, then a level behind it is completed, which puts the farthest
    // unlocked dot beyond 3.
    world.Complete({4});
    ASSERT_GT(world.progression->GetFarthestUnlockedLevelIndex(), 3);
    // The refresh is explicit; the test does not count on the gate noticing the progress by
    // itself.
    gate->UpdateUI();
    // The keys disappear once the gate is passed, although two had been collected for it.
    EXPECT_EQ(shownKeys(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Child(gate, "Open")->activeSelf());
    EXPECT_FALSE(Child(gate, "Closed")->activeSelf());
    EXPECT_FALSE(gate->gameObject()->GetComponent<engine::Collider>()->enabled()) << "a passed gate takes no taps";
}

TEST_F(MapDotsTest, AGateStandsOneBelowItsPlacedDepthHoweverOftenItIsRefreshed) {
    GateDot* gate = Make<GateDot>("Map/Gate");
    engine::Transform* transform = gate->gameObject()->transform();
    // Placed at depth 5, so the gate belongs at 4. Three calls follow, and subtracting one in each
    // of them would end at 2.
    transform->SetPosition({10, 20, 5});
    gate->SetLevelId(3);
    gate->UpdateUI();
    gate->Initialize();
    EXPECT_EQ(transform->position().z, 4.0f);
    EXPECT_EQ(transform->position().x, 10.0f);
    // Placed anew (a pooled dot spawned elsewhere): one below the new depth.
    transform->SetPosition({10, 90, 12});
    // The depth of 12 differs from the 4 the gate last gave itself, so it counts as a new placing
    // and the target is 11. The second call must not take it to 10.
    gate->UpdateUI();
    gate->UpdateUI();
    EXPECT_EQ(transform->position().z, 11.0f);
    // Outside play nothing of it changes.
    gate->UpdateUI(false);
    EXPECT_EQ(transform->position().z, 11.0f);
}

TEST_F(MapDotsTest, ARoadPieceSwitchesOnOnceTheFarthestUnlockedDotReachesIt) {
    // Replaces the six-dot map by fourteen levels without a gate, so index 10 exists and can be
    // reached by completing levels alone.
    Boot(progression_test::PlainLevels(14));
    auto* road = Make<MapProgressionEnabler>("Map/Road");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->component.Get(), nullptr);
    road->SetEnableAtDotIndex(10);
    EXPECT_FALSE(road->component->enabled());
    EXPECT_FALSE(Child(road, "Piece")->activeSelf());

    // Nine completed levels leave the farthest unlocked dot at 9, one short of the threshold.
    world.Complete({0, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 9);
    // Setting the same index again makes the road piece compare it with the current progression;
    // completing levels alone is not relied on for this.
    road->SetEnableAtDotIndex(10);
    EXPECT_FALSE(road->component->enabled());
    world.Complete({9});
    ASSERT_EQ(world.progression->GetFarthestUnlockedLevelIndex(), 10);
    // The bound is inclusive: a farthest dot of 10 is enough for a threshold of 10.
    road->SetEnableAtDotIndex(10);
    EXPECT_TRUE(road->component->enabled());
    EXPECT_TRUE(Child(road, "Piece")->activeSelf());
}

TEST_F(MapDotsTest, KeyHolesOpenOnePerKey) {
    auto* holes = Make<GateKeyHoles>("Map/KeyHoles");
    ASSERT_NE(holes, nullptr);
    ASSERT_EQ(holes->keyholes.size(), 3u);
    // Two characters per hole: L when its locked part is active, O when its unlocked part is. An
    // open hole reads "LO", as its locked part stays active beneath.
    auto opened = [&] {
        std::vector<std::string> states;
        for (const auto& host : holes->keyholes) {
            // The entries of keyholes are hosts; the Keyhole itself is the instance each of them
            // holds.
            Keyhole* hole = host->GetInstance<Keyhole>();
            states.push_back(std::string(hole->keyholeLocked->gameObject()->activeSelf() ? "L" : "-") +
                             (hole->keyholeUnlocked->gameObject()->activeSelf() ? "O" : "-"));
        }
        return states;
    };
    // The order matters. Five keys exceed the three holes and merely open them all; going down to
    // one key then shows that Refresh also closes holes.
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {"L-", "L-", "L-"}}, {2, {"LO", "LO", "L-"}}, {5, {"LO", "LO", "LO"}}, {1, {"LO", "L-", "L-"}}};
    for (const auto& [keys, states] : cases) {
        holes->Refresh(keys);
        EXPECT_EQ(opened(), states) << keys << " keys";
    }
    // A state the key hole does not know changes nothing.
    holes->keyholes[0]->GetInstance<Keyhole>()->SetState(static_cast<Keyhole::LockState>(7));
    // The last Refresh was with one key, so hole 0 was open before the unknown state and must
    // still be.
    EXPECT_EQ(opened()[0], "LO");
}

TEST_F(MapDotsTest, TheGateUnlockedViewShowsItsTextsAndClosesWithItsResult) {
    // The texts go through the translations; "Ok" has one here.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<TableLocalization>(std::map<std::string, std::string>{{"Ok", "OK!"}}));
    // Two rounds, each on a new view: leaving by the OK button closes with 0, leaving by the close
    // button with 1.
    for (const auto& [close, result] : std::vector<std::pair<bool, int>>{{false, 0}, {true, 1}}) {
        auto* view = Make<GateUnlockedView>("Map/GateUnlocked");
        ASSERT_NE(view, nullptr);
        OmbrelUI::UIInstantiator* ok = view->OKButton.Get();
        ASSERT_NE(ok, nullptr);
        // The button's object is inactive in the template and becomes active through ViewLoad.
        EXPECT_FALSE(ok->gameObject()->activeSelf());
        view->ViewLoad({});
        // The table translates "Ok" and nothing else, so the title and the description come out as
        // their own keys.
        EXPECT_EQ(view->Title->Text(), "Gate Unlocked");
        EXPECT_EQ(view->Description->Text(), "Congratulations! You have unlocked the gate!");
        EXPECT_TRUE(ok->gameObject()->activeSelf());
        auto* button = ok->GetInstance<widgets::ButtonWithTitle>();
        ASSERT_NE(button, nullptr);
        // The title label is wired up by hand, after the first load. The second ViewLoad then has
        // a label to write the translated text to.
        button->title = button->gameObject()->transform()->Find("Label")->gameObject()->GetComponent<OmbrelUI::UILabel>();
        view->ViewLoad({});
        EXPECT_EQ(button->Title(), "OK!");
        if (close) view->CloseClicked();
        else view->OkClicked();
        // The result is checked for presence first, because any_cast on an empty std::any throws.
        ASSERT_TRUE(view->ClosingResult().has_value());
        EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), result);
    }
}

}  // namespace
}  // namespace map_streaming_test

namespace map_streaming_test {
namespace {

TEST_F(MapDotsTest, TheGateViewOffersAskingForKeysByTheAccountsLogins) {
    auto account = std::make_shared<FakeAccount>();
    MapDotServices::Current().account = account;
    // The rows cover all four combinations. Asking is available unless "apple" is supported
    // without a "facebook" login; the button is shown whenever "apple" is not supported.
    struct Case {
        bool apple, facebook;
        bool available, buttonShown;
    };
    // The last rule decides: wherever "apple" is offered the button hides, logged in or not.
    for (const Case& c : std::vector<Case>{{false, false, true, true}, {false, true, true, true}, {true, false, false, false},
                                           {true, true, true, false}}) {
        // Both sets are replaced in each round, so no login or support carries over from the case
        // before.
        account->supported = c.apple ? std::set<std::string>{"apple"} : std::set<std::string>{};
        account->loggedIn = c.facebook ? std::set<std::string>{"facebook"} : std::set<std::string>{};
        auto* extension = Make<GateViewExtension>("Map/GateExtension");
        ASSERT_NE(extension, nullptr);
        // Asked before Initialze, so the answer depends on the account alone and not on the
        // widget's setup.
        EXPECT_EQ(extension->IsAskForKeysAvailable(), c.available) << c.apple << c.facebook;
        extension->Initialze();
        EXPECT_EQ(extension->facebookButton->gameObject()->activeSelf(), c.buttonShown) << c.apple << c.facebook;
        // The logged-in pivot stays hidden in all four cases, including the two with a "facebook"
        // login.
        EXPECT_FALSE(extension->facebookLoggedInPivot->gameObject()->activeSelf());
        EXPECT_NE(extension->inboxButtonRef(), nullptr);
    }
    // Without an account asking is always available.
    MapDotServices::Current().account = nullptr;
    // A new extension is made after the account is gone, and it answers without Initialze having
    // run.
    EXPECT_TRUE(Make<GateViewExtension>("Map/GateExtension")->IsAskForKeysAvailable());
}

TEST_F(MapDotsTest, AFeatureMapsLivesButtonOpensTheNoMoreLivesViewOnlyWithoutLives) {
    auto buttons = std::make_shared<FakeFeatureMapButtons>();
    MapDotServices::Current().featureMapButtons = buttons;
    auto* utility = Engine().CreateGameObject("Buttons")->AddComponent<MapViewButtonUtility>();
    // The second number is the running total of shown views, not the count for one tap. It rises
    // at 0 and again at -1, so zero or fewer lives open the view, while 1 and 3 leave the total at
    // 1.
    for (const auto& [lives, shown] : std::vector<std::pair<int, std::size_t>>{{0, 1}, {1, 1}, {3, 1}, {-1, 2}}) {
        buttons->lives = lives;
        utility->HandleLifeButtonClicked();
        EXPECT_EQ(buttons->shown.size(), shown) << lives << " lives";
    }
    utility->InfoButtonClicked(OmbrelUI::UIEvent{});
    EXPECT_EQ(buttons->shown.back(), "SlidesAndLaddersInfo");
    // Without a view manager there is no overlay to take, and releasing none does nothing.
    auto* view = Engine().CreateGameObject("FeatureMap")->AddComponent<OmbrelUI::UIView>();
    utility->ObtainOverlay(*view);
    EXPECT_EQ(utility->livesOverlay.Get(), nullptr);
    // No overlay is held here, so this and the two releases after it have nothing to work on and
    // just have to return.
    utility->SetupOnLifeButtonClicked();
    utility->ReleaseOnLifeButtonClicked();
    utility->ReleaseOverlay();
}

}  // namespace
}  // namespace map_streaming_test

namespace map_streaming_test {
namespace {

TEST_F(MapDotsTest, TheBuilderPlacesTheGateDotOnGatesAndTheLevelDotElsewhere) {
    auto* builderObject = Engine().CreateGameObject("Builder");
    auto* builder = builderObject->AddComponent<MapBuilderPuzzle>();
    // The level dot's template comes first and the gate's second; dot 3 must get the second one.
    builder->MapDotPrefabs = {"Map/Dot", "Map/Gate"};
    const MapSettings settings;
    struct Case {
        int dot;
        bool placed, gate;
    };
    // The map has dots 0 to 5, so 6 and -1 are the nearest indices outside it. For those the
    // builder returns false and leaves the host without an instance.
    for (const Case& c : std::vector<Case>{{1, true, false}, {3, true, true}, {6, false, false}, {-1, false, false}}) {
        auto* host = Engine().CreateGameObject("Host")->AddComponent<MapInstantiator>();
        EXPECT_EQ(builder->ConfigureMapInstantiatorForDot(*host, c.dot, settings, *world.database), c.placed) << c.dot;
        if (!c.placed) {
            EXPECT_EQ(host->GetInstance(), nullptr) << c.dot;
            continue;
        }
        engine::GameObject* instance = host->GetInstance();
        ASSERT_NE(instance, nullptr);
        auto* dot = instance->GetComponent<MapDot>();
        ASSERT_NE(dot, nullptr);
        // The test never sets the id, so it has to come from the builder.
        EXPECT_EQ(dot->LevelId(), c.dot);
        EXPECT_EQ(instance->GetComponent<GateDot>() != nullptr, c.gate) << c.dot;
        // The button is optional on a placed dot; where there is one, the builder must have
        // stopped its constant wobble.
        if (auto* button = instance->GetComponent<widgets::AnimatedButton>()) {
            EXPECT_FALSE(button->ConstantWobble());
        }
        // Tests the DontSave bits by mask, so other hide flags may be set as well. HideFlags needs
        // the casts for the bitwise operation.
        EXPECT_NE(static_cast<std::uint32_t>(instance->hideFlags()) & static_cast<std::uint32_t>(engine::HideFlags::DontSave), 0u);
        EXPECT_EQ(host->Size(), engine::Vector2(1.0f, 1.0f)) << "a host without an element reads as one by one";
    }
    // The counterpart to the wobble check above: a dot made straight from the template does
    // wobble, so it is the builder that turns it off.
    ASSERT_NE(Make<LevelDot>("Map/Dot")->gameObject()->GetComponent<widgets::AnimatedButton>(), nullptr);
    EXPECT_TRUE(Make<LevelDot>("Map/Dot")->gameObject()->GetComponent<widgets::AnimatedButton>()->ConstantWobble());
}

}  // namespace
}  // namespace map_streaming_test
