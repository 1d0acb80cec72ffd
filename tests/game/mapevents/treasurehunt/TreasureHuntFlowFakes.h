// The hunt's map side in tests: a core play flow driven through given attempts and its factory,
// a flow stack that records pushes, and the test world with the map's services.
#pragma once

#include "game/map/core/MapFacade.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "game/screens/flows/FullScreenManager.h"
#include "tests/game/flow/HookOnlyFlow.h"
#include "tests/game/mapevents/treasurehunt/TreasureHuntFakes.h"
#include "ui/toolkit/elements/UICamera.h"

namespace th_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace SagaCore = VantrelModules::SagaCore;

// Plays the attempts it is given in order, each ending its hook; none: left at the start view.
class DrivenFlow final : public flow_fakes::HookOnlyFlow {
public:
    Fibers::Coroutine Run() override { return Play(this); }
    bool CancelledAtFirstBoosterSelection() const override { return attempts.empty(); }
    static Fibers::Coroutine Play(DrivenFlow* self) {
        for (const auto& attempt : self->attempts) {
            auto ended = self->levelEnded.InvokeAll(attempt);
            co_yield std::move(ended);
        }
    }
    std::vector<lp::AttemptPtr> attempts;
};

class DrivenFactory final : public lp::IPlayFlowFactory {
public:
    std::shared_ptr<lp::ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy, std::shared_ptr<lp::IPlayFlowContext> context) override {
        auto flow = std::make_shared<DrivenFlow>();
        flow->proxy = proxy;
        flow->attempts = next;
        created.push_back(flow);
        this->context = context;
        return flow;
    }
    std::vector<lp::AttemptPtr> next;
    std::vector<std::shared_ptr<DrivenFlow>> created;
    std::weak_ptr<lp::IPlayFlowContext> context;
};

class NoTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { return {}; }
    Fibers::Coroutine TransitionIn() override { return {}; }
    void FullyOut() override {}
};

// The top is the map flow once set; pushes are recorded, not run.
class RecordingStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> flow) override { pushed.push_back(std::move(flow)); }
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

class TreasureHuntFlowTest : public TreasureHuntTest {
public:
    TreasureHuntFlowTest() : TreasureHuntTest(2, 4, false) {
        OmbrelUI::UICamera::ResetStaticState();
        Build();
    }
    ~TreasureHuntFlowTest() override { OmbrelUI::UICamera::ResetStaticState(); }
    TH::TreasureHuntServices Services() override {
        TH::TreasureHuntServices services = TreasureHuntTest::Services();
        services.playFlowFactory = factory;
        services.mapFacade = facade;
        services.fullScreenManager = &screens;
        services.flowStack = &stack;
        return services;
    }
    // Opens the map the way the side button does and makes it the top flow.
    std::shared_ptr<TH::TreasureHuntMapFlow> OpenMap() {
        handler->SwitchToTreasureHuntMapView();
        if (stack.pushed.empty()) return nullptr;
        auto map = std::dynamic_pointer_cast<TH::TreasureHuntMapFlow>(stack.pushed.back());
        stack.pushed.clear();
        stack.top = map;
        return map;
    }
    // Runs the sequence after an attempt that named `nextDot`.
    void AfterAttempt(TH::TreasureHuntMapFlow& map, int nextDot) {
        Fibers::Fiber sequence(map.PostPlayFlowSequence(nextDot), Fibers::FiberBucket::Manual);
        RunToEnd(sequence);
        ASSERT_TRUE(sequence.IsTerminated());
    }

    std::shared_ptr<DrivenFactory> factory = std::make_shared<DrivenFactory>();
    std::shared_ptr<SagaCore::MapFacade> facade =
        std::make_shared<SagaCore::MapFacade>(nullptr, std::make_shared<SagaCore::AssetModel>(), SagaCore::MapContentServices{});
    screens::FullScreenManager screens{std::make_shared<NoTransition>()};
    RecordingStack stack;
};

}  // namespace th_test
