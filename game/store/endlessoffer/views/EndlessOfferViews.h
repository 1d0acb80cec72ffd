// The game's pieces of the endless offer's screen: the view with its timer and row, a tier widget
// (reward slots or a chest, price, claim and locked buttons, lock, skins, effects), the row's
// animator that slides the widgets forward after a claim, and the claim button's check-mark
// animation. Each finds its parts by name below it when the template leaves them unset.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/store/endlessoffer/screen/EndlessOfferWidgetController.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
class UISprite;
class UIGridLayout;
}  // namespace OmbrelUI
namespace widgets {
class IInventoryDisplayHelper;
}
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::EndlessOffer {

// The claim button turns into a check mark: the button scales by its curve, then the mark
// appears and scales by its own, each over `duration`.
class EndlessOfferClaimButtonAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "EndlessOfferClaimButtonAnimation";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<engine::GameObject> claimButton, checkMark, particle;
    engine::AnimationCurve btnScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    engine::AnimationCurve checkMarkScaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float duration = 0.5f;

    [[nodiscard]] Fibers::Coroutine FadeOut();
    // The button at scale 1, the check mark and the particle hidden.
    void ResetButton();
    void Terminate() { fiber.Terminate(); }

private:
    static Fibers::Coroutine Scale(engine::Ref<engine::GameObject> target, engine::AnimationCurve curve, float duration);
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

class EndlessOfferTierWidget : public engine::Behaviour, public IEndlessOfferTierWidget {
public:
    static constexpr std::string_view ClassName = "EndlessOfferTierWidget";
    static void Describe(engine::ComponentRegistry& registry);
    // Up to this many items show in slots; more show the tier's chest.
    static constexpr std::size_t MAX_DISPLAYED_REWARDS = 3;
    static constexpr std::string_view closedAnimation = "close", openAnimation = "open", lockIdleAnimation = "Idle",
                                      unlockAnimation = "Unlock", lockClickedAnimation = "shake";
    static constexpr float fadeOutDuration = 1.0f;

    struct Slot {
        engine::Ref<engine::GameObject> root;
        engine::Ref<OmbrelUI::UISprite> icon;
        engine::Ref<OmbrelUI::UILabel> label;
    };

    // Template parts: "Rewards/Slot<i>" (with "Icon" and "Amount"), "ClaimButton/Price",
    // "LockedButton/PriceDisabled",
    // "ClaimButton", "LockedButton", "Lock", "Chests" (chest objects told apart by name),
    // "RewardsPosition", "RewardFX<i>", "ChestFX", "DefaultSkin", "GoldSkin", "ChestTooltip".
    std::vector<Slot> rewardItems;
    engine::Ref<OmbrelUI::UILabel> price, priceDisabled;
    engine::Ref<engine::GameObject> buttonParent, buttonDisabled, rewardsPosition, chestsParent, chestFX, defaultSkin, goldSkin;
    std::vector<engine::Ref<engine::GameObject>> rewardFX, chestTypes, onFadeOutParticles;
    engine::Ref<effects::SkeletonAnimation> lockSkeleton;
    engine::Ref<EndlessOfferClaimButtonAnimation> claimButtonAnimation;
    engine::Ref<OmbrelUI::UIGridLayout> gridLayout;
    engine::Vector2 smallSize{90.0f, 90.0f}, mediumSize{120.0f, 120.0f}, largeSize{160.0f, 160.0f};
    engine::AnimationCurve fadeOutScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);

    void Awake() override;
    void SetDisplayHelper(std::shared_ptr<widgets::IInventoryDisplayHelper> helper) { displayHelper = std::move(helper); }

    engine::EventView<const EndlessOfferClaimRequest&> OnWidgetButtonClicked() override { return clicked; }
    engine::EventView<const EndlessOfferWidgetDTO&> OnTooltipShown() override { return tooltipShown; }
    void InitializeWidget(const EndlessOfferWidgetDTO& dto) override;
    void UpdateIndex(std::int32_t index) override { current.WidgetIndex = index; }
    void RefreshBuyButton() override;
    void UnlockAnimation() override;
    void EnablePressing() override { canPress = true; }
    void OpenChest() override;
    void Dismiss() override;
    void RefreshSkin() override;
    void RefreshShimmers() override;
    void Hide() override { gameObject()->SetActive(false); }

    // The claim button's check mark, then the reset of the chest and the button.
    [[nodiscard]] Fibers::Coroutine ClaimBtnFadeOut();
    void ClaimBtnReset();
    void ResetTierAnimation();
    // The fade-out particles, then the widget shrinks by its curve over fadeOutDuration.
    [[nodiscard]] Fibers::Coroutine FadeOut();

    // The buttons' handlers.
    void ClaimTier();
    void TryClaimLockedTier();
    void ShowTooltip();

    const EndlessOfferWidgetDTO& Current() const { return current; }
    bool CanPress() const { return canPress; }
    // What the lock last played, and the chest shown (none for a tier in slots).
    const std::string& LockAnimation() const { return lockAnimation; }
    engine::GameObject* ShownChest() const;
    bool ChestOpened() const { return chestOpened; }

private:
    void SetUpSlots();
    void SetUpChest();
    void RefreshSize();
    bool HasChest() const { return current.WidgetData.Rewards.size() > MAX_DISPLAYED_REWARDS; }
    void PlayLock(std::string_view animation);

    EndlessOfferWidgetDTO current;
    std::shared_ptr<widgets::IInventoryDisplayHelper> displayHelper;
    engine::Event<const EndlessOfferClaimRequest&> clicked;
    engine::Event<const EndlessOfferWidgetDTO&> tooltipShown;
    std::vector<engine::Subscription> buttons;
    bool canPress = false;
    bool chestOpened = false;
    std::string lockAnimation;
};

