// The lives on screen: the lives overlay's bar and a simpler life button, both with the time to
// the next life; the out-of-lives view, which refills the lives for coins, gives one for a
// rewarded video or offers a login; and the view that announces lives received.
//
// NoMoreLivesView parameters: [0] optionally whether a tournament level is played. Closes with 1
// when lives were got (coins or video), 0 otherwise.
// ReceivedLivesView parameters: [0] the number of lives. Closes with 0; it grants nothing itself.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/presentation/views/HeldCurrencyOverlay.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "ui/toolkit/views/UIView.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
}  // namespace OmbrelUI
namespace widgets {
class LivesOverlay;
}

namespace storeviews {

inline constexpr std::string_view kTournamentLife = "TournamentLife";

// "{0:D2}:{1:D2}" of the minutes (hours not shown) and seconds.
std::string MinutesAndSeconds(int seconds);
// "{0:D2}:{1:D2}:{2:D2}" of the whole hours (not wrapped at 24), minutes and seconds.
std::string HoursMinutesAndSeconds(int seconds);

// The lives overlay's bar with its refill timer: registered under the widgets' class name, so the
// overlay's template gets this one.
class LifeBar : public widgets::LifeBar {
public:
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<OmbrelUI::UILabel> timeCounterLabel;
    engine::Ref<OmbrelUI::UISprite> heartSprite;

    void SetLivesType(const economy::InventoryItem& type);
    // Clearing it refreshes the counter at once.
    void PauseRefreshingLives(bool pause);
    bool Paused() const { return paused_; }
    engine::EventView<const economy::InventoryItem&> OnLifeTypeChanged() { return typeChanged_; }

    const std::string& CounterText() const { return counterText_; }
    const std::string& TimerText() const { return timerText_; }
    bool UnlimitedShown() const { return unlimitedShown_; }
    const std::string& HeartSpriteName() const { return heartSpriteName_; }

    void RefreshCounter();
    void RefreshTimer();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetTimer(const std::string& text);
    bool paused_ = false;
    int prevTimeLeft_ = -1;
    float nextUpdate_ = 0;
    std::string counterText_, timerText_, heartSpriteName_ = "heart";
    bool unlimitedShown_ = false;
    engine::Event<const economy::InventoryItem&> typeChanged_;
    engine::Subscriptions subscriptions_;
};

class LifeButton : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LifeButton";
    static void Describe(engine::ComponentRegistry& registry);
    engine::Ref<OmbrelUI::UILabel> LifeCounterLabel, TimeCounterLabel;
    const std::string& CounterText() const { return counterText_; }
    const std::string& TimerText() const { return timerText_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::string counterText_, timerText_;
    engine::Subscription changes_;
};

class NoMoreLivesView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "NoMoreLivesView";
    static constexpr std::string_view kPlacement = "OutOfLives";
    static constexpr std::string_view kExtraLivesItem = "ShopItemExtraLives";
    static constexpr std::string_view kPurchaseTag = "No more lives";
    static constexpr std::string_view kVideoCause = "WatchedVideo";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<OmbrelUI::UILabel> timerLabel, watchVideoTimerLabel, buyPriceLabel;
    engine::Ref<engine::GameObject> watchVideoPivot, watchVideoButton, watchVideoTimer, buyPriceButtonPivot, loginAndClaimFreeLife;
    engine::Ref<OmbrelUI::UISprite> buyButtonHeart;
    // Obtained while the view is shown (a test may hand one in before).
    engine::Ref<widgets::LivesOverlay> livesOverlay;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    void ButtonCloseClicked() { Close(0); }
    void ButtonLogin();
    void ButtonSocialLoginClicked() { ButtonLogin(); }
    void BuyLives();
    void WatchVideoGetFreeLives();

    bool PlayingTournament() const { return playingTournament_; }
    const std::string& RewardItem() const { return rewardItem_; }
    bool VideoShown() const { return videoShown_; }
    bool VideoButtonShown() const { return videoButtonShown_; }
    bool LoginShown() const { return loginShown_; }
    const std::string& TimerText() const { return timerText_; }
    const std::string& PriceText() const { return priceText_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] Fibers::Coroutine Buy();
    [[nodiscard]] Fibers::Coroutine Video();
    [[nodiscard]] Fibers::Coroutine Login();
    int LivesHeld() const;
    widgets::LivesOverlay* ObtainLivesOverlay();
    void PauseBar(bool pause);
    void Show(const engine::Ref<engine::GameObject>& part, bool shown);

    bool playingTournament_ = false;
    std::string rewardItem_ = "Life";
    bool dontUpdateWatchVideoButtonAnyMore_ = false;
    bool videoShown_ = false, videoButtonShown_ = false, loginShown_ = false;
    std::string timerText_, priceText_;
    std::vector<engine::Subscription> buttons_;
    leveldialogs::HeldCurrencyOverlay currencyOverlay;
    engine::Subscription lifeButton_, loggedIn_;
    Fibers::Fiber watchFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber purchaseFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber loginFiber{Fibers::FiberBucket::Update};
};

class ReceivedLivesView : public OmbrelUI::UIView {
public:
    static constexpr const char* ClassName = "ReceivedLivesView";
    static void Describe(engine::ComponentRegistry& registry);
    engine::Ref<engine::GameObject> LifeAnimationStartPivot;
    engine::Ref<OmbrelUI::UILabel> label;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ClaimClicked();
    const std::string& Text() const { return text_; }

protected:
    void Awake() override;

private:
    [[nodiscard]] Fibers::Coroutine Claim();
    int numLives_ = 0;
    std::string text_;
    engine::Subscription claim_;
    Fibers::Fiber claimFiber{Fibers::FiberBucket::Update};
};

void RegisterLivesViews(engine::ComponentRegistry& registry);

}  // namespace storeviews
