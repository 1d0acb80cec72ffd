// The hunt's map side in tests: a core play flow driven through given attempts and its factory,
// a flow stack that records pushes, and the test world with the map's services.
#pragma once

#include "game/map/core/MapFacade.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "game/screens/flows/FullScreenManager.h"
#include "tests/game/mapevents/base/EventMapFlowFakes.h"
#include "tests/game/mapevents/treasurehunt/TreasureHuntFakes.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace th_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
namespace SagaCore = VantrelModules::SagaCore;
using event_map_test::DrivenFlow;
using event_map_test::NoTransition;
using event_map_test::RecordingStack;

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