// Slides the row: the front widget goes to `fadeOutMoveTarget` (when set) and then to the back,
// each other widget one place forward, consecutive moves overlapping by `delayBetweenMovements`.
class EndlessOfferWidgetsAnimator : public engine::Behaviour, public IEndlessOfferWidgetsAnimator {
public:
    static constexpr std::string_view ClassName = "EndlessOfferWidgetsAnimator";
    static void Describe(engine::ComponentRegistry& registry);

    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    float duration = 1.0f;
    float delayBetweenMovements = 0.1f;
    float movementsDelayAfterFadeOutStarted = 0.75f;
    engine::Ref<engine::GameObject> fadeOutMoveTarget;

    // The row the view shares, front first, and each widget's place now as the waypoints.
    void Init(std::vector<IEndlessOfferTierWidget*>* row);

    engine::EventView<std::int32_t> OnAnimationStepFinished() override { return stepFinished; }
    Fibers::Coroutine MoveWidgets() override;
    Fibers::Coroutine WaitForAnimation() override;
    Fibers::Coroutine FadeFrontWidget() override;
    // Stops a running fade-out.
    void Terminate() { fiber.Terminate(); }

    bool AnimationOngoing() const { return animationOngoing; }
    const std::vector<engine::Vector3>& Waypoints() const { return waypoints; }

private:
    struct Move {
        engine::Ref<engine::GameObject> widget;
        engine::Vector3 target;
        std::int32_t step = 0;
        float delay = 0.0f;
    };
    static Fibers::Coroutine Slide(EndlessOfferWidgetsAnimator* self, std::vector<Move> moves);
    static Fibers::Coroutine RunMove(EndlessOfferWidgetsAnimator* self, Move move);
    static engine::GameObject* ObjectOf(IEndlessOfferTierWidget* widget);

    std::vector<IEndlessOfferTierWidget*>* widgets = nullptr;
    std::vector<engine::Vector3> waypoints;
    engine::Event<std::int32_t> stepFinished;
    bool animationOngoing = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// The "EndlessOfferView" screen: the timer, the row ("Widgets/Tier<i>", front first), the animator
// and the close button. Closes with 0.
class EndlessOfferView : public OmbrelUI::UIView, public IEndlessOfferView {
public:
    static constexpr const char* ClassName = "EndlessOfferView";
    static void Describe(engine::ComponentRegistry& registry);

    engine::Ref<OmbrelUI::UILabel> timer;
    std::vector<engine::Ref<EndlessOfferTierWidget>> tierWidgets;
    engine::Ref<EndlessOfferWidgetsAnimator> endlessOfferWidgetsAnimator;

    void Awake() override;
    // The row from the tier widgets and the animator's waypoints; each widget draws its items with
    // `helper`.
    void Init(std::shared_ptr<widgets::IInventoryDisplayHelper> helper);

    engine::EventView<> OnDismissButtonClicked() override { return dismissed; }
    void SetTime(const std::string& text) override;
    IEndlessOfferWidgetsAnimator& GetWidgetsAnimation() override;
    std::vector<IEndlessOfferTierWidget*>& GetWidgets() override { return row; }

    // The close button: the slide stops, every widget is dismissed, and the dismissal is raised.
    void OnClose();
    const std::string& TimeText() const { return timeText; }

private:
    std::vector<IEndlessOfferTierWidget*> row;
    engine::Event<> dismissed;
    std::vector<engine::Subscription> buttons;
    std::string timeText;
    // An animator of its own when the template has none, so the controller always has one.
    EndlessOfferWidgetsAnimator* Animator();
};

void RegisterEndlessOfferViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::EndlessOffer
