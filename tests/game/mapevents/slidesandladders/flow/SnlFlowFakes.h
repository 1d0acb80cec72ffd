// The event map's flow in tests: a map of numbered levels with chosen slides, ladders, chests and
// an end chest, a progression over a record held by the test, a stage that records what it was
// asked to show, and a fixture that makes the flow (and makes it again, as a restart does).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/map/core/MapFacade.h"
#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"
#include "runtime/util/random/SeededRandom.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/game/mapevents/base/EventMapFlowFakes.h"
#include "tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace snl_flow_test {

using namespace snl_test;
using SNL::ResultState;
using SNL::WheelSlot;

// `count` levels with human numbers 1..count; a win or a loss on a listed level moves to its target.
class MovesLevels final : public SNL::ISlidesAndLaddersLevelDatabase {
public:
    MovesLevels(int count, levels::testing::LevelDataRun& run) {
        std::vector<levels::LevelStub> stubs;
        // Human numbers start at 1 while indexes start at 0, so index 5 carries number 6. The
        // stubs share one asset path, since only their positions matter to the flow.
        for (int i = 0; i < count; ++i) stubs.push_back(levels::testing::LevelEntryStub("S/level.asset", i + 1));
        database = run.Add(levels::testing::MakeDatabase(std::move(stubs), "SlidesAndLadders"));
    }
    int NumberOfLevels() const override { return static_cast<int>(database->levelStubs.size()); }
    // A win looks in the ladders and a loss in the slides. With the ladder 5 to 8, a win on 5
    // gives 8, but a loss on 5 gives 5 again unless a slide starts there too.
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool won) override {
        const auto& moves = won ? ladders : slides;
        const auto found = moves.find(current.Index());
        return found == moves.end() ? current : GetLevelProxy(found->second);
    }
    levels::LevelProxy GetLevelProxy(int index) override {
        // Only a negative index is turned into the invalid proxy. The upper end is not checked
        // here, so targets put in the maps should lie below the level count.
        return index < 0 ? levels::LevelProxy::Invalid() : levels::LevelProxy(*database, std::vector<int>{index});
    }
    bool IsTreasureLevel(int index) const override { return treasures.count(index) > 0; }
    // Only the start of a move counts: with a slide from 6 to 2, level 6 is a slide level and
    // level 2 is not.
    bool IsSlideLevel(int index) const override { return slides.count(index) > 0; }
    bool IsLadderLevel(int index) const override { return ladders.count(index) > 0; }
    bool IsNeitherSlideOrLadderLevel(int index) const override { return !IsSlideLevel(index) && !IsLadderLevel(index); }
    // The rank is the chest's place among the treasure levels in rising order, counted from 1:
    // with treasures 3 and 7, level 7 has rank 2. Other levels get 0.
    int GetChestRank(int index) const override {
        if (!IsTreasureLevel(index)) return 0;
        return static_cast<int>(std::distance(treasures.begin(), treasures.find(index))) + 1;
    }
    std::shared_ptr<levels::MapLevelDatabase> database;
    std::map<int, int> ladders;  // won: from -> to
    std::map<int, int> slides;   // lost: from -> to
    // An ordered set, because GetChestRank reads a chest's rank from its position in it.
    std::set<int> treasures;
};

