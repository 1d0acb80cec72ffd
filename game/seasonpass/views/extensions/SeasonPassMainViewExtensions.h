// The game's extensions of the season's main view parts: a stage's reward element (a single item
// with its amount, a special reward's preview, a chest for several items, or nothing), its lock's
// unlock animation and the reward bubble that pops up with the reward's contents; and the column's
// divider, hidden for the first stage; the main view's countdown placed by the pass and the
// tutorial's focus panels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/game/ItemAmount.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"
#include "game/seasonpass/mapbutton/SeasonPassVisuals.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UILabel;
class UIListPanelBase;
class UISprite;
}  // namespace OmbrelUI
namespace rewards {
class SagaRewardGrid;
}

namespace Fablewick::SeasonPass {

namespace SP = VantrelModules::SeasonPass;

// Pops up over its pivot. Parts found by the child names "RewardGrid" (also under the pivot, with
// its "ItemArea") and "AnimationScalePivot" when the template leaves them unset.
class SeasonPassRewardBubble final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassRewardBubble";
    // Without a curve an animation lasts a quarter second.
    static constexpr float kDefaultDuration = 0.25f;

    engine::Ref<engine::Transform> animationScalePivot;
    engine::AnimationCurve scaleInCurve;
    engine::AnimationCurve scaleOutCurve;

    // The grid shows one item amount per reward, in order; the bubble's object is activated with
    // its pivot hidden.
    void Initialize(const std::vector<SP::SeasonPassItemRewardData>& rewards);
    bool Visible() const { return visible; }
    // Its current value changes nothing; otherwise a running animation is cut short (it jumps to
    // its end) and a new one scales in from 0 or out from 1.
    void SetVisible(bool value);
    // What the grid was last given, and how many scale-ins started (for tests and tools).
    const std::vector<game::ItemAmount>& Shown() const { return shown; }
    int ScaleInsStarted() const { return scaleInsStarted; }

protected:
    void Awake() override;
    void OnEnable() override { HideAtOnce(); }
    void OnDisable() override { HideAtOnce(); }

private:
    void HideAtOnce();
    void Finish();
    static Fibers::Coroutine Scale(engine::Ref<SeasonPassRewardBubble> self, float from, float to, engine::AnimationCurve curve);
    engine::Ref<::rewards::SagaRewardGrid> rewardGrid;
    std::vector<game::ItemAmount> shown;
    bool visible = false;
    bool animating = false;
    int scaleInsStarted = 0;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Parts found by child names when the template leaves them unset: "FreeRewardBadge",
// "PremiumRewardBadge", "LockIcon" (with its skeleton), "SingleReward" with "RewardIcon",
// "RewardAmount" and "SingleItemRewardIcon", "RewardsPreview", "MultipleRewards" with "Chest", and
// "RewardBubble", each under the element or under its "Reward" pivot.
class SeasonPassMainViewRewardElementExtension final : public engine::Behaviour, public SP::ISeasonPassMainViewRewardElementExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassMainViewRewardElementExtension";

    engine::Ref<engine::GameObject> freeRewardBadge, premiumRewardBadge, lockIcon;
    engine::Ref<effects::SkeletonAnimation> lockSkeletonAnimation;
    std::string idleAnimation = "Idle";
    std::string unlockAnimation = "Unlock";
    engine::Ref<engine::GameObject> singleRewardPivot;
    engine::Ref<OmbrelUI::UISprite> rewardIcon;
    engine::Ref<OmbrelUI::UILabel> rewardAmount;
    engine::Ref<OmbrelUI::UISprite> singleItemRewardIcon;
    engine::Ref<engine::GameObject> seasonPassRewardsPreview;
    engine::Ref<engine::GameObject> multipleRewardsPivot;
    engine::Ref<SP::SeasonPassChestView> chestView;
    engine::Ref<SeasonPassRewardBubble> rewardBubble;

