// Find the difference's test world: the real feature manager on fake time with the handler and
// activation registered as start-up does, a section the test edits, puzzle templates by id, a
// scripted start view, and a stack and popup manager that keep what they get.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceActivation.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePopups.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/json/MiniJSON.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace findthedifference_test {

namespace FTD = VantrelModules::PuzzleGame::FindTheDifference;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// Sets up a find-the-difference run in memory, from its config to the popups that start, reward
// and end it. The fixture fills an enabled config with two puzzles, then Build makes the handler,
// the activation over it and the popups over both, so that order has to stay. Tests steer the
// result by editing the shared config, the farthest level or the start view's answer after
// construction. Schedule offers a server run, and RunPopup carries out what one popup adds. The
// fakes record what reaches them, and tests read the outcome from those lists.
class EditableConfig final : public FTD::ConfigGetter {
public:
    std::shared_ptr<FTD::Data::FindTheDifferenceConfig> Get() override { return config; }
    std::shared_ptr<FTD::Data::FindTheDifferenceConfig> config = std::make_shared<FTD::Data::FindTheDifferenceConfig>();
};

// Templates exist for the ids in `known`; a grant records its rewards.
class ScriptedProvider final : public FTD::Data::IFindTheDifferenceProvider {
public:
    // Grant takes the rewards by value, so its coroutine frame owns them after this call returns.
    // The provider goes in as a raw pointer and has to outlive the coroutine.
    Fibers::Coroutine ShowRewardView(std::vector<game::ItemAmount> rewards) override { return Grant(this, std::move(rewards)); }
    std::optional<std::string> GetPuzzleAsset(const std::string& id) override {
        // Recorded before the lookup, so ids without a template are listed too and a test can see
        // where a scan stopped.
        asked.push_back(id);
        if (!known.count(id)) return std::nullopt;
        return "FindTheDifference/" + id;
    }
    static Fibers::Coroutine Grant(ScriptedProvider* self, std::vector<game::ItemAmount> rewards) {
        // As the game's gifts do: the items first, then the presentation.
        for (auto& item : rewards) self->granted.push_back(item);
        // The items are already in granted when this yield is reached, so a coroutine left here
        // has still paid out.
        co_yield nullptr;
    }
    std::set<std::string> known{"p1", "p2"};
    std::vector<std::string> asked;
    std::vector<game::ItemAmount> granted;
};

class ScriptedStartView final : public FTD::IFindTheDifferenceStartView {
public:
    // The answer is written before the call returns, and the coroutine handed back is empty, so
    // there is nothing to wait for.
    Fibers::Coroutine ShowStartView(int puzzles, std::shared_ptr<int> result) override {
        shownWith.push_back(puzzles);
        *result = answer;
        return {};
    }
    // With 1 the player goes on to play; with 0 the view was dismissed and no flow is pushed.
    int answer = 1;
    std::vector<int> shownWith;
};

// Flows are only stored, never run or popped. A test that wants a pushed flow to happen takes it
// from the list and drives its Run itself.
class RecordingStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> flow) override { pushed.push_back(std::move(flow)); }
    // Returns an empty coroutine, so a caller waiting on it continues without the flow having run.
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> flow) override {
        pushed.push_back(std::move(flow));
        return {};
    }
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return pushed; }
    void TerminateAll() override {}
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
    std::shared_ptr<screens::IFlow> top;
    std::vector<std::shared_ptr<screens::IFlow>> pushed;
};

class KeepingPopups final : public placements::IMapPopupManager {
public:
    bool IsPopupFlowRunning() const override { return false; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    // Keeps registration order, because the fixture addresses popups by their index in this list.
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup> popup) override { popups.push_back(std::move(popup)); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }
    std::vector<std::shared_ptr<placements::IMapPopup>> popups;
    placements::PopupResult result;
};

// The limit of 1000 steps makes a routine that never finishes fail the assertion instead of
// hanging the test. A failure returns only from this helper, not from the test that called it.
inline void RunToEnd(Fibers::Coroutine routine) {
    Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 1000 && fiber.Step(); ++i) {}
    ASSERT_TRUE(fiber.IsTerminated());
}

inline FTD::Data::FindTheDifferencePuzzleData Puzzle(std::string id, float seconds = 30.0f) {
    FTD::Data::FindTheDifferencePuzzleData puzzle;
    puzzle.PuzzleID = std::move(id);
    puzzle.TimeLimitSeconds = seconds;
    return puzzle;
}

