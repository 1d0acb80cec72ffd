// The boot flow and the story flow on the flow queue, frame by frame, over recording screens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/fibers/Flow.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/boot/flows/BootFlow.h"
#include "game/boot/flows/FlowFactory.h"
#include "game/boot/flows/StoryFlow.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "tests/game/boot/BootFakes.h"
#include "tests/game/levels/LevelDataFakes.h"

namespace {

using boot_test::CountingMainMapFlowFactory;
using boot_test::PlainSessions;
using boot_test::RecordingFlowScreens;
using Fablewick::Boot;
using Fablewick::Flows::IntroResult;
using Tutorial = VantrelModules::ViewTutorials::PlayButtonTutorialCondition;
using ::testing::ElementsAre;

// Runs the real boot and story flows on the process-wide flow queue, with one engine step as one
// frame. The fixture gives the factory fake screens, sessions and map flows and keeps hold of
// them, so a test can script an answer, step some frames and then read the recorded calls in
// order. The boot flow blocks requests and must release them however it ends; the story flow saves
// points and pushes the map. Queue, request block and tutorial condition are static, so each test
// has to start and end with them cleared.
class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        Boot::ResetForNewRun();
        Tutorial::ResetForNewRun();
        // The database holds a single level, which is the story level the tests read back at index
        // 0.
        mainDatabase = levels.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("X/level-01.json", 1)}));
        Fablewick::Flows::FlowServices services;
        services.levelDatabaseCollection = levels.collection;
        services.flowStack = flowStack;
        services.fullScreenManager = fullScreens;
        services.levelSessionFactory = sessions;
        services.levelSessionSetter = current;
        services.screens = screens;
        services.makeLevel = [](const levels::LevelProxy&) { return std::make_shared<board::testing::FakeProxy>(); };
        factory = std::make_shared<Fablewick::Flows::FlowFactory>(services);
        factory->Initialize(mainMaps);
    }
    ~FlowTest() override {
        // Flows are ended before the statics are reset: a boot flow still waiting releases
        // requests as it is terminated, and doing that after the reset would disturb the state
        // left for the next test.
        Fibers::Flow::TerminateAndClearQueue();
        flowStack->TerminateAll();
        Boot::ResetForNewRun();
        Tutorial::ResetForNewRun();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) eng.Step();
    }
    levels::LevelProxy StoryLevel() const { return mainDatabase->GetLevel(0); }
    // Only the newest map flow on top of the stack counts; the empty check guards back().
    bool MapPushed() const { return !mainMaps->made.empty() && flowStack->Top() == mainMaps->made.back(); }

    engine::Engine eng;
    levels::testing::LevelDataRun levels;
    std::shared_ptr<levels::MapLevelDatabase> mainDatabase;
    std::shared_ptr<RecordingFlowScreens> screens = std::make_shared<RecordingFlowScreens>();
    std::shared_ptr<CountingMainMapFlowFactory> mainMaps = std::make_shared<CountingMainMapFlowFactory>();
    std::shared_ptr<PlainSessions> sessions = std::make_shared<PlainSessions>();
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession> current =
        std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession>();
    std::shared_ptr<screens::FlowStack> flowStack = std::make_shared<screens::FlowStack>();
    std::shared_ptr<screens::FullScreenManager> fullScreens =
        std::make_shared<screens::FullScreenManager>(std::make_shared<boot_test::InstantTransition>());
    std::shared_ptr<Fablewick::Flows::FlowFactory> factory;
};

TEST_F(FlowTest, ANewPlayerGetsNoIntroAndTheStoryFollowsWithRequestsReleased) {
    // Start already runs the first step. With no points on the story level the boot flow ends
    // there and leaves the story flow as the only one in the queue.
    Fibers::Flow::Start(factory->CreateBootFlow());
    EXPECT_FALSE(Boot::AreRequestsBlocked()) << "the boot flow ended inside its first step";
    ASSERT_EQ(Fibers::Flow::Queue().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Fablewick::Flows::StoryFlow>(Fibers::Flow::Queue().front()));
    Frames(3);
    ASSERT_FALSE(screens->calls.empty());
    EXPECT_EQ(screens->calls.front(), "close all -");
    EXPECT_EQ(std::count(screens->calls.begin(), screens->calls.end(), "intro +"), 0);
}

