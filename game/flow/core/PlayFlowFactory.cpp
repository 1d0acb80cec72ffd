/*
 * Builds core play flows and announces each one before handing it over, while a listener on that
 * announcement tracks the newest flow's context. Creation runs straight through: the flow is made,
 * the event is emitted, and the getter stores the context and subscribes to the flow's end. The
 * getter therefore has to exist before a flow is created, or it misses that flow.
 */
#include "game/flow/core/PlayFlowFactory.h"

#include "game/flow/core/CorePlayFlow.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

PlayFlowFactory::PlayFlowFactory(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                 std::shared_ptr<IControllerFactory> controllerFactory,
                                 std::shared_ptr<IPlayLevelImplementationFactory> playLevelImplementationFactory,
                                 std::shared_ptr<IPlayFlowEventEmitter> playFlowEventEmitter)
    : fullScreenManager_(std::move(fullScreenManager)),
      controllerFactory_(std::move(controllerFactory)),
      playLevelImplementationFactory_(std::move(playLevelImplementationFactory)),
      playFlowEventEmitter_(std::move(playFlowEventEmitter)) {}

std::shared_ptr<ICorePlayFlow> PlayFlowFactory::CreateCorePlayFlow(const levels::LevelProxy& proxy,
                                                                   std::shared_ptr<IPlayFlowContext> playFlowContext) {
    auto flow = std::make_shared<CorePlayFlow>(fullScreenManager_, playLevelImplementationFactory_, proxy, std::move(playFlowContext),
                                               controllerFactory_);
    // Listeners run inside this call, so what they attach to the flow is in place before the
    // caller can use it.
    playFlowEventEmitter_->EmitPlayFlowCreated(flow);
    return flow;
}

PlayFlowContextGetter::PlayFlowContextGetter(IPlayFlowEvents& playFlowEvents)
    : created_(playFlowEvents.PlayFlowCreated().Subscribe([this](const std::shared_ptr<ICorePlayFlow>& flow) { OnPlayFlowCreated(flow); })) {}

void PlayFlowContextGetter::OnPlayFlowCreated(const std::shared_ptr<ICorePlayFlow>& flow) {
    context_ = flow->PlayFlowContext();
    // Only the latest flow counts: the end of an earlier one no longer forgets anything.
    ended_ = flow->PlayFlowEnded().Subscribe([this] {
        // From here HasContext answers false until another flow is created.
        context_ = nullptr;
        ended_.Unsubscribe();
    });
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
