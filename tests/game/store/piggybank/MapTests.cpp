// The piggy bank on the map: the marker on the dot of the next free-open level, and the pan that
// drops it there and comes back, with input off throughout.
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/store/piggybank/map/FBWPiggyBankSideMapButton.h"
#include "game/store/piggybank/map/PiggyBankClientSystemBuilder.h"
#include "game/store/piggybank/map/PiggyBankLevelDotIndicator.h"
#include "game/store/piggybank/map/PiggyBankMapPlugin.h"
#include "tests/game/store/piggybank/PiggyFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace piggy_test::map {

// Dots are level numbers plus one gate after level 20; the last available dot is `last`.
class GatedLevels final : public PB::IPiggyBankMapLevels {
public:
    // Levels up to 20 sit one dot below their number (level 20 on dot 19). The gate takes dot 20,
    // so from level 21 on the number and the dot agree: level 27 lies on dot 27.
    int DotIndexOfLevel(int level) override { return level <= 20 ? level - 1 : level; }
    int MaxAvailableLevel() override { return last; }
    int FarthestUnlockedLevelIndex() override { return farthestDot; }
    // Dot 13 is where level 14 lies, by the mapping above. A `last` of 40 leaves dot 27, the next
    // free opening, available unless a test lowers it.
    int last = 40, farthestDot = 13;
};

// A map whose dot n lies at (10 n, 100, 0); it records the pans, each taking `panFrames` steps.
class RecordingContent final : public PB::IPiggyBankMapContent {
public:
    engine::Transform* ContentRoot() override { return root; }
    bool TryGetDotPosition(int dotIndex, engine::Vector3& pos) override {
        pos = {10.0f * static_cast<float>(dotIndex), 100.0f, 0.0f};
        return true;
    }
    // Hands over to a static coroutine that keeps a plain pointer to this object, so the content
    // has to outlive a pan in progress. The curve is dropped; the dot and the speed are what the
    // tests compare.
    Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve) override { return Pan(this, dotIndex, speed); }
    static Fibers::Coroutine Pan(RecordingContent* self, int dot, float speed) {
        self->pans.push_back({dot, speed});
        // Each yield costs the caller one fiber step, so a pan takes real frames in which input
        // can be seen to be off.
        for (int i = 0; i < self->panFrames; ++i) co_yield nullptr;
    }
    engine::Transform* root = nullptr;
    std::vector<std::pair<int, float>> pans;
    int panFrames = 3;
};

class MapTest : public toolkit_test::ViewsTest {
protected:
    // The base fixture's engine exists by now. The world must be made active before the plugin is
    // built, because `Active` is what creates `world.manager`.
    MapTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        PB::RegisterPiggyBankLevelDotIndicator(engine.registry());
        world.Active(12, 20);
        world.State().FreeOpenLevel = 17;  // next free opening at 27
        plugin = std::make_shared<PB::PiggyBankMapPlugin>(world.manager, levels, std::make_shared<PB::PiggyBankMapAnimationProvider>());
        world.manager->SetMapMoves(plugin);
        content->root = engine.CreateGameObject("MapContent")->transform();
        // A layer picked so that the marker test can tell whether the marker takes over the layer
        // of the content it is put under.
        content->root->gameObject()->SetLayer(5);
    }
    // The input switch belongs to the class and outlives a test, so a pan left unfinished would
    // leave input off for the next one. The loop repeats until input is back, however many times
    // it was turned off.
    ~MapTest() override {
        while (OmbrelUI::UICamera::InputDisabled()) OmbrelUI::UICamera::EnableInput();
    }
    // Steps of 0.1 s; whether input was off at every step while the routine ran.
    bool RunPan(Fibers::Fiber& fiber, int frames) {
        bool offThroughout = true;
        for (int i = 0; i < frames && !fiber.IsTerminated(); ++i) {
            engine.Step(0.1f);
            fiber.Step();
            // Checked only while the routine still runs, since its last step is the one that gives
            // input back. A routine that ends on its first step therefore yields true without
            // having been checked.
            if (!fiber.IsTerminated()) offThroughout &= OmbrelUI::UICamera::InputDisabled();
        }
        return offThroughout;
    }

    PiggyWorld world;
    std::shared_ptr<GatedLevels> levels = std::make_shared<GatedLevels>();
    std::shared_ptr<RecordingContent> content = std::make_shared<RecordingContent>();
    std::shared_ptr<PB::PiggyBankMapPlugin> plugin;
};

