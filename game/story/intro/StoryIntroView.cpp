// The intro view: its buttons, the sign-in it offers and its close.
#include "game/story/intro/StoryIntroView.h"

#include "core/fibers/EnumeratorResult.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Transform.h"
#include "game/flow/api/IRequestHold.h"
#include "services/accounts/api/IAuthenticationController.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <any>

namespace story {

StoryIntroView::StoryIntroView() {
    // The story level plays beneath the intro and takes the player's first shot: the intro's
    // layer neither darkens nor blocks the game view's.
    blockOtherViews = false;
    OnMessage("PlayClicked", [this] { PlayClicked(); });
    OnMessage("ButtonSocialLoginInfoClicked", [this] { ButtonSocialLoginInfoClicked(); });
    OnMessage("DevButtonClicked", [this] { DevButtonClicked(); });
}

StoryIntroView::~StoryIntroView() { EndSignIn(); }

void StoryIntroView::ViewLoad(const OmbrelUI::ViewParameters& viewParameters) {
    FindParts();
    parameters.reset();
    if (!viewParameters.empty())
        if (const auto* record = std::any_cast<StoryIntroViewParameters>(&viewParameters.front())) parameters = *record;
    if (engine::GameObject* button = devButton.Get()) button->SetActive(false);
}

void StoryIntroView::OnDestroy() {
    EndSignIn();
    UIView::OnDestroy();
}

void StoryIntroView::PlayClicked() {
    if (playClicked) playClicked();
}

void StoryIntroView::ButtonSocialLoginInfoClicked() {
    if (SigningIn()) return;
    EndSignIn();
    signInFiber_ = Fibers::FiberCtrl::Pool().AllocateFiber(Fibers::FiberBucket::Update);
    signInFiber_->Start(SignIn(this));
}

void StoryIntroView::EndSignIn() {
    if (!signInFiber_) return;
    // Terminating runs the routine's exit handler, which puts the request block back.
    Fibers::FiberCtrl::Pool().ReleaseFiber(signInFiber_);
}

void StoryIntroView::DevButtonClicked() {
    if (IsClosing()) return;
    didCheatSkip = true;
    CloseView();
}

void StoryIntroView::CloseView() {
    if (parameters && parameters->done) parameters->done(didCheatSkip);
    Close(0);
}

Fibers::Coroutine StoryIntroView::SignIn(StoryIntroView* self) {
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IRequestHold> requests = self->services.requests;
    if (requests) requests->Release();
    // Whether the sign-in returns, the view closes or the fiber is cut short, the block is back.
    auto restore = [requests] {
        if (requests) requests->Hold();
    };
    co_yield Fibers::OnExit(std::move(restore));

    Fibers::EnumeratorResult<VantrelModules::AccountModule::AuthenticationResult> result;
    std::shared_ptr<VantrelModules::AccountModule::IAuthenticationController> controller =
        self->services.authentication ? self->services.authentication->CreateAuthenticationController() : nullptr;
    if (controller) {
        Fibers::Coroutine authenticate = controller->AuthenticateBasedOnLoginState(result);
        co_yield std::move(authenticate);
    }
    if (!result.value().Succeeded) co_return;

    if (engine::GameObject* offer = self->logInButtonPivot.Get()) offer->SetActive(false);
    const int farthest = self->services.farthestUnlockedLevel ? self->services.farthestUnlockedLevel() : 1;
    if (farthest > 1) {
        if (self->parameters && self->parameters->done) self->parameters->done(true);
        self->Close(0);
    }
}

}  // namespace story
