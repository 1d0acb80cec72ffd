/*
 * Drives the ad button of the out-of-moves popup and turns a watched video into moves. Initialize
 * binds the view and its watch tap and has to come before Run, which without a view sets nothing
 * up and just waits for `closed`. While the offer is open, one fiber refreshes the button every
 * 0.1 seconds and another, started by a tap, runs the claim and raises the moves won. Both fibers
 * reach the controller through a raw pointer, so they are ended on exit and again in the
 * destructor.
 */
#include "game/flow/continues/OutOfMovesAdPlacementController.h"

#include "game/flow/continues/OutOfMovesView.h"
#include "game/screens/widgets/setup/WidgetServices.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

OutOfMovesAdPlacementController::OutOfMovesAdPlacementController(board::LevelSession& session,
                                                                 std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer,
                                                                 std::shared_ptr<IAdsDataGatherer> adsDataGatherer,
                                                                 std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics)
    : session_(session),
      extraMovesClaimer_(std::move(extraMovesClaimer)),
      adsDataGatherer_(std::move(adsDataGatherer)),
      rewardedVideoAnalytics_(std::move(rewardedVideoAnalytics)) {
    // Tests the member, not the parameter, which has been moved from by now.
    if (!extraMovesClaimer_) throw std::invalid_argument("OutOfMovesAdPlacementController needs the extra-moves claimer");
}

OutOfMovesAdPlacementController::~OutOfMovesAdPlacementController() {
    // The subscription goes first, so no tap can start a new claim while the fibers are being
    // ended.
    watchClicked_ = {};
    updateAdButtonFiber_.Terminate();
    watchFiber_.Terminate();
}

void OutOfMovesAdPlacementController::Initialize(IOutOfMovesView& view) {
    view_ = &view;
    watchClicked_ = view.WatchAdButtonClicked().Subscribe([this] { HandleWatchAdClicked(); });
}

bool OutOfMovesAdPlacementController::AreAdsAvailable() {
    return extraMovesClaimer_->Enabled() && extraMovesClaimer_->IsAvailableForContext(session_);
}

Fibers::Coroutine OutOfMovesAdPlacementController::Run() { return RunBody(this); }

void OutOfMovesAdPlacementController::OnExit() {
    // The offer is over: its watch button reaches this controller no more.
    watchClicked_ = {};
    updateAdButtonFiber_.Terminate();
    watchFiber_.Terminate();
}

Fibers::Coroutine OutOfMovesAdPlacementController::RunBody(OutOfMovesAdPlacementController* self) {
    // Sampled once: visibility and the update coroutine both keep this answer, so a placement that
    // becomes available later does not appear in an offer already open.
    const bool available = self->AreAdsAvailable();
    if (self->view_) {
        self->view_->SetAdsButtonVisibility(available);
        if (available && self->rewardedVideoAnalytics_)
            self->rewardedVideoAnalytics_->LogVideoPlacementDisplayed(
                {IExtraMovesClaimer::kContext, kRewardType, self->GetMovesAddedByAd()});
        self->view_->SetAdsNumberOfMoves(self->GetAdsNumberOfMoves());
        self->view_->SetAdButtonTitle(widgets::Translate("Free Bubbles [A]"));
    }
    self->updateAdButtonFiber_.Start(UpdateAdButton(self, available));
    while (!self->closed) co_yield nullptr;
    // The update fiber may be inside its wait when `closed` is set; ending it here keeps it from
    // touching the view after the run is over.
    self->updateAdButtonFiber_.Terminate();
}

Fibers::Coroutine OutOfMovesAdPlacementController::UpdateAdButton(OutOfMovesAdPlacementController* self, bool adsAvailable) {
    IOutOfMovesView* view = self->view_;
    if (!view) co_return;
    if (!adsAvailable) {
        view->SetAdButtonAvailable(false, false);
        view->SetAdButtonLoadingTitle(widgets::Translate("No Video available"));
        co_return;
    }
    IExtraMovesClaimer& claimer = *self->extraMovesClaimer_;
    while (!self->closed) {
        // The order ranks the states: a claimer that is both in cooldown and requesting shows the
        // time left, not the spinner.
        if (claimer.IsInCooldown()) {
            view->SetAdButtonInCooldown();
            view->SetAdButtonLoadingTitle(claimer.GetTimeLeft());
        } else if (claimer.IsRequesting()) {
            view->SetAdButtonAvailable(false, true);
            view->SetAdButtonLoadingTitle(widgets::Translate("Loading..."));
        } else {
            view->SetAdButtonAvailable(claimer.CanClaim(), false);
            view->SetAdButtonLoadingTitle(widgets::Translate("No Video available"));
        }
        co_yield Fibers::Wait(kButtonUpdateSeconds);
    }
}

void OutOfMovesAdPlacementController::HandleWatchAdClicked() {
    // One video at a time: taps while a claim runs are ignored.
    if (closed || IsClaiming() || (claimGate_ && !claimGate_())) return;
    watchFiber_.Start(ClaimVideo(this));
}

Fibers::Coroutine OutOfMovesAdPlacementController::ClaimVideo(OutOfMovesAdPlacementController* self) {
    Fibers::EnumeratorResult<RewardContinueClaimResult> result;
    co_yield self->extraMovesClaimer_->Claim(result);
    // Without a reward nothing is raised or counted, and the ended fiber lets the next tap try
    // again.
    if (!result.value().WasClaimed) co_return;
    // Read once so that the event and the statistics agree: with 5 rewarded moves, listeners get
    // 5, the continues used grow by 1 and the moves added by 5.
    const int moves = self->GetMovesAddedByAd();
    self->videoCompleted_(moves);
    if (self->adsDataGatherer_) {
        AdsLevelData& data = self->adsDataGatherer_->LevelData();
        data.AdContinuesUsed += 1;
        data.MovesAddedByAdsContinue += moves;
    }
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