TEST_F(MapTest, TheMainMapShowsTheMarkerOnTheNextFreeOpenDotInFrontOfItAndAnotherMapNone) {
    // Content of a map other than the main one must not bring up a marker, so this comes first,
    // while none exists yet.
    plugin->ContentCreated(levels::MapIdentifier("TreasureHunt"), content);
    EXPECT_EQ(plugin->Marker(), nullptr);

    plugin->ContentCreated(levels::MapIdentifier("Main"), content);
    engine::GameObject* marker = plugin->Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform()->parent(), content->root);
    EXPECT_EQ(marker->layer(), 5);
    const engine::Vector3 at = marker->transform()->localPosition();
    // 10 times dot 27. Taking level 27 as dot 26, as if there were no gate, would give 260.
    EXPECT_FLOAT_EQ(at.x, 270.0f);  // level 27 is dot 27, past the gate
    EXPECT_FLOAT_EQ(at.y, 100.0f);
    // The dot itself lies at z 0; the offset keeps the marker in front of it.
    EXPECT_FLOAT_EQ(at.z, -25.0f);
}

TEST_F(MapTest, ThePanGoesToTheFreeOpenDotDropsTheMarkerWaitsASecondAndComesBackWithInputOff) {
    plugin->ContentCreated(levels::MapIdentifier("Main"), content);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(world.manager->PanCameraAndDropLevelDotIndicator());
    // 200 steps, or 20 s, are an upper bound: `RunPan` stops as soon as the routine ends, which
    // the next check confirms it did.
    EXPECT_TRUE(RunPan(fiber, 200));
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    // Out to the free-open dot at speed 3, then back to the player's farthest dot, 13, at speed 2.
    // Comparing the whole list also rules out extra pans and a swapped order.
    EXPECT_EQ(content->pans, (std::vector<std::pair<int, float>>{{27, 3.0f}, {13, 2.0f}}));
    ASSERT_NE(plugin->Marker(), nullptr);
    EXPECT_TRUE(plugin->Marker()->activeSelf());
    // The drop must end exactly at the dot's height, 100, not somewhere along the fall.
    EXPECT_FLOAT_EQ(plugin->Marker()->transform()->localPosition().y, 100.0f);
}