class FindTheDifferenceTest : public features_test::ManagerTest {
public:
    // The base time in seconds: a run offered by Schedule lasts from 100 to 107200, so it is
    // already open at T.
    static constexpr std::int32_t T = 100000;
    // The values are indexes into the registered popups, so they have to follow the order in which
    // RegisterFindTheDifferencePopups adds them.
    enum Popup { Start = 0, Reward = 1, End = 2 };

    FindTheDifferenceTest() {
        FTD::RegisterFindTheDifferenceTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        auto& config = *configGetter->config;
        config.FeatureEnabled = true;
        // The length of a local run in seconds; tests advance past 3600 to let its time run out.
        config.MaxPlayTimeDurationLocal = 3600;
        config.LocalGameConfig.RequiredLevel = 5;
        config.LocalGameConfig.Rewards = {{"Coins", 100}};
        config.LocalGameConfig.Puzzles = {Puzzle("p1"), Puzzle("p2")};
        Build();
    }
    // Releases in reverse of Build: first the popups, which were given both objects, then the
    // activation, then the handler it was made with.
    ~FindTheDifferenceTest() override {
        popups.popups.clear();
        activation.reset();
        handler.reset();
    }

    // A handler and activation over the fixture's feature manager, as start-up makes them.
    void Build() {
        // Sets server time before the handler and activation exist, also when a test calls Build
        // again for a restart.
        manager->ServerTimeUpdated(T);
        handler = std::make_shared<FTD::FindTheDifferenceFeatureHandler>(manager, configGetter);
        // The level is read through the lambda at each call, so a test can change farthest after
        // construction.
        activation = std::make_shared<FTD::FindTheDifferenceActivation>(manager, handler, settings, configGetter, provider, [this] { return farthest; });
        manager->RegisterFeatureHandlers({handler});
        FTD::FindTheDifferencePopupServices services;
        services.handler = handler;
        services.activation = activation;
        services.startView = startView;
        // A lambda because factory is still null here: the flow fixture assigns it only after this
        // constructor has run Build.
        services.factory = [this] { return factory; };
        services.flowStack = &stack;
        // A second Build would otherwise append three more popups behind the old ones, and the
        // indexes would keep pointing at the old ones.
        popups.popups.clear();
        FTD::RegisterFindTheDifferencePopups(services, popups);
    }

    // Lists a server run with this metadata JSON.
    std::shared_ptr<FM::FeatureData> Schedule(const std::string& id, const std::string& metaData, int version = 2) {
        auto data = Feature(id, "find-the-difference", 100, T + 7200);
        data->MetaData = JSON::MiniJSON::jsonDecode(metaData).asHashtable();
        // The default of 2 equals the handler's own metadata version, so no upgrade is called for;
        // the handler's upgrade throws.
        data->MetaVersion = version;
        Offer({data});
        return data;
    }

    // Which popups add something now.
    std::vector<int> PopupsWithSteps() {
        std::vector<int> found;
        for (std::size_t i = 0; i < popups.popups.size(); ++i) {
            // Each popup gets a flow of its own, so the steps of one cannot count for another. The
            // gathered steps are dropped with that flow and not run here.
            placements::PopupFlow flow(popups.popups[i]);
            popups.popups[i]->TryShowPopup(3, flow);
            if (flow.NeedsToRun()) found.push_back(static_cast<int>(i));
        }
        return found;
    }
    // Runs what popup `index` adds: its popups, then its silent actions.
    void RunPopup(int index) {
        placements::PopupFlow flow(popups.popups.at(index));
        popups.popups[index]->TryShowPopup(3, flow);
        // The silent actions run first, then each popup routine is driven to its end before the
        // next one starts.
        for (const auto& action : flow.GetSilentActions()) action();
        for (auto& routine : flow.GetPopups()) RunToEnd(std::move(routine));
    }

    std::shared_ptr<EditableConfig> configGetter = std::make_shared<EditableConfig>();
    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<ScriptedStartView> startView = std::make_shared<ScriptedStartView>();
    std::shared_ptr<FTD::IFindTheDifferenceFactory> factory;
    RecordingStack stack;
    KeepingPopups popups;
    // Lies above the required level of 5, so a local run may start unless a test lowers it.
    int farthest = 10;
    std::shared_ptr<FTD::FindTheDifferenceFeatureHandler> handler;
    std::shared_ptr<FTD::FindTheDifferenceActivation> activation;
};

}  // namespace findthedifference_test
