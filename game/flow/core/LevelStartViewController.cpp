/*
 * Shows the start dialog and turns its button events into flags on the caller's start info. Wait
 * creates the view, subscribes to it, fills it, presents it and then suspends until it closes. The
 * button handlers set their flags first and then call Close, which is what lets the wait finish,
 * so the caller finds the answer in the start info once the coroutine ends.
 */
#include "game/flow/core/LevelStartViewController.h"

#include "game/flow/core/LevelStartView.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

using Fibers::Coroutine;

LevelStartViewController::LevelStartViewController(std::shared_ptr<IAssetFactory> assetFactory, OmbrelUI::IViewPresenter& viewPresenter,
                                                   std::shared_ptr<IDeviceTier> deviceTier)
    : assetFactory_(std::move(assetFactory)), viewPresenter_(viewPresenter), deviceTier_(std::move(deviceTier)) {}

// Passes a shared pointer to itself into the coroutine, so the controller must be owned by a
// shared_ptr and stays alive until the wait is over.
Coroutine LevelStartViewController::WaitForLevelStartView(levels::LevelProxy level, LevelStartViewOptions options,
                                                          std::shared_ptr<ILevelStartInfo> startInfo,
                                                          std::shared_ptr<ICorePlayFlow> corePlayFlow) {
    return Wait(shared_from_this(), std::move(level), options, std::move(startInfo), std::move(corePlayFlow));
}

// A cross-cast: UIView and ILevelStartView are separate bases of the dialog, so a static_cast
// could not get from one to the other. A null view gives null.
ILevelStartView* LevelStartViewController::StartView() const { return dynamic_cast<ILevelStartView*>(startView_.Get()); }

Coroutine LevelStartViewController::Wait(std::shared_ptr<LevelStartViewController> self, levels::LevelProxy level,
                                         LevelStartViewOptions options, std::shared_ptr<ILevelStartInfo> startInfo,
                                         std::shared_ptr<ICorePlayFlow> corePlayFlow) {
    self->startInfo_ = startInfo;
    // Reset before the view appears, so that a close which involves no button reads as "not
    // started".
    startInfo->SetDidStart(false);
    self->level_ = level;
    self->corePlayFlow_ = corePlayFlow;
    ILevelStartView* view = self->assetFactory_->CreateLevelStartView();
    if (!view) throw std::runtime_error("The asset factory made no level start view");
    self->startView_ = engine::Ref<OmbrelUI::UIView>(&view->AsView());
    // Subscribing comes before the view is initialised and shown, so an event raised during either
    // step already has its handler.
    self->Subscribe(*view);
    view->Initialize(level, options, corePlayFlow->PlayFlowContext(), self->deviceTier_, corePlayFlow->GameImplementation());
    std::shared_ptr<OmbrelUI::UIViewState> state = self->viewPresenter_.ShowViewInstance(view->AsView());
    if (!state) throw std::runtime_error("The level start view could not be shown");
    co_yield corePlayFlow->StartViewInitializedHook().InvokeAll(level, options.isRetrying);
    co_yield state->WaitForClose();
    self->subscriptions_.Clear();
}

void LevelStartViewController::Subscribe(ILevelStartView& view) {
    // Drops the handlers of an earlier wait, so a reused controller does not react to the old
    // view.
    subscriptions_.Clear();
    // The handlers run while the view lives; the controller outlives it (the wait holds both).
    subscriptions_ += view.PlayButtonClicked().Subscribe([this] {
        startInfo_->SetDidStart(true);
        Close();
    });
    // Both flags are set before Close, because closing releases the waiting coroutine, whose
    // caller then reads them.
    subscriptions_ += view.PlayButtonWithExtraMovesClicked().Subscribe([this] {
        startInfo_->SetDidStart(true);
        startInfo_->SetRequestExtraMoves(true);
        Close();
    });
    subscriptions_ += view.DismissButtonClicked().Subscribe([this] {
        startInfo_->SetDidStart(false);
        Close();
    });
    subscriptions_ += view.Developer_CheatCompleteClicked().Subscribe([](std::int32_t) {});
}

void LevelStartViewController::Close() {
    // The two tests make this harmless when the view has already gone or is on its way out, for
    // example after a second click during closing.
    if (OmbrelUI::UIView* view = startView_.Get(); view && !view->IsClosing()) view->Close(std::any(0));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
