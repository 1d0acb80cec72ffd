// The dialogs that ask, when a level is about to be lost, whether to pay for a continue or give up:
// OutOfMovesConsequencesView (coins, a rewarded video, or the consequences of giving up),
// DeathTriggeredView (play on with a shield; in its goals form closing asks the quit dialog) and
// SeasonPassOutOfMovesView (coins or close). Each closes with an int: 0 gives up, 1 a continue
// bought with coins, 2 one earned with a video or bought with the shield. No flow of the game
// opens them yet; parameters: [0] the LevelSession* (kept by the opener while the view shows),
// [1] optionally whether the scheduled-booster button shows, [2] (death view only) optionally the
// description, which turns on the goals form.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberRunner.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/board/session/LevelSessionState.h"
#include "game/presentation/views/ConsequencePages.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "ui/toolkit/views/UIView.h"

#include <optional>
#include <string>
#include <vector>

namespace board {
class LevelSession;
}
namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIElement;
class UILabel;
}  // namespace OmbrelUI
namespace widgets {
class ButtonPurchase;
class ButtonWithSpinner;
}  // namespace widgets

namespace leveldialogs {

inline constexpr int kGiveUp = 0, kContinueWithCoins = 1, kContinueEarned = 2;

// Shows its pivot exactly while the session is in its state.
struct SessionStatePivot {
    board::LevelSessionState state = board::LevelSessionState::Playing;
    engine::Ref<engine::GameObject> pivot;
    void UpdateUI(board::LevelSessionState current) const;
};

// What the three views share: the session, the state pivots, the coin button and the overlay.
class ContinueOfferView : public OmbrelUI::UIView {
public:
    // The host of the coin button (a ButtonPurchase below it).
    engine::Ref<engine::GameObject> buyButton;
    std::vector<SessionStatePivot> statePivots;

    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    const std::string& CoinButtonTitle() const { return coinTitle_; }
    int CoinButtonPrice() const { return coinPrice_; }
    // What the parameter told the scheduled-booster switcher; none without it.
    std::optional<bool> ScheduledBoosterShown() const { return scheduledBooster_; }
    bool PurchaseRunning() const { return !purchaseFiber.IsTerminated(); }

protected:
    // Keeps the session (a view with no parameters keeps the one it had) and updates the pivots.
    void TakeSession(const OmbrelUI::ViewParameters& parameters);
    void TitleCoinButton(const std::string& titleKey, const std::string& shopItem);
    widgets::ButtonPurchase* CoinButton() const;
    // Buys `shopItem`; on success stops the care of coins and closes with `result`, input off
    // meanwhile. Failure leaves the view open.
    [[nodiscard]] Fibers::Coroutine PurchaseContinue(std::string shopItem, bool itemIdAsTag, int result);

    board::LevelSession* session = nullptr;
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
    std::string coinTitle_;
    int coinPrice_ = 0;
    std::optional<bool> scheduledBooster_;

private:
    HeldCurrencyOverlay currencyOverlay;
};

class OutOfMovesConsequencesView : public ContinueOfferView {
public:
    static constexpr const char* ClassName = "OutOfMovesConsequencesView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr const char* kShopItemContinue = "ShopItemContinue";

    engine::Ref<engine::GameObject> normalPivot, noMatchesPivot;
    // The host of the video button (a ButtonWithSpinner below it).
    engine::Ref<engine::GameObject> buttonWithSpinnerInstantiator;
    engine::Ref<engine::GameObject> adsButtonNumberOfMovesIcon;
    engine::Ref<OmbrelUI::UILabel> description;
    ConsequencePages pages;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidDisappear() override;

    void BuyButton();
    void WatchAdClicked();
    void DismissButton();

    const std::string& DescriptionText() const { return descriptionText_; }
    const std::string& BadgeText() const { return badgeText_; }
    const std::string& VideoButtonTitle() const { return videoTitle_; }
    const std::string& VideoLoadingTitle() const { return videoLoadingTitle_; }
    bool VideoOffered() const { return videoOffered_; }
    bool VideoButtonEnabled() const { return videoEnabled_; }
    bool VideoButtonSpinning() const { return videoSpinning_; }
    bool SeasonPassPageShown() const { return pages.isSeasonPassPanelActive; }

private:
    widgets::ButtonWithSpinner* VideoButton() const;
    void UpdateAdButton();
    void SetVideoButton(bool enabled, bool spinning, const std::string& loadingTitle);
    [[nodiscard]] Fibers::Coroutine CountDownCooldown();
    [[nodiscard]] Fibers::Coroutine ClaimMoves();

    Fibers::Fiber updateAdButtonFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber claimFiber{Fibers::FiberBucket::Update};
    std::string descriptionText_, badgeText_, videoTitle_, videoLoadingTitle_;
    bool videoOffered_ = false, videoEnabled_ = false, videoSpinning_ = false;
};

class DeathTriggeredView : public ContinueOfferView {
public:
    // The play flow's own death view holds "DeathTriggeredView".
    static constexpr const char* ClassName = "LevelDeathTriggeredView";
    static void Describe(engine::ComponentRegistry& registry);
    static constexpr const char* kShopItemShield = "ContinueAfterDeathWithBooster";

    engine::Ref<OmbrelUI::UILabel> description;
    engine::Ref<OmbrelUI::UIElement> defaultIconPivot, remainingGoalsPivot;
    engine::Ref<OmbrelUI::UILabel> crittensLeftToSaveLabel;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidDisappear() override;

    void BuyWithBoosterButton();
    void DismissButton();

    bool IsGoalsView() const { return isGoalsView; }
    const std::string& DescriptionText() const { return descriptionText_; }
    const std::string& KittensLeftText() const { return kittensLeftText_; }
    bool QuitDialogOpen() const { return !fiberRunner.IsDone(); }

private:
    [[nodiscard]] Fibers::Coroutine BuyShield();
    [[nodiscard]] Fibers::Coroutine ConfirmQuit();

    Fibers::FiberRunner fiberRunner{Fibers::FiberBucket::Update};
    bool isGoalsView = false;
    std::string descriptionText_, kittensLeftText_;
};

class SeasonPassOutOfMovesView : public ContinueOfferView {
public:
    static constexpr const char* ClassName = "SeasonPassOutOfMovesView";
    static void Describe(engine::ComponentRegistry& registry);

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void BuyButton();
    void DismissButton() { Close(kGiveUp); }
};

}  // namespace leveldialogs
