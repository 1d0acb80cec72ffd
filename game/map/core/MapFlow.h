// MapFlow: the base of every map screen flow. It is a flow on the flow stack and the owner of the
// full screen; while it holds the screen it shows its map content, turns taps on playable dots into
// flows it pushes, and, when such a flow ends, runs a start sequence (hooks, then the subclass's
// post-play sequence) on its own sequence fiber, one sequence at a time.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/levels/MapIdentifier.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/SagaAvatarController.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFlow.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"

#include <memory>
#include <utility>
#include <vector>

namespace VantrelModules::SagaCore {

class IMapFacade;

// Lifetime: made through std::make_shared (it hands itself to the full-screen manager). It shares
// the facade, but only refers to the full-screen manager and the flow stack: both live for the
// whole run and outlive every flow, and the manager holds the flow while it owns the screen, so
// owning them back would make a cycle. Its sequence fiber is a member, destroyed before the
// content it reads. Main thread only.
class MapFlow : public IMapFlow,
                public screens::INotifiedFlow,
                public screens::IFullScreenOwner,
                public SagaAvatarController::IAvatarInfoProvider,
                public std::enable_shared_from_this<MapFlow> {
public:
    struct SequenceInfo {
        int DotIndexToOpen = -1;
        bool AnyDotToOpen() const { return DotIndexToOpen > 0; }
    };
    using FriendsAvatarInfos = std::vector<std::pair<VantrelCloud::Api::CloudUser, SagaAvatarInfo>>;
    static constexpr float kProgressPanSeconds = 0.2f;

    MapFlow(levels::MapIdentifier mapIdentifier, std::shared_ptr<IMapFacade> mapFacade, screens::IFullScreenManager& fullScreenManager,
            screens::IFlowStack& flowStack);
    ~MapFlow() override;
    MapFlow(const MapFlow&) = delete;
    MapFlow& operator=(const MapFlow&) = delete;

    // IMapFlow
    MapContentController& GetMapContentController() override { return *mapContentController; }
    // INotifiedFlow
    void Enter(const std::shared_ptr<screens::IFlow>& previousFlow) override;
    void Leave(const std::shared_ptr<screens::IFlow>& nextFlow) override;
    // IFiberRunnable
    Fibers::Coroutine Run() override;
    void OnExit() override {}
    // IFullScreenOwner
    Fibers::Coroutine ScreenAcquired() override;
    void ScreenLost() override;
    void ScreenReady() override;
    // IAvatarInfoProvider: CreateMeAvatarInfo stays for the subclass.
    int GetProgressMarkerDotIndex() override { return GetFarthestUnlockedDotIndex(); }

    virtual bool IsLevelDotPlayable(int dotIndex) { return GetFarthestUnlockedDotIndex() >= dotIndex; }
    // None by default; a subclass's provider must outlive every showing of its map.
    virtual const PuzzleGame::MapStreaming::MapStreamer::IDataProvider* GetMapStreamerDataProvider() { return nullptr; }
    virtual int GetFarthestUnlockedDotIndex() = 0;
    virtual FriendsAvatarInfos CreateFriendsAvatarInfos() = 0;

    void DotClicked(PuzzleGame::MapStreaming::MapDotBase* dot);
    void StartFlowForDot(int dotIndex);
    void EndThisFlow() { runningLoop = false; }
    bool IsMapIdle() const;
    // Dropped while a sequence runs.
    void RunStartSequence(std::shared_ptr<INextMapDot> nextMapDot);
    void RunPostPlayFlowSequence();
    bool IsSequenceRunning() const { return !popupSequenceFiber.IsTerminated(); }

    screens::HookList<int>& AvatarProgressedToDotIndex() { return avatarProgressedToDotIndex; }
    screens::HookList<SequenceInfo>& PreAvatarProgression() { return preAvatarProgression; }
    int VisibleAvatarDotIndex() const { return visibleAvatarDotIndex; }
    screens::IFlowStack& FlowStack() const { return flowStack; }
    bool DidChangeScreenWhileInOtherFlow() const { return didChangeScreenWhileInOtherFlow; }
    bool IsSubscribedToEnterForeground() const { return enterForegroundSubscription.Connected(); }
    const levels::MapIdentifier& MapIdentifier() const { return mapIdentifier; }

protected:
    [[nodiscard]] virtual Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AfterScreenAcquired() = 0;
    virtual void AfterScreenLost() = 0;
    virtual std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) = 0;
    virtual void OnApplicationWillEnterForeground() {}

    // The sequences and the walk; they run on this flow's fibers, which the flow outlives.
    [[nodiscard]] Fibers::Coroutine StartSequence(std::shared_ptr<INextMapDot> nextMapDot);
    [[nodiscard]] Fibers::Coroutine PostPlayFlowSequence() { return PostPlayFlowSequence(-1); }
    [[nodiscard]] Fibers::Coroutine AnimateAvatarProgressIfAny();
    [[nodiscard]] Fibers::Coroutine WaitForScreenToBeReady();
    void RegisterEnterForeground();
    void UnregisterEnterForeground() { enterForegroundSubscription.Unsubscribe(); }

    bool autoPushToFullscreen = true;

private:
    static Fibers::Coroutine RunLoop(std::shared_ptr<MapFlow> self);
    static Fibers::Coroutine Acquire(MapFlow* self);
    static Fibers::Coroutine Start(MapFlow* self, std::shared_ptr<INextMapDot> nextMapDot);
    static Fibers::Coroutine AnimateProgress(MapFlow* self);
    static Fibers::Coroutine WaitForReady(MapFlow* self);
    void StartOnSequenceFiber(Fibers::Coroutine sequence);

    levels::MapIdentifier mapIdentifier;
    screens::HookList<int> avatarProgressedToDotIndex;
    screens::HookList<SequenceInfo> preAvatarProgression;
    std::shared_ptr<IMapFacade> mapFacade;
    std::unique_ptr<MapContentController> mapContentController;
    int visibleAvatarDotIndex = 0;
    screens::IFullScreenManager& fullScreenManager;
    screens::IFlowStack& flowStack;
    bool runningLoop = false;
    bool ableToRunStartSequence = false;
    // From ScreenReady until the screen is lost or acquired again.
    bool screenReady = false;
    bool didChangeScreenWhileInOtherFlow = false;
    engine::Subscription dotClickedSubscription;
    engine::Subscription enterForegroundSubscription;
    // Last: destroyed first, while what its coroutines read still exists.
    Fibers::Fiber popupSequenceFiber{Fibers::FiberBucket::Update};
};

}  // namespace VantrelModules::SagaCore