    void Initialize(const SP::SeasonPassMainViewRewardProperties& rewardProperties, SP::SeasonPassRewardsCategoryEnum categoryEnum) override;
    void ToggleTooltipButton(bool) override {}
    void ToggleToolTip(bool val) override;
    bool IsTooltipActive() override;
    void ConfigureRewards(widgets::IInventoryDisplayHelper* inventoryDisplayHelper, bool canClaim) override;
    void ClaimReward() override;
    Fibers::Coroutine AnimateGoldPassUnlock() override;

protected:
    void Awake() override;

private:
    const std::vector<SP::SeasonPassItemRewardData>& CategoryRewards() const;
    SP::SeasonPassMainViewRewardProperties properties;
    SP::SeasonPassRewardsCategoryEnum category = SP::SeasonPassRewardsCategoryEnum::Free;
    widgets::IInventoryDisplayHelper* inventoryDisplayHelper = nullptr;
    bool canClaim = false;
    bool alreadyClaimed = false;
};

// Parts: "Divider" and the progression bar under "ProgressionBar", when left unset.
class SeasonPassMainViewColumnTemplateExtension final : public engine::Behaviour, public SP::SeasonPassMainViewColumnTemplateExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassMainViewColumnTemplateExtension";
    engine::Ref<engine::GameObject> divider;
    engine::Ref<engine::Behaviour> seasonPassProgressionBar;
    // The divider shows for every stage but stage 1.
    void ConfigureRewards(const SP::SeasonPassMainViewRewardProperties& rewardProperties) override;

protected:
    void Awake() override;
};

// Places the countdown by the pass and, while the season pass tutorial runs, stands the focus
// panels over the free reward of the list's second child and the progression bar of its third.
// Parts found by child names when left unset: "ListPanel" (else the base view's "ScrollContainer"),
// the children of "TutorialFocusPanels", "FocusOnFirstReward" and "FocusOnProgressBar" (also
// among the panels), "TutorialListener", "Timer",
// "PurchasedPassTimerPosition" and "NonPurchasedPassTimerPosition".
// The focus pivots' buttons, when they name no receiver, send their taps here
// ("FirstRewardFocusClicked", "ProgressBarFocusClicked").
class SeasonPassMainViewExtension final : public widgets::LifecycleBroadcaster,
                                          public engine::MessageReceiver,
                                          public SP::SeasonPassMainView::IExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassMainViewExtension";

    SeasonPassMainViewExtension();

    engine::Ref<OmbrelUI::UIListPanelBase> listPanel;
    std::vector<engine::Ref<engine::GameObject>> tutorialFocusPanels;
    engine::Ref<engine::Transform> focusOnFirstRewardPivot, focusOnProgressBarPivot;
    engine::Ref<SP::SeasonPassTutorialListener> tutorialListener;
    engine::Ref<engine::Transform> timer, purchasedPassTimerPosition, nonPurchasedPassTimerPosition;

    // Starts the tutorial watch on the extension's fiber, replacing a running one.
    void UpdateVisuals() override;
    void PlayDoubleTokensMainViewAnimation(effects::SkeletonAnimation&) override {}
    void ToggleEffects(bool) override {}
    void UpdateMultiplier(bool, int) override {}
    // The focus panels' taps: the focused free reward's claim, the focused bar's points info.
    void FirstRewardFocusClicked();
    void ProgressBarFocusClicked();
    bool IsTutorialSetup() const { return isTutorialSetup; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void SetUpFocus();
    void HidePanels();
    static Fibers::Coroutine Watch(engine::Ref<SeasonPassMainViewExtension> self);
    engine::Ref<SP::SeasonPassMainViewRewardElement> focusedReward;
    engine::Ref<SP::SeasonPassProgressionBar> focusedBar;
    bool isTutorialSetup = false;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// Places each main view extension's countdown as its object is created.
class SeasonPassMainViewExtensionController final : public widgets::ComponentLifecycleHandler<SeasonPassMainViewExtension> {
public:
    explicit SeasonPassMainViewExtensionController(std::shared_ptr<SP::ISeasonPassProgression> progression);

protected:
    void InitializeComponent(SeasonPassMainViewExtension* component) override;

private:
    std::shared_ptr<SP::ISeasonPassProgression> progression;
};

void RegisterSeasonPassMainViewExtensionComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::SeasonPass
