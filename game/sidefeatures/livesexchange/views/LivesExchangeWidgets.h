// The lives exchange's widgets: the notification badge, the inbox list entry, the reward chest with
// its reward bubble, the progress bar, and the game's extensions that size the bubble and draw its
// items. Parts left unset in a template are found by name under the widget.
#pragma once

#include "core/fibers/Fiber.h"
#include "core/game/ItemAmount.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViewPorts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}
namespace OmbrelUI {
class UILabel;
class UISprite;
class UIFillModifier;
}  // namespace OmbrelUI
namespace economy {
class IInventoryManager;
}

namespace VantrelModules::LivesExchange {

// Parts: "Label". Hides itself on creation unless something showed it first.
class LivesExchangeNotificationBadge final : public engine::Behaviour, public ILivesExchangeNotificationBadge {
public:
    static constexpr std::string_view ClassName = "LivesExchangeNotificationBadge";
    engine::Ref<OmbrelUI::UILabel> label;
    void Hide() override;
    void DisplayNumber(int number) override;
    void DisplayAlert() override;
    const std::string& Text() const { return text_; }
    bool Shown() const;

protected:
    void Awake() override;

private:
    void Show(std::string text);
    bool initialised_ = false;
    std::string text_;
};

// Parts: "Icon" (sprite), "Amount" and "Origin" labels, "ClaimButton" and "ClaimButtonDisabled".
// Its claim button sends "ClaimClicked".
class LivesExchangeVisualInboxItem final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "LivesExchangeVisualInboxItem";
    LivesExchangeVisualInboxItem();
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UILabel> amountLabel, originLabel;
    engine::Ref<engine::GameObject> claimButton, claimButtonDisabled;

    void Initialize(const LivesExchangeInboxItemData& data, bool claimEnabled, std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper);
    void SetAmount(int amount);
    void ShowClaimButton(bool enabled);
    engine::EventView<LivesExchangeVisualInboxItem*> ClaimClickedEvent() { return claimClicked_; }
    void ClaimClicked() { claimClicked_(this); }
    engine::Vector3 IconPosition() const;
    const LivesExchangeInboxItemData& Data() const { return data_; }

protected:
    void Awake() override;

private:
    LivesExchangeInboxItemData data_;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper_;
    engine::Event<LivesExchangeVisualInboxItem*> claimClicked_;
};

class ILivesExchangeRewardBubbleExtension {
public:
    virtual ~ILivesExchangeRewardBubbleExtension() = default;
    virtual void Initialize(int numberOfRewards, float itemSize) = 0;
};
class ILivesExchangeRewardBubbleItemExtension {
public:
    virtual ~ILivesExchangeRewardBubbleItemExtension() = default;
    virtual void Initialize(const game::ItemAmount& itemAndAmount) = 0;
};

// Parts: "Rewards" (the parent of the items). The item template is "itemTemplate", a resource path.
class LivesExchangeRewardBubble final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRewardBubble";
    engine::Ref<engine::GameObject> rewardParent;
    std::string itemTemplate = "LivesExchange/LivesExchangeRewardBubbleItem";
    float itemSize = 90.0f;
    float animationDuration = 0.4f;
    engine::AnimationCurve popInCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve hideCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void SetItems(const std::vector<game::ItemAmount>& items);
    // A change starts the scale animation (ending one in progress); the same value does nothing.
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    bool IsAnimating() const { return !animation_.IsTerminated(); }
    // Hidden at once, without an animation.
    void HideAtOnce();

protected:
    void Awake() override;

private:
    Fibers::Coroutine Animate(bool show);
    bool shown_ = true;
    Fibers::Fiber animation_{Fibers::FiberBucket::Update};
};

class LivesExchangeRewardBubbleItem final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRewardBubbleItem";
    void Initialize(const game::ItemAmount& item);
};

// Parts: "RewardBubble". A click sends "ChestClicked", which toggles the bubble.
class LivesExchangeChest final : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "LivesExchangeChest";
    LivesExchangeChest();
    engine::Ref<LivesExchangeRewardBubble> bubble;
    // The animations the chest played, in order ("Open", "Still_Closed"); the chest's skeleton, when
    // it has one, plays them on track 0 without looping.
    std::vector<std::string> played;
    void SetRewardBubble(const std::vector<game::ItemAmount>& items);
    void ChestClicked();
    void PlayOpen() { Play("Open"); }
    void PlayClosed() { Play("Still_Closed"); }

protected:
    void Awake() override;

private:
    void Play(const char* animation);
};

// Parts: "Progress" label, "Fill" (a fill modifier), and the chest.
class LivesExchangeProgressBar final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LivesExchangeProgressBar";
    engine::Ref<OmbrelUI::UILabel> progressLabel;
    engine::Ref<OmbrelUI::UIFillModifier> fill;
    engine::Ref<LivesExchangeChest> chest;
    engine::AnimationCurve curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float progressBarAnimationSpeed = 2.0f;

    // The first call sets the bar at once; later ones animate from the value set before.
    void SetProgressBar(int current, int required);
    float Fill() const { return fillAmount_; }
    const std::string& Text() const { return text_; }
    bool IsAnimating() const { return !animation_.IsTerminated(); }

protected:
    void Awake() override;

private:
    void SetFill(float amount);
    void PlayChest(int current, int required);
    Fibers::Coroutine Animate(int from, int to, int required);
    bool initialised_ = false;
    int current_ = 0;
    float fillAmount_ = 0;
    std::string text_;
    Fibers::Fiber animation_{Fibers::FiberBucket::Update};
};

// The game's extensions. The bubble's: part "Background" (a sprite) keeps its centre over items
// that spread to the left. The item's: parts "Icon" (sprite) and "Amount" (label), from the item's metadata.
class LivesExchangeRewardBubbleExtension final : public engine::Behaviour, public ILivesExchangeRewardBubbleExtension {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRewardBubbleExtension";
    engine::Ref<OmbrelUI::UISprite> background;
    void Initialize(int numberOfRewards, float itemSize) override;

protected:
    void Awake() override;

private:
    engine::Vector2 size_{};
    engine::Vector3 position_{};
};

class LivesExchangeRewardBubbleItemExtension final : public engine::Behaviour, public ILivesExchangeRewardBubbleItemExtension {
public:
    static constexpr std::string_view ClassName = "LivesExchangeRewardBubbleItemExtension";
    engine::Ref<OmbrelUI::UISprite> itemSprite;
    engine::Ref<OmbrelUI::UILabel> amountLabel;
    void Initialize(const game::ItemAmount& itemAndAmount) override;
    // The inventory whose metadata names the icons; set by the feature's composition.
    static void SetInventory(std::shared_ptr<economy::IInventoryManager> inventory);
};

void RegisterLivesExchangeWidgets(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::LivesExchange