// The record's fields as the model keeps them; the end chest at a chosen index.
class FakeProgression final : public SNL::ISlidesAndLaddersFeatureProgression {
public:
    // Shares the fixture's holder, so what the flow writes through this progression is seen by the
    // test at once. In the initializer the inner name is the parameter, not the member.
    explicit FakeProgression(std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> held) : held(std::move(held)) {}
    // Goes through the holder at each call, so no copy of the record can become stale.
    SNL::SlidesAndLaddersInstanceCustomData& R() { return *held->value; }
    ResultState GetResultState() override { return R().State; }
    int CurrentLevelIndex() override { return R().CurrentLevelIndex; }
    void SetCurrentLevelIndex(int value) override { R().CurrentLevelIndex = value; }
    int FarthestUnlockedLevelIndex() override { return R().FarthestUnlockedLevelIndex; }
    void SetFarthestUnlockedLevelIndex(int value) override { R().FarthestUnlockedLevelIndex = value; }
    // The tutorial flags live in this fake and not in the record, so a test that resets the record
    // leaves them as they were.
    bool HasShownInitialTutorial() override { return tutorialShown; }
    void SetHasShownInitialTutorial(bool value) override { tutorialShown = value; }
    bool HasShownAdditionalTutorial() override { return additionalShown; }
    void SetHasShownAdditionalTutorial(bool value) override { additionalShown = value; }
    // Returns a copy: adding a level takes a read, a change and a write through
    // SetCompletedLevels.
    std::vector<std::int32_t> CompletedLevels() override { return R().CompletedLevels; }
    void SetCompletedLevels(std::vector<std::int32_t> value) override { R().CompletedLevels = std::move(value); }
    bool CompletedFeature() override { return R().CompletedFeature; }
    void SetCompletedFeature(bool value) override { R().CompletedFeature = value; }
    bool CanSpinWheel() override { return R().CanSpinWheel; }
    void SetCanSpinWheel(bool value) override { R().CanSpinWheel = value; }
    void SetResultState(ResultState state) override { R().State = state; }
    // Ready means the wheel is used up and the level is exactly the farthest unlocked one, but not
    // the end chest. With farthest 3 and the wheel locked, 3 is ready while 2 and 4 are not.
    // Validity is tested before the index is read.
    bool IsReadyToPlayLevel(const levels::LevelProxy& level) override {
        return !R().CanSpinWheel && level.IsValid() && level.Index() == R().FarthestUnlockedLevelIndex && level.Index() != endChest;
    }
    bool IsLevelIndexEndChest(int index) override { return index == endChest; }
    // The total of spins, which is separate from NumberOfCurrentWheelSpins, the count that is
    // cleared when the wheel is reset.
    int FeatureSpinCount() override { return R().SpinCount; }

    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> held;
    // Both tutorials count as shown by default, so a test meets them only when it clears a flag.
    bool tutorialShown = true;
    bool additionalShown = true;
    // The default -1 matches no level of the map, so there is no end chest until a test sets one.
    int endChest = -1;
};

// Stands in for everything visible. Its animations are empty coroutines, so the time that passes
// in a walk comes from the flow's own waits. Most requests are kept as text in one list, which
// lets tests check their order.
class RecordingStage final : public SNL::ISlidesAndLaddersMapStage {
public:
    // Keeps only the exit callback. The two wheel callbacks are dropped, so tests report the click
    // and the stop to the flow themselves.
    void ShowOverlay(SNL::SlidesAndLaddersMapFlow&, std::function<void(const WheelSlot&)>, std::function<void(const WheelSlot&)>,
                     std::function<void()> exit) override {
        ++overlays;
        exitClicked = std::move(exit);
    }
    // The counter goes up on show and down on close, so 0 means the two are balanced, not that no
    // overlay was ever shown.
    void CloseOverlay() override { --overlays; }
    void RefreshWheel() override { calls.push_back("refresh wheel"); }
    // Does more than record the call: it also opens the wheel and clears the spin count in the
    // record, and tests read the returned wheel from there.
    void ResetWheel() override {
        calls.push_back("reset wheel");
        if (record) {
            record->NumberOfCurrentWheelSpins = 0;
            record->CanSpinWheel = true;
        }
    }
    void PlayWheelAvailableEffect() override { calls.push_back("wheel available"); }
    void StartTutorial() override { calls.push_back("tutorial"); }
    Fibers::Coroutine PanCamera(int dot, float seconds) override {
        // Pans are kept apart from the calls, so they do not disturb tests that compare the whole
        // list or its last entry.
        pans.push_back({dot, seconds});
        return {};
    }
    Fibers::Coroutine WalkAvatar(int from, int to) override {
        // Tests match this text exactly, in the form "walk 18-19", with level indexes and not
        // human numbers.
        calls.push_back("walk " + std::to_string(from) + "-" + std::to_string(to));
        return {};
    }
    Fibers::Coroutine RideAlongPath(const std::string& pathId, bool isSlide) override {
        calls.push_back(std::string(isSlide ? "slide " : "climb ") + pathId);
        return {};
    }
    Fibers::Coroutine ShowAdditionalTutorial() override {
        calls.push_back("additional tutorial");
        return {};
    }
    void DisableInput() override { ++inputDisabled; }
    void EnableInput() override {
        // The counter is a depth that stops at 0, so an enable without a matching disable is
        // ignored, while a missing enable leaves it above 0 for the test to see.
        if (inputDisabled > 0) --inputDisabled;
    }
    // Matches a whole entry; "walk 18" would not find "walk 18-19".
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    // The same object as the fixture's record, set in its constructor. Tests must change that
    // object in place, or ResetWheel would write to one that nobody reads.
    std::shared_ptr<SNL::SlidesAndLaddersInstanceCustomData> record;
    std::vector<std::string> calls;
    std::vector<std::pair<int, float>> pans;
    // Empty until ShowOverlay has run; calling it earlier would throw std::bad_function_call.
    std::function<void()> exitClicked;
    int overlays = 0;
    int inputDisabled = 0;
};

