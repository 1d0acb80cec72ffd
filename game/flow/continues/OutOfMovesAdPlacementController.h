// OutOfMovesAdPlacementController: the rewarded-video alternative inside the out-of-moves offer:
// whether the ad button shows, its state while the offer is open, and the video on a tap.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/IFiberRunnable.h"
#include "engine/scene/Event.h"
#include "game/flow/continues/ContinueServices.h"

#include <functional>
#include <memory>
#include <string>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

class IOutOfMovesView;

// Made per offer by the controllers factory. The session and the view outlive the controller's
// run (the offer's controller closes the view only after it set `closed` and ended the run); the
// services are shared for the run. Main thread only.
class OutOfMovesAdPlacementController final : public Fibers::IFiberRunnable {
public:
    static constexpr const char* kRewardType = "Continue";
    static constexpr float kButtonUpdateSeconds = 0.1f;

    // std::invalid_argument without the claimer; the gatherer and the analytics may be empty.
    OutOfMovesAdPlacementController(board::LevelSession& session, std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer,
                                    std::shared_ptr<IAdsDataGatherer> adsDataGatherer,
                                    std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics);
    ~OutOfMovesAdPlacementController() override;
    OutOfMovesAdPlacementController(const OutOfMovesAdPlacementController&) = delete;
    OutOfMovesAdPlacementController& operator=(const OutOfMovesAdPlacementController&) = delete;

    // Raised with the moves a watched video won.
    engine::EventView<int> VideoCompleted() { return videoCompleted_; }

    // Keeps the view and listens to its watch button.
    void Initialize(IOutOfMovesView& view);
    [[nodiscard]] Fibers::Coroutine Run() override;
    void Terminate() { closed = true; }
    // Ends the button updates and any claim under way, and stops listening to the watch button.
    void OnExit() override;

    bool AreAdsAvailable();
    int GetMovesAddedByAd() const { return extraMovesClaimer_->GetRewardedMoves(); }
    std::string GetAdsNumberOfMoves() const { return "+" + std::to_string(GetMovesAddedByAd()); }
    bool IsClaiming() const { return !watchFiber_.IsTerminated(); }
    // A watch tap starts a claim only while this answers true (the offer's controller shuts it
    // while a purchase runs); none lets every tap through.
    void SetClaimGate(std::function<bool()> gate) { claimGate_ = std::move(gate); }

    // Set when the offer closes; ends the run and the button updates.
    bool closed = false;

private:
    static Fibers::Coroutine RunBody(OutOfMovesAdPlacementController* self);
    static Fibers::Coroutine UpdateAdButton(OutOfMovesAdPlacementController* self, bool adsAvailable);
    static Fibers::Coroutine ClaimVideo(OutOfMovesAdPlacementController* self);
    void HandleWatchAdClicked();

    board::LevelSession& session_;
    std::shared_ptr<IExtraMovesClaimer> extraMovesClaimer_;
    std::shared_ptr<IAdsDataGatherer> adsDataGatherer_;
    std::shared_ptr<IRewardedVideoAnalytics> rewardedVideoAnalytics_;
    IOutOfMovesView* view_ = nullptr;
    std::function<bool()> claimGate_;
    engine::Event<int> videoCompleted_;
    // Both run coroutines over `this`: the destructor terminates them first.
    Fibers::Fiber updateAdButtonFiber_;
    Fibers::Fiber watchFiber_;
    engine::Subscription watchClicked_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
