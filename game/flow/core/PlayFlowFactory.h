// PlayFlowFactory, PlayFlowEvents and PlayFlowContextGetter: the entry that makes core play
// flows, the event that tells listeners of each new one, and the context of the latest.
#pragma once

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/core/IControllerFactory.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Listeners run in the order they subscribed; each registers its hooks on the new flow.
class PlayFlowEvents final : public IPlayFlowEvents, public IPlayFlowEventEmitter {
public:
    engine::EventView<std::shared_ptr<ICorePlayFlow>> PlayFlowCreated() override { return playFlowCreated_; }
    void EmitPlayFlowCreated(std::shared_ptr<ICorePlayFlow> corePlayFlow) override { playFlowCreated_(std::move(corePlayFlow)); }

private:
    engine::Event<std::shared_ptr<ICorePlayFlow>> playFlowCreated_;
};

class PlayFlowFactory final : public IPlayFlowFactory {
public:
    PlayFlowFactory(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, std::shared_ptr<IControllerFactory> controllerFactory,
                    std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory,
                    std::shared_ptr<IPlayFlowEventEmitter> playFlowEventEmitter);
    // Emits PlayFlowCreated with the new flow before returning it.
    std::shared_ptr<ICorePlayFlow> CreateCorePlayFlow(const levels::LevelProxy& proxy,
                                                      std::shared_ptr<IPlayFlowContext> playFlowContext) override;

private:
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<IControllerFactory> controllerFactory_;
    std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory_;
    std::shared_ptr<IPlayFlowEventEmitter> playFlowEventEmitter_;
};

// Remembers the context of the most recently created flow until that flow ends. Lives for the
// whole run; its subscriptions go with it.
class PlayFlowContextGetter final : public IPlayFlowContextGetter {
public:
    explicit PlayFlowContextGetter(IPlayFlowEvents& playFlowEvents);
    bool HasContext() const override { return context_ != nullptr; }
    std::shared_ptr<IPlayFlowContext> GetContext() const override { return context_; }

private:
    void OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow);

    std::shared_ptr<IPlayFlowContext> context_;
    engine::Subscription created_;
    engine::Subscription ended_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