// Whatever the intro reports, the map follows; requests are held from the flow's start until then.
TEST_F(FlowTest, AReturningPlayerIsHeldBackUntilTheIntroClosesAndTheMapIsPushed) {
    for (IntroResult result : {IntroResult::Play, IntroResult::PlayDeveloper}) {
        SCOPED_TRACE(static_cast<int>(result));
        // Points on the story level are what make this a returning player, who gets the intro
        // instead of the story.
        StoryLevel().SetPoints(100);
        screens->calls.clear();
        Fibers::Flow::Start(factory->CreateBootFlow());
        EXPECT_TRUE(Boot::AreRequestsBlocked());
        Frames(4);
        EXPECT_THAT(screens->calls, ElementsAre("intro +", "fade down +", "fade up +", "intro closed? +"));
        EXPECT_TRUE(Boot::AreRequestsBlocked());
        EXPECT_FALSE(MapPushed());

        // Closing the intro only leaves an answer for the flow to find; the map is pushed and
        // requests are released on the next frame.
        screens->CloseIntro(result);
        EXPECT_TRUE(Boot::AreRequestsBlocked());
        Frames(1);
        EXPECT_TRUE(MapPushed());
        EXPECT_FALSE(Boot::AreRequestsBlocked());
        // The same count after both passes shows that each block is matched by one release.
        EXPECT_EQ(Boot::IsRequestsBlocked.disabledCounter, 1);
        // Without this the first pass's map would still be on top, and the second pass would find
        // a map pushed before its intro closed.
        flowStack->TerminateAll();
    }
}

TEST_F(FlowTest, TerminatingTheBootFlowWhileItWaitsForTheIntroReleasesRequests) {
    StoryLevel().SetPoints(100);
    Fibers::Flow::Start(factory->CreateBootFlow());
    Frames(5);
    ASSERT_TRUE(Boot::AreRequestsBlocked());
    // The flow is cut off in the middle of its wait and never reaches its normal end. The release
    // has to happen on this way out as well, or requests would stay blocked with no flow left to
    // free them.
    Fibers::Flow::TerminateQueue();
    EXPECT_FALSE(Boot::AreRequestsBlocked());
    EXPECT_EQ(Boot::IsRequestsBlocked.disabledCounter, 1);
    EXPECT_TRUE(mainMaps->made.empty());
}

TEST_F(FlowTest, ASkippedStorySavesItsPointsAndPushesTheMapAtOnce) {
    screens->skipStory = true;
    Fibers::Flow::Start(factory->CreateStoryFlow(StoryLevel()));
    // Thirty frames are more than the 24 after which a watched story turns on camera input, so the
    // exact list below also shows that a skipped one makes no such call.
    Frames(30);
    EXPECT_EQ(StoryLevel().Points(), Fablewick::Flows::StoryFlow::kSkippedStoryPoints);
    EXPECT_TRUE(MapPushed());
    EXPECT_THAT(screens->calls, ElementsAre("close all -", "game view -", "front fill 1 -", "story intro -", "fade front fill -",
                                            "automatic push -"));
    // A skip leaves the tutorial disallowed, whereas a watched story allows it.
    EXPECT_FALSE(Tutorial::AllowTutorial());
    ASSERT_EQ(sessions->made.size(), 1u);
    // The session made for the story level must also be set as the current one, since other code
    // reaches it through that holder.
    EXPECT_EQ(current->GetCurrentLevelSession(), sessions->made.front());
    EXPECT_TRUE(sessions->made.front()->PregameBoosters.empty());
}

TEST_F(FlowTest, ASkipKeepsABetterResultOfTheStoryLevel) {
    // The skip's own points must not overwrite a better saved result, so 12000 has to survive.
    StoryLevel().SetPoints(12000);
    screens->skipStory = true;
    Fibers::Flow::Start(factory->CreateStoryFlow(StoryLevel()));
    Frames(3);
    EXPECT_EQ(StoryLevel().Points(), 12000);
}

TEST_F(FlowTest, AWatchedStoryShowsTheOutroOverTheMapThenStartsItsMusicAndInput) {
    screens->storyPoints = 420;
    // The second query finds the buttons view, hence two queries in the list before the outro.
    screens->buttonsViewAt = 2;
    Fibers::Flow::Start(factory->CreateStoryFlow(StoryLevel()));
    Frames(4);
    EXPECT_EQ(StoryLevel().Points(), 420);
    // The map is pushed by now, so the outro plays with it already in place.
    EXPECT_TRUE(MapPushed());
    EXPECT_TRUE(Tutorial::AllowTutorial());
    EXPECT_THAT(screens->calls, ElementsAre("close all -", "game view -", "front fill 1 -", "story intro -", "fade front fill -",
                                            "buttons view? -", "buttons view? -", "story outro -", "fade front fill -",
                                            "intro animation finished -", "map music -"));
    // Clearing the list leaves only what comes after the delay to be compared.
    screens->calls.clear();
    Frames(20);  // 0.4 s is 24 frames
    EXPECT_TRUE(screens->calls.empty());
    // 20 frames stay below the 24 of the delay and 28 are past it, which leaves a margin of four
    // on either side instead of pinning the exact frame.
    Frames(8);
    EXPECT_THAT(screens->calls, ElementsAre("camera input -", "progress marker -"));
}

}  // namespace