class FakeLives final : public VantrelModules::PuzzleCore::LevelPlaying::ILivesManager {
public:
    // The two flags are independent, so a test can set both and check which one the flow obeys.
    bool IsOutOfLives() const override { return outOfLives; }
    bool HasUnlimitedLives() const override { return unlimited; }
    int GetTimeLeftForInfiniteLives() const override { return unlimited ? 60 : 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    bool outOfLives = false;
    bool unlimited = false;
};

// Takes the place of playing a level: it does nothing when run and only carries the index, so
// tests see which level was started and write its result into the record themselves.
class StubPlayFlow final : public screens::IFlow {
public:
    explicit StubPlayFlow(int index) : index(index) {}
    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    int index;
};

// Holds the record and the fakes outside the flow, so they outlive it and a second Enter() behaves
// like a restart over saved data. Time moves only when the helpers step the fibers.
class SnlFlowTest : public ::testing::Test {
protected:
    SnlFlowTest() {
        // The camera's state is static and would carry over between tests, so it is cleared both
        // here and in the destructor.
        OmbrelUI::UICamera::ResetStaticState();
        // The three rewards differ in item or amount, so the content of a grant tells where it
        // came from.
        config->value->SlidesRewards = {Item("Star", 2)};
        config->value->LevelRewards = {Item("Coin", 30)};
        meta->value->Rewards = {Item("Coin", 50)};
        // Lets the stage's wheel reset write to the very record that the tests and the progression
        // read.
        stage->record = data->value;
        data->value->CanSpinWheel = true;
    }
    ~SnlFlowTest() override { OmbrelUI::UICamera::ResetStaticState(); }

