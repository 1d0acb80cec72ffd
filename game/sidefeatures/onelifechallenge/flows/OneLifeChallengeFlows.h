// How the player reaches and plays the one-life challenge: its own map (an event map over
// "OneLifeChallenge" where only the next level's dot plays, the prize is claimed on return, and a
// timed-out run ends with the ended message), the play flow of one chain level (one try, a normal
// life per failure, the level result view after a played attempt), the factory of map flows and
// the system the boot registers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "game/levels/LevelProxy.h"
#include "game/mapevents/base/EventMapFlow.h"
#include "game/mapevents/base/EventPlayFlowContext.h"
#include "game/screens/flows/hooks/IFlow.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowFactory;
}
namespace Fablewick {
class OneLifeChallengeManager;
}

namespace Shared::OneLifeChallenge {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// The map's overlay: the buttons view with the time left, the exit and the lives.
// Port: filled by the challenge's views (views/OneLifeChallengeViews.h, ViewManagerOneLifeChallengeOverlay);
// stand-in: tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h (RecordingOverlay).
using IOneLifeChallengeMapOverlay = VantrelModules::MapEvents::IEventMapOverlay;

// What PostPlayFlowSequence does on the challenge's state now.
enum class AfterReturn { Nothing, StartNextLevel, ClaimPrize, TimeOut };

// Made as a shared_ptr: the core play flow holds it as its context while it runs.
class OneLifeChallengePlayFlow final : public VantrelModules::MapEvents::EventPlayFlowContext,
                                       public screens::IFlow,
                                       public std::enable_shared_from_this<OneLifeChallengePlayFlow> {
public:
    OneLifeChallengePlayFlow(std::shared_ptr<Fablewick::OneLifeChallengeManager> manager, std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory);

    Fibers::Coroutine Run() override;
    void OnExit() override {}
    int NextDotIndexToOpen() const override { return nextDotIndexToOpen_; }
    // "Level {0}" with the next level's display name.
    std::string GetLevelDescriptionForEndUser() const override;

protected:
    int DescriptionNumber() const override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<OneLifeChallengePlayFlow> self);

    std::shared_ptr<Fablewick::OneLifeChallengeManager> manager_;
    std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory_;
    int nextDotIndexToOpen_ = 0;
};

class OneLifeChallengeMapFlow final : public VantrelModules::MapEvents::EventMapFlow {
public:
    OneLifeChallengeMapFlow(std::shared_ptr<Fablewick::OneLifeChallengeManager> manager, std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory,
                            std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager,
                            screens::IFlowStack& flowStack, std::shared_ptr<IOneLifeChallengeMapOverlay> overlay);

    int GetFarthestUnlockedDotIndex() override;
    std::optional<VantrelModules::SagaCore::SagaAvatarInfo> CreateMeAvatarInfo() override;
    // Less than a second left on a running, unclaimed run.
    bool HasTimedOut() const;
    AfterReturn DecideAfterReturn(int nextDotIndexToOpen) const;

    // The saga map's steps, open so the challenge's steps can be driven one by one.
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override;
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override;
    void AfterScreenLost() override;
    void OnApplicationWillEnterForeground() override;
    bool IsTimeCheckRunning() const { return !timeCheckFiber_.IsTerminated(); }

protected:
    VantrelModules::MapEvents::IEventMapOverlay& Overlay() override { return *overlay_; }

private:
    static Fibers::Coroutine AfterReturnSequence(OneLifeChallengeMapFlow* self, int nextDotIndexToOpen);
    static Fibers::Coroutine TimeOutSequence(OneLifeChallengeMapFlow* self);

    std::shared_ptr<Fablewick::OneLifeChallengeManager> manager_;
    std::shared_ptr<lp::IPlayFlowFactory> playFlowFactory_;
    std::shared_ptr<IOneLifeChallengeMapOverlay> overlay_;
    Fibers::Fiber timeCheckFiber_{Fibers::FiberBucket::Update};
};

// Makes map flows. Holds the run's services: the full-screen manager and the flow stack outlive it.
class ControllerFactory {
public:
    ControllerFactory(std::weak_ptr<Fablewick::OneLifeChallengeManager> manager, std::weak_ptr<lp::IPlayFlowFactory> playFlowFactory,
                      std::weak_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager,
                      screens::IFlowStack& flowStack, std::shared_ptr<IOneLifeChallengeMapOverlay> overlay);
    // A new map flow each call; none once the run's services are gone.
    std::shared_ptr<OneLifeChallengeMapFlow> CreateMapFlow() const;
    screens::IFlowStack& FlowStack() const { return flowStack_; }

private:
    // Held weakly: the manager is the feature manager's, and the play flows' factory and the map
    // lead back to it.
    std::weak_ptr<Fablewick::OneLifeChallengeManager> manager_;
    std::weak_ptr<lp::IPlayFlowFactory> playFlowFactory_;
    std::weak_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade_;
    screens::IFullScreenManager& fullScreenManager_;
    screens::IFlowStack& flowStack_;
    std::shared_ptr<IOneLifeChallengeMapOverlay> overlay_;
};

class IOneLifeChallengeSystem {
public:
    static constexpr std::string_view QualifiedName = "Shared.OneLifeChallenge.IOneLifeChallengeSystem";
    virtual ~IOneLifeChallengeSystem() = default;
    virtual std::shared_ptr<Fablewick::OneLifeChallengeManager> Manager() const = 0;
    virtual ControllerFactory& GetControllerFactory() = 0;
};

// Registered in the manager repository under its own class.
class OneLifeChallengeSystem final : public IOneLifeChallengeSystem {
public:
    static constexpr std::string_view QualifiedName = "Shared.OneLifeChallenge.OneLifeChallengeSystem";
    OneLifeChallengeSystem(std::weak_ptr<Fablewick::OneLifeChallengeManager> manager, ControllerFactory factory)
        : manager_(std::move(manager)), factory_(std::move(factory)) {}
    std::shared_ptr<Fablewick::OneLifeChallengeManager> Manager() const override { return manager_.lock(); }
    ControllerFactory& GetControllerFactory() override { return factory_; }

private:
    std::weak_ptr<Fablewick::OneLifeChallengeManager> manager_;
    ControllerFactory factory_;
};

class OneLifeChallengeSystemBuilder {
public:
    static std::shared_ptr<OneLifeChallengeSystem> Build(const std::shared_ptr<Fablewick::OneLifeChallengeManager>& manager,
                                                         const std::shared_ptr<VantrelModules::SagaCore::IMapFacade>& mapFacade,
                                                         const std::shared_ptr<lp::IPlayFlowFactory>& playFlowFactory,
                                                         screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                                         std::shared_ptr<IOneLifeChallengeMapOverlay> overlay);
};

}  // namespace Shared::OneLifeChallenge
