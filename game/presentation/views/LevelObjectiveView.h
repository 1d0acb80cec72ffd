// LevelObjectiveView: the goal card shown before the first shot of a level without tutorial steps.
// It shows the goal and offers one free pre-level booster, the free bee, for a rewarded video or
// for coins, and closes by itself after a few seconds of unpaused time. Parameters: [0] the
// LevelSession* (kept by the play flow for the level's whole run). Closes with a
// LevelObjectiveView::Result.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "ui/toolkit/views/UIView.h"

#include <string>

namespace board {
class LevelSession;
}
namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UIElement;
class UILabel;
}  // namespace OmbrelUI
namespace widgets {
class ButtonWithSpinner;
class ButtonWithTitle;
}  // namespace widgets

namespace leveldialogs {

class LevelObjectiveView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "LevelObjectiveView";
    static void Describe(engine::ComponentRegistry& registry);

    static constexpr const char* rewardedVideoPlacement = "LevelObjective";
    static constexpr const char* FreeBeeItem = "FreeBee";
    static constexpr const char* kShopItemFreebie = "ShopItemFreebie";
    static constexpr float kTimeoutSeconds = 5.0f;
    static constexpr float kAfterFailureSeconds = 3.0f;
    static constexpr float kVideoFetchTimeout = 5.0f;

    enum class Result : int { FreebieBought = 0, FreebieFromAd = 1, NoFreeBeeObtained = 2 };

    // Template parts; each may be absent. The two offers are hosts whose first button below is used.
    engine::Ref<engine::Transform> slideIn;
    engine::Ref<OmbrelUI::UILabel> amountLabel;
    engine::Ref<engine::GameObject> freeBoostPivot;
    engine::Ref<engine::GameObject> freeBoostButtonAd;
    engine::Ref<engine::GameObject> freeBoostButtonWithCoins;
    engine::Ref<OmbrelUI::UIElement> goalBar;
    engine::Ref<engine::GameObject> saveKittensGoalObjective;
    engine::Ref<OmbrelUI::UILabel> goalLabel;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    // The buttons' handlers; the offers are ignored while input is blocked.
    void OnWatchAdButtonClick();
    void OnBuyButtonClick();
    void DismissClicked() { didDismiss = true; }
    // The overlay's coin counter while the view has focus: opens the shop and stops the countdown
    // until the view gets focus again.
    void OnCoinCounterClicked();
    // The video presenter's callback.
    void OnVideoCompleted(bool completed) { gotFreeBee = completed; }

    // What the card shows (also without its template parts).
    const std::string& AmountText() const { return amountText_; }
    const std::string& GoalText() const { return goalText_; }
    bool KittenPictureShown() const { return kittenPictureShown_; }
    bool OffersShown() const { return offersShown_; }
    const std::string& CoinButtonTitle() const { return coinTitle_; }
    const std::string& VideoButtonTitle() const { return videoTitle_; }
    const std::string& VideoLoadingTitle() const { return videoLoadingTitle_; }
    bool VideoButtonEnabled() const { return videoEnabled_; }
    bool VideoButtonSpinning() const { return videoSpinning_; }
    bool TimerPaused() const { return isTimerPaused; }
    bool InputBlocked() const { return userInputBlocked; }
    int Closes() const { return closes_; }

protected:
    // Parts the template left unset are found by their paths ("Card", "Card/Amount", ...).
    void Awake() override;
    void OnDisable() override;

private:
    [[nodiscard]] Fibers::Coroutine WaitForUserInputAndAnimateOffScreen(float timeout);
    [[nodiscard]] Fibers::Coroutine WatchRequest();
    [[nodiscard]] Fibers::Coroutine Buy();
    [[nodiscard]] Fibers::Coroutine ShowVideo();
    widgets::ButtonWithSpinner* VideoButton() const;
    widgets::ButtonWithTitle* CoinButton() const;
    void SetVideoButton(bool enabled, bool spinning, const std::string& loadingTitle);

    Fibers::Fiber animFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber requestingVideoFiber{Fibers::FiberBucket::Update};
    bool didDismiss = false, gotFreeBee = false, userInputBlocked = false, isTimerPaused = false, wasBought = false;
    board::LevelSession* session = nullptr;
    HeldCurrencyOverlay currencyOverlay;
    std::string amountText_, goalText_, coinTitle_, videoTitle_, videoLoadingTitle_;
    bool kittenPictureShown_ = true, offersShown_ = false, videoEnabled_ = true, videoSpinning_ = false;
    int closes_ = 0;
};

}  // namespace leveldialogs
