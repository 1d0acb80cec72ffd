/*
 * Starts ad requests from button clicks and leaves them to the fiber pool, so a click returns
 * without waiting for the ad. Each handler looks its presenter up at the moment of the click. The
 * constructor and Awake both read the same button table, one to map receiver names to handlers and
 * the other to map buttons to receiver names.
 */
#include "game/boot/devtools/views/AdTesterView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "game/boot/devtools/views/ButtonBindings.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/boot/dialogs/IDialogViewProvider.h"
#include "runtime/util/tools/PuzzleGame.h"

#include <memory>

namespace devtools {

using VantrelModules::Foundation::ManagerRepository;
using Fablewick::DevTools::IInterstitialPresenter;
using Fablewick::DevTools::IRewardedVideoPresenter;

namespace {

constexpr ButtonBinding<AdTesterView> kButtons[] = {
    {"CloseButton", "ButtonCloseClicked", &AdTesterView::ButtonCloseClicked},
    {"InterstitialButton", "FatchInterstitialAndShowClicked", &AdTesterView::FatchInterstitialAndShowClicked},
    {"RewardedVideoButton", "RequestAndShowRewardedVideoClicked", &AdTesterView::RequestAndShowRewardedVideoClicked},
    {"MediationDebuggerButton", "ShowMediationDebugger", &AdTesterView::ShowMediationDebugger},
};

}  // namespace

AdTesterView::AdTesterView() {
    // The handler pointer is copied into the lambda, which outlives the loop's binding reference.
    for (const auto& binding : kButtons) OnMessage(binding.receiver, [this, handler = binding.handler] { (this->*handler)(); });
}

void AdTesterView::Awake() {
    UIView::Awake();
    BindButtons<AdTesterView>(*this, kButtons);
}

void AdTesterView::ButtonCloseClicked() { Close(0); }

void AdTesterView::FatchInterstitialAndShowClicked() {
    if (const auto presenter = ManagerRepository::TryGet<IInterstitialPresenter>())
        Fibers::FiberCtrl::Pool().Run(presenter->FetchAndShowInterstitial(kFetchTimeout));
}

void AdTesterView::RequestAndShowRewardedVideoClicked() {
    const auto presenter = ManagerRepository::TryGet<IRewardedVideoPresenter>();
    if (!presenter) return;
    // The run holds the presenter and the flag; the view may close before the video ends.
    auto run = [](std::shared_ptr<IRewardedVideoPresenter> videos) -> Fibers::Coroutine {
        // Shared between this coroutine and the presenter's callback. It stays false when the
        // callback never reports a watched video.
        auto completed = std::make_shared<bool>(false);
        Fibers::Coroutine show = videos->FetchAndShowRewardedVideo({"Debug", "", 0}, [completed](bool watched) { *completed = watched; },
                                                                   kFetchTimeout);
        // The message below must come after this yield, since the flag has its final value only
        // once the show has ended.
        co_yield std::move(show);
        if (runtime::util::PuzzleGame::IsInitialized())
            if (const auto dialogs = runtime::util::PuzzleGame::DialogViews())
                dialogs->ShowMessageBox("Video completed", std::string("Completed: ") + (*completed ? "True" : "False"), "OK", std::nullopt);
    };
    // The presenter is passed as an argument, not captured: a coroutine keeps its parameters in
    // its own frame, while captures would vanish with the local lambda when this method returns.
    Fibers::FiberCtrl::Pool().Run(run(presenter));
}

}  // namespace devtools