TEST_F(MapTest, APanCutShortGivesInputBack) {
    plugin->ContentCreated(levels::MapIdentifier("Main"), content);
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(world.manager->PanCameraAndDropLevelDotIndicator());
    // Eight steps make 0.8 s, more than the three steps of the pan out but less than the whole
    // routine. The two asserts below make sure the cut really comes in the middle, with input off.
    RunPan(fiber, 8);
    ASSERT_FALSE(fiber.IsTerminated());
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    // The routine gets no further step after this, so input has to come back through the
    // termination itself and not through a statement later in the routine.
    fiber.Terminate();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(MapTest, NoPanWhenThePlayerOrTheFreeOpenLevelLiesBeyondTheLastAvailableDot) {
    struct Case {
        const char* what;
        int last, farthestDot;
    };
    // With 12 as the last dot, both the player's dot 13 and the free-open dot 27 lie beyond it.
    // With 20, the player is inside and dot 27 alone is out of reach.
    const Case cases[] = {{"the player beyond the map", 12, 13}, {"the free-open level beyond the map", 20, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        content->pans.clear();
        // Raised again before the content is created, so that dot 27 is available and the marker
        // appears. The limit drops afterwards, which makes the pan meet a marker that is already
        // showing.
        levels->last = 40;
        plugin->ContentCreated(levels::MapIdentifier("Main"), content);
        ASSERT_NE(plugin->Marker(), nullptr);
        levels->last = c.last;
        levels->farthestDot = c.farthestDot;
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(world.manager->PanCameraAndDropLevelDotIndicator());
        RunPan(fiber, 50);
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_TRUE(content->pans.empty());
        // A refused pan must leave input as it found it.
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    }
    // The free-open level beyond the map hides the marker shown before.
    EXPECT_FALSE(plugin->Marker()->activeSelf());
}

TEST_F(MapTest, TheSideButtonPlaysItsUnlockOnceAnOpeningShowsAndAgainOnlyAfterTheNextEmptying) {
    using VantrelModules::Foundation::ManagerRepository;
    using S = VantrelModules::SideMapButtons::PiggyBankState;
    // The repository is shared by the whole process: it is emptied first to drop what earlier
    // tests registered, and again at the end so that this world's manager does not linger.
    ManagerRepository::Reset();
    ManagerRepository::Register(world.manager, core::reflection::TypeOf<PB::PiggyBankManager>());
    auto* button = engine.CreateGameObject("PiggyButton")->AddComponent<PB::FBWPiggyBankSideMapButton>();
    auto unlocks = [&] {
        int count = 0;
        // Whole names are compared, so the still "PiggieBankOneFrameFree" does not count as an
        // unlock.
        for (const std::string& name : button->Played()) count += name == "PiggieBankFree" ? 1 : 0;
        return count;
    };
    button->ShowState(S::Locked);
    EXPECT_EQ(unlocks(), 0);
    // The first opening shown plays the unlock. Showing it again, or moving from a paid to a free
    // opening, just sets the still frame, so the count stays at 1.
    button->ShowState(S::PaidOpening);
    button->ShowState(S::PaidOpening);
    button->ShowState(S::FreeOpening);
    EXPECT_EQ(unlocks(), 1);
    // The unlock is remembered in the persisted state, not just in the button.
    EXPECT_TRUE(world.State().UnlockVisualsHandled);
    EXPECT_EQ(button->Played().back(), "PiggieBankOneFrameFree");

    // Emptying the bank is what allows the next unlock to play; the locked state shown after it
    // adds none, and the free opening then brings the count to 2.
    world.manager->ClaimContent(false);
    button->ShowState(S::Locked);
    // The two still names differ in spelling, "OneFrame" and "Oneframe", and are matched exactly.
    EXPECT_EQ(button->Played().back(), "PiggieBankOneframeLock");
    EXPECT_EQ(unlocks(), 1);
    button->ShowState(S::FreeOpening);
    EXPECT_EQ(unlocks(), 2);
    ManagerRepository::Reset();
}

TEST_F(MapTest, TheSideButtonsAreaGetsAPiggyButtonShownWhileThePiggyBankIsActiveThatOpensTheView) {
    using VantrelModules::Foundation::ManagerRepository;
    PB::RegisterPiggyBankSideMapButton(engine.registry());
    ManagerRepository::Reset();
    // The same manager is registered twice: wrapped as the side buttons' own interface, and below
    // under its concrete type.
    ManagerRepository::Register(std::shared_ptr<VantrelModules::SideMapButtons::IPiggyBankManager>(std::make_shared<PB::PiggyBankSideButtonManager>(world.manager)),
                                core::reflection::TypeOf<VantrelModules::SideMapButtons::IPiggyBankManager>());
    ManagerRepository::Register(world.manager, core::reflection::TypeOf<PB::PiggyBankManager>());
    world.manager->SetCollectedCoins(120);
    const auto controllers = PB::PiggyBankSideMapButtonControllerProvider().CreateButtonControllers();
    ASSERT_EQ(controllers.size(), 1u);
    auto* button = dynamic_cast<PB::FBWPiggyBankSideMapButton*>(controllers[0]->GetSideMapButtonInstance());
    ASSERT_NE(button, nullptr);
    engine.Step(0.1f);
    EXPECT_TRUE(controllers[0]->VisibilityChecker({}));
    // 120 collected coins over the default section's initial capacity of 300.
    EXPECT_EQ(button->contentLabel->Text(), "120 / 300");
    // Until the tutorial has been shown the bank does not count as active, so the same controller
    // now hides its button.
    world.State().TutorialShown = false;
    EXPECT_FALSE(controllers[0]->VisibilityChecker({}));
    ManagerRepository::Reset();
}

TEST_F(MapTest, TheMarkerPlaysItsIdleAnimationAtOnceAndThenFiveSecondsAfterEachPlay) {
    plugin->ContentCreated(levels::MapIdentifier("Main"), content);
    ASSERT_NE(plugin->Marker(), nullptr);
    auto* idle = plugin->Marker()->GetComponent<PB::PiggyBankLevelDotIndicator>();
    ASSERT_NE(idle, nullptr);
    std::vector<int> plays;
    for (int i = 0; i < 130; ++i) {  // 13 s in steps of 0.1 s
        engine.Step(0.1f);
        // Entry i is taken after i + 1 steps, so `plays[65]` is the count at 6.6 s.
        plays.push_back(idle->Plays());
    }
    EXPECT_EQ(plays[1], 1);
    EXPECT_EQ(plays[55], 1);   // 5.6 s: the first play (1 s) and its pause (5 s) not yet over
    // The second play is due at about 6 s, after 1 s of play and 5 s of pause; the third follows
    // at about 12 s, inside the 13 s run.
    EXPECT_EQ(plays[65], 2);
    EXPECT_EQ(plays[129], 3);
}

}  // namespace piggy_test::map