    // Makes the flow as the map is entered (a restart makes it again over the same record).
    std::shared_ptr<SNL::SlidesAndLaddersMapFlow> Enter() {
        // The services and the reward controller are new for each flow, but the inventory and the
        // reward flow are the fixture's, so grants add up across restarts.
        SNL::SlidesAndLaddersRewardServices rewardServices;
        rewardServices.featureRewards = rewards;
        rewardServices.inventory = inventory;
        rewardServices.config = config;
        rewardServices.rewardFlow = rewardFlow;
        rewardServices.random = random;
        // In the manual bucket the reward fiber moves only when a test steps it; the flow's own
        // fibers get the same bucket below.
        rewardServices.wheelRewardBucket = Fibers::FiberBucket::Manual;
        SNL::SlidesAndLaddersMapFlowServices services;
        services.progression = progression;
        services.instanceData = data;
        services.levelDatabase = map;
        services.lives = lives;
        services.rewardController = std::make_unique<SNL::SlidesAndLaddersRewardController>(std::move(rewardServices));
        services.stage = stage;
        // The flow asks for a play flow by level, and the stub remembers the index for
        // PushedLevels().
        services.createPlayFlow = [](const levels::LevelProxy& level) { return std::make_shared<StubPlayFlow>(level.Index()); };
        services.deactivateFeature = [this] { ++deactivated; };
        services.bucket = Fibers::FiberBucket::Manual;
        auto flow = std::make_shared<SNL::SlidesAndLaddersMapFlow>(levels::MapIdentifier("SlidesAndLadders"), facade, screens, stack, std::move(services));
        // The flow is not pushed through a stack here, so it is made the top by hand.
        stack.top = flow;
        return flow;
    }
    // Runs what the flow does each time it is the top again.
    void BackOnTop(SNL::SlidesAndLaddersMapFlow& flow) {
        Fibers::Fiber sequence(flow.PostPlayFlowSequence(-1), Fibers::FiberBucket::Manual);
        Run(sequence);
        // An ASSERT leaves only this helper, and the calling test goes on. It catches a sequence
        // that is still waiting after the step limit of Run().
        ASSERT_TRUE(sequence.IsTerminated());
    }
    // The roll is stored, the wheel stops, the walk and the camera run to their ends.
    void Spin(SNL::SlidesAndLaddersMapFlow& flow, WheelSlot slot) {
        // Counted before the click is reported, in place of the wheel's controller, which is not
        // part of these tests.
        ++data->value->SpinCount;
        flow.WheelClicked(slot);
        flow.WheelStopped(slot);
        StepWalk(flow);
    }
    void StepWalk(SNL::SlidesAndLaddersMapFlow& flow) {
        // The limit of 400 frames keeps a fiber that waits for good from hanging the test. The
        // loop then simply returns, which the cut gift test relies on.
        for (int i = 0; i < 400 && !(flow.MoveStepsFiber().IsTerminated() && flow.CameraFollowFiber().IsTerminated()); ++i) {
            // The walk is stepped before the camera within the same frame, and a fiber that has
            // ended is not stepped again.
            if (!flow.MoveStepsFiber().IsTerminated()) flow.MoveStepsFiber().Step();
            if (!flow.CameraFollowFiber().IsTerminated()) flow.CameraFollowFiber().Step();
            environment.NextFrame();
        }
    }
    void Run(Fibers::Fiber& fiber) {
        for (int i = 0; i < 400 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            environment.NextFrame();
        }
    }
    SNL::SlidesAndLaddersInstanceCustomData& R() { return *data->value; }
    std::vector<int> PushedLevels() const {
        std::vector<int> pushed;
        // Keeps the order of the pushes and skips flows of other types.
        for (const auto& flow : stack.pushed)
            if (const auto play = std::dynamic_pointer_cast<StubPlayFlow>(flow)) pushed.push_back(play->index);
        return pushed;
    }

    // Members are built in the order written here, and later ones take earlier ones: the map needs
    // levelData, the progression needs data, and the rewards need data, meta, config, map and
    // random. Moving one above what it uses would hand on a pointer that is not built yet.
    Fibers::testing::FakeEnvironment environment;
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<Held<SNL::SlidesAndLaddersInstanceCustomData>> data = std::make_shared<Held<SNL::SlidesAndLaddersInstanceCustomData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersMetaData>> meta = std::make_shared<Held<SNL::SlidesAndLaddersMetaData>>();
    std::shared_ptr<Held<SNL::SlidesAndLaddersConfig>> config = std::make_shared<Held<SNL::SlidesAndLaddersConfig>>();
    std::shared_ptr<MovesLevels> map = std::make_shared<MovesLevels>(20, levelData);
    std::shared_ptr<FakeProgression> progression = std::make_shared<FakeProgression>(data);
    // A fixed seed makes the random draws the same in each run.
    std::shared_ptr<VantrelModules::Random::SeededRandom> random = std::make_shared<VantrelModules::Random::SeededRandom>(3);
    std::shared_ptr<SNL::SlidesAndLaddersRewards> rewards = std::make_shared<SNL::SlidesAndLaddersRewards>(data, meta, config, map, random);
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>();
    std::shared_ptr<RecordingRewardFlow> rewardFlow = std::make_shared<RecordingRewardFlow>();
    std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>();
    std::shared_ptr<FakeLives> lives = std::make_shared<FakeLives>();
    std::shared_ptr<VantrelModules::SagaCore::MapFacade> facade = std::make_shared<VantrelModules::SagaCore::MapFacade>(
        nullptr, std::make_shared<VantrelModules::SagaCore::AssetModel>(), VantrelModules::SagaCore::MapContentServices{});
    screens::FullScreenManager screens{std::make_shared<event_map_test::NoTransition>()};
    event_map_test::RecordingStack stack;
    // A count and not a flag, so a feature deactivated twice would fail the tests that expect 1.
    int deactivated = 0;
};

}  // namespace snl_flow_test
