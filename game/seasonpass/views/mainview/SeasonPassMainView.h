// The season's main view: one column per stage, each with its badge, points label, the premium
// reward on top and the free one below, a lock divider and claim buttons. Passive: the main view
// controllers fill it and listen to its events; the game's extensions add the progress bar,
// multiplier, effects, tooltips and unlock animation.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "game/screens/widgets/frames/IInventoryDisplayHelper.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/points/SeasonPassQuit.h"
#include "game/seasonpass/views/assets/SeasonPassAssetData.h"
#include "game/seasonpass/views/assets/SeasonPassViewContracts.h"
#include "game/seasonpass/views/mainview/SeasonPassTemplateParts.h"
#include "game/seasonpass/views/widgets/SeasonPassRewardsWidget.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"
#include "runtime/util/time/DateTime.h"
#include "services/diagnostics/tiers/DeviceTier.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}
namespace OmbrelUI {
class UIElement;
class UILabel;
class UIListPanelBase;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::SeasonPass {

class SeasonPassMainViewRewardElement;

// Port: filled by the main view's tooltip controller.
class ISeasonPassTooltipController {
public:
    virtual ~ISeasonPassTooltipController() = default;
    // Called on each configuration of an element that has a tooltip, so the same element can
    // arrive more than once and an implementation has to accept that. The reference does not pass
    // ownership.
    virtual void RegisterElement(SeasonPassMainViewRewardElement& element) = 0;
    virtual void TooltipClicked(SeasonPassMainViewRewardElement& element) = 0;
    // Called when a reward is claimed, after the check mark is shown and the claim button is gone.
    virtual void CloseTooltips() = 0;
};

using SeasonPassClaimRewardAction = std::function<void(const SeasonPassRewardClaimedInfo&)>;

// What a column and its elements are configured with besides the stage's own record; any may be null.
struct SeasonPassColumnServices {
    // Receives the category and stage of the claimed reward. It is called synchronously from the
    // claim click, before the element changes its look.
    SeasonPassClaimRewardAction claimReward;
    std::shared_ptr<ISeasonPassSpecialRewardViewController> seasonPassSpecialRewardViewController;
    std::shared_ptr<widgets::IInventoryDisplayHelper> inventoryDisplayHelper;
    std::shared_ptr<ISeasonPassTooltipController> seasonPassTooltipController;
    // Null allows effects, so low-tier behaviour needs a real tier object here.
    std::shared_ptr<TieredPerformance::IDeviceTier> deviceTier;
    std::shared_ptr<ISeasonPassRewardCardAppearanceData> seasonPassRewardCardAppearanceData;
    std::shared_ptr<ISeasonPassSpecialRewardsRegistry> seasonPassSpecialRewardsRegistry;
    std::shared_ptr<ISeasonPassTooltipUtility> tooltipUtility;
    std::shared_ptr<ISeasonPassTooltipListener> tooltipListener;
};

// Game-specific side of a reward element. During a configuration the calls come in a fixed order:
// ToggleTooltipButton, then Initialize, then ConfigureRewards, so Initialize must not expect the
// claim state that only ConfigureRewards passes.
class ISeasonPassMainViewRewardElementExtension {
public:
    virtual ~ISeasonPassMainViewRewardElementExtension() = default;
    // Also reached through a direct SetDefaultState, without the other two calls, so it has to be
    // able to run on its own and repeatedly.
    virtual void Initialize(const SeasonPassMainViewRewardProperties& rewardProperties, SeasonPassRewardsCategoryEnum categoryEnum) = 0;
    virtual void ToggleTooltipButton(bool val) = 0;
    virtual void ToggleToolTip(bool val) = 0;
    virtual bool IsTooltipActive() = 0;
    // The helper may be null. canClaim has the same value that decided whether the claim button is
    // shown.
    virtual void ConfigureRewards(widgets::IInventoryDisplayHelper* inventoryDisplayHelper, bool canClaim) = 0;
    // Runs last in a claim, when the element already looks claimed and the tooltips have been told
    // to close.
    virtual void ClaimReward() = 0;
    virtual Fibers::Coroutine AnimateGoldPassUnlock() = 0;
};

// Parts: "NonReward" with "NonRewardSeasonPass" and "NonRewardFreePass" below it, "Reward", "Lock", "CheckMark",
// "ClaimButton" (ClaimReward), "Effects"; optional "TooltipButton" (TooltipClicked).
class SeasonPassMainViewRewardElement final : public widgets::ExtensibleVisual<ISeasonPassMainViewRewardElementExtension>,
                                              public engine::MessageReceiver {
public:
    using IExtension = ISeasonPassMainViewRewardElementExtension;
    // Also the name handed to the part check, so it appears as the owner when a template is
    // refused.
    static constexpr std::string_view ClassName = "SeasonPassMainViewRewardElement";
    SeasonPassMainViewRewardElement();

    // The main entry point: stores the services and properties, then derives everything visible.
    // Call it again for each stage the element is to show.
    void ConfigureRewards(const SeasonPassMainViewRewardProperties& rewardProperties, SeasonPassRewardsCategoryEnum categoryEnum,
                          const SeasonPassColumnServices& services);
    void SetDefaultState(const SeasonPassMainViewRewardProperties& rewardProperties, SeasonPassRewardsCategoryEnum categoryEnum);
    void ShowRewardElements(SeasonPassRewardsCategoryEnum category);
    void HideRewardElements(SeasonPassRewardsCategoryEnum category);
    // True shows the reward, false the track label of the stored category. The category is left
    // alone, so set it first or use the Show or Hide method that takes one.
    void ToggleRewardElements(bool val);
    void ToggleTooltipButton(bool val);
    bool IsTooltipActive();
    void ToggleTooltip(bool val);
    void TooltipClicked();
    // The claim action returns before the element shows the reward as claimed, whatever it granted.
    void ClaimReward();
    Fibers::Coroutine AnimateGoldPassUnlock();

    // Free until the element is configured or given a category by ShowRewardElements or
    // HideRewardElements.
    SeasonPassRewardsCategoryEnum Category() const { return category; }
    int Stage() const { return stage; }
    int TotalStages() const { return totalStages; }
    bool ClaimButtonOffered() const { return activateClaimButton; }
    // A reference to the element's own copy; the next ConfigureRewards overwrites it, so copy what
    // has to last longer.
    const SeasonPassMainViewRewardProperties& RewardProperties() const { return rewardProperties; }
    SeasonPassChestView* ChestView() const { return seasonPassChestView.Get(); }
    // Call it after the element is configured, because SetDefaultState clears the chest view. The
    // element holds references to the view and the shimmer and creates neither.
    void SetChestView(SeasonPassChestView* view, engine::GameObject* shimmer) {
        seasonPassChestView = view;
        chestShimmer = shimmer;
    }

    engine::Ref<engine::GameObject> nonRewardPivot, nonRewardSeasonPassPivot, nonRewardFreePassPivot, rewardPivot, lockIcon, checkMarkIcon,
        claimButtonPivot, effects;
    bool tooltipClickCooldownActive = false;

    // Looks up the parts left unset; repeatable. Throws naming the first part the template lacks.
    void FindParts();
    // Safe to call before Awake, since it looks the parts up itself. The check must follow the
    // lookup, whose notes it reads.
    void RequireParts() {
        FindParts();
        parts.Require(ClassName);
    }

protected:
    void Awake() override { FindParts(); }

private:
    // A copy of the caller's struct: the shared pointers keep the services alive until the next
    // configuration or the end of the element.
    SeasonPassColumnServices services;
    SeasonPassRewardsCategoryEnum category = SeasonPassRewardsCategoryEnum::Free;
    // Kept because the tooltip listener needs the stage's data at click time, long after
    // ConfigureRewards has returned.
    SeasonPassMainViewRewardProperties rewardProperties;
    int stage = 0;
    int totalStages = 0;
    // Written only by SetDefaultState, from points, claim state, purchase and the preview check;
    // false before that.
    bool activateClaimButton = false;
    engine::Ref<SeasonPassChestView> seasonPassChestView;
    engine::Ref<engine::GameObject> chestShimmer;
    SeasonPassTemplateParts parts;
};

// Called once both elements of the column are configured, so an implementation can rely on their
// state.
class SeasonPassMainViewColumnTemplateExtension {
public:
    virtual ~SeasonPassMainViewColumnTemplateExtension() = default;
    virtual void ConfigureRewards(const SeasonPassMainViewRewardProperties& rewardProperties) = 0;
};

// Parts: "Premium" and "Free" (reward elements), "StageIcon", "GiftIcon", "StageLabel",
// "LockDivider", "Scrim"; the field "stageGiftBadgeSprite" names stage 1's badge sprite.
class SeasonPassMainViewColumnTemplate final : public widgets::ExtensibleVisual<SeasonPassMainViewColumnTemplateExtension> {
public:
    using IExtension = SeasonPassMainViewColumnTemplateExtension;
    static constexpr std::string_view ClassName = "SeasonPassMainViewColumnTemplate";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // `stageBadgeAppearance` may be null: the icon and font stay.
    void ConfigureRewards(const SeasonPassMainViewRewardProperties& rewardProperties, const ISeasonPassStageBadgeAppearance* stageBadgeAppearance,
                          const SeasonPassColumnServices& services);
    // For a column that carries the track labels instead of a stage's rewards. Stage() is not
    // changed by it.
    void HideRewardElements();
    void ShowRewardElements();
    // Separate from the show and hide methods, which both switch the divider off, so call this
    // after them.
    void ToggleLockDivider(bool val);
    // The caller has to remember the size from before it was changed, because the column does not
    // store one.
    void OnViewClose(engine::Vector2 originalSize);
    // The origin for a category other than free or premium.
    engine::Vector3 GetStagePosition(SeasonPassRewardsCategoryEnum category) const;
    Fibers::Coroutine AnimateGoldPassUnlock();
    // Null when the template lacks the element, which RequireParts rules out for a checked
    // template.
    SeasonPassMainViewRewardElement* FreePassReward() const { return freePassReward.Get(); }
    SeasonPassMainViewRewardElement* SeasonPassReward() const { return seasonPassReward.Get(); }
    // One less than the stage number: stage 2 reads "1" and stage 10 reads "9".
    static std::string GetStageLabel(int stage) { return std::to_string(stage - 1); }
    // 0 before the first configuration and again after OnViewClose; otherwise the stage from the
    // last ConfigureRewards.
    int Stage() const { return stage; }
    // As the reward element's, for the column and both its elements.
    void FindParts();
    void RequireParts();

    engine::Ref<SeasonPassMainViewRewardElement> seasonPassReward, freePassReward;
    engine::Ref<OmbrelUI::UISprite> stageIcon;
    // Used only for stage 1; later stages take their sprite from the badge appearance.
    std::string stageGiftBadgeSprite = "season_pass_gift_badge";
    engine::Ref<engine::GameObject> stageGiftIcon;
    engine::Ref<OmbrelUI::UILabel> stageLabel;
    engine::Ref<engine::GameObject> lockDivider, scrim;

protected:
    void Awake() override { FindParts(); }

private:
    int stage = 0;
    SeasonPassTemplateParts parts;
};

// Game-specific side of the main view. ToggleEffects, UpdateMultiplier and UpdateVisuals are
// passed straight on from the view's methods of similar name, and without an extension those calls
// draw nothing.
class SeasonPassMainViewExtension {
public:
    virtual ~SeasonPassMainViewExtension() = default;
    virtual void PlayDoubleTokensMainViewAnimation(effects::SkeletonAnimation& skeletonAnimation) = 0;
    virtual void ToggleEffects(bool enable) = 0;
    virtual void UpdateMultiplier(bool active, int multiplier) = 0;
    virtual void UpdateVisuals() = 0;
};

// Parts: "SeasonName", "ScrollContainer" (the list panel of columns), "ColumnTemplate",
// "ActivateSeasonPassButton" (BuyPassClicked), "ActivatedSeasonPassLabel"; buttons "InfoButton",
// "CloseButton", and optional "ProgressBar" and "DoubleTokensInfoButton".
class SeasonPassMainView final : public widgets::ExtensibleView<SeasonPassMainViewExtension>, public ISeasonPassMainView {
public:
    using IExtension = SeasonPassMainViewExtension;
    static constexpr std::string_view ClassName = "SeasonPassMainView";
    // A localisation key, not display text: GetStageLabel looks it up for stage 1.
    static constexpr const char* kFree = "Free";
    SeasonPassMainView();

    OmbrelUI::UIView* AsUIView() override { return this; }
    // Checks the view's parts and the column template before the base class loads, so a load that
    // gets through has every required part.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

    // The events themselves are private and are handed out as an EventView; the view's own click
    // methods invoke them.
    engine::EventView<> OnInfoClicked() { return onInfoClicked; }
    engine::EventView<> OnBuyPassClicked() { return onBuyPassClicked; }
    engine::EventView<> OnCloseClicked() { return onCloseClicked; }
    engine::EventView<> OnProgressBarClicked() { return onProgressBarClicked; }
    engine::EventView<> OnDoubleTokensInfoClicked() { return onDoubleTokensInfoClicked; }
    // The inactive original from which columns are copied, so changes made to it carry over to
    // later copies.
    SeasonPassMainViewColumnTemplate* ColumnTemplate() const { return columnTemplate.Get(); }
    OmbrelUI::UIListPanelBase* ScrollContainer() const { return scrollContainer.Get(); }

    void UpdateSeasonName(const std::string& name);
    void UpdateTicket(bool purchased);
    // Kept for the game's progress bar extension, which draws it.
    void UpdateProgressBar(const std::string& progress, const ISeasonPassStageBadgeAppearance* appearance, int nextUnlockableStageNumber) {
        progressText = progress;
        // Only the pointer is kept, so the appearance must live until the next update or for as
        // long as anyone reads ProgressAppearance().
        progressAppearance = appearance;
        progressStageNumber = nextUnlockableStageNumber;
    }
    const std::string& ProgressText() const { return progressText; }
    const ISeasonPassStageBadgeAppearance* ProgressAppearance() const { return progressAppearance; }
    int ProgressStageNumber() const { return progressStageNumber; }
    bool ParticleEffectsOn() const { return particleEffectsOn; }
    // Enables or disables the panel component itself and leaves its game object active, unlike the
    // toggles for buttons and labels.
    void ToggleListPanel(bool val);
    void CloseView();
    void ToggleParticleEffects(bool val);
    void UpdateVisuals();
    void UpdateMultiplier(bool active, int multiplier);
    // Ends a scroll still running.
    void ScrollToReward(int reward);
    // The item the last ScrollToReward went to; -1 before any.
    int ScrolledToReward() const { return scrolledToReward; }
    static std::string GetStageLabel(int stage);

    // Public so that code can trigger the same path as the button message.
    void InfoClicked() { onInfoClicked.Invoke(); }
    void BuyPassClicked() { onBuyPassClicked.Invoke(); }
    void CloseClicked();
    void ProgressBarClicked() { onProgressBarClicked.Invoke(); }
    void DoubleTokensInfoClicked() { onDoubleTokensInfoClicked.Invoke(); }

    engine::Ref<OmbrelUI::UILabel> seasonNameText;
    engine::Ref<OmbrelUI::UIListPanelBase> scrollContainer;
    // Passed with rewardScrollCurve to the panel for each scroll; a change takes effect from the
    // next ScrollToReward on.
    float rewardScrollDuration = 1.0f;
    // Two keys, from (0, 0) to (1, 1), so the scroll starts at its origin and ends on the target
    // item.
    engine::AnimationCurve rewardScrollCurve{{{0.0f, 0.0f}, {1.0f, 1.0f}}};
    engine::Ref<SeasonPassMainViewColumnTemplate> columnTemplate;
    engine::Ref<engine::GameObject> activateSeasonPassButton, activatedSeasonPassLabel;
    // Filled from scrollContainer in Awake unless already set. Scrolling and enabling go through
    // this reference, not through scrollContainer.
    engine::Ref<OmbrelUI::UIListPanelBase> listPanel;
    runtime::util::DateTime endsAtTime;

protected:
    void Awake() override;
    // The scroll coroutine works on the panel, so it has to end with the view instead of running
    // on against destroyed objects.
    void OnDestroy() override { rewardScrollFiber.Terminate(); }

private:
    engine::Event<> onInfoClicked, onBuyPassClicked, onCloseClicked, onProgressBarClicked, onDoubleTokensInfoClicked;
    engine::Subscriptions placeholders;
    // A single fiber for all scrolls, so two animations cannot pull the panel in different
    // directions at once.
    Fibers::Fiber rewardScrollFiber{Fibers::FiberBucket::Update};
    SeasonPassTemplateParts parts;
    std::string progressText;
    // Not owned; null until UpdateProgressBar is given an appearance, so readers have to check it.
    const ISeasonPassStageBadgeAppearance* progressAppearance = nullptr;
    int progressStageNumber = 0;
    bool particleEffectsOn = true;
    int scrolledToReward = -1;
};

// Parts: "Frame", "Quantity", "Icon", "Presenter", "RewardsPreview", "Chest", "Shimmer"; the fields
// "frameSpriteFree" and "frameSpritePremium" name the frame sprites of each category.
class SeasonPassMainViewSingleRewardTemplate final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SeasonPassMainViewSingleRewardTemplate";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // All pointer arguments may be null: the card then falls back to the category frame, skips the
    // special reward load or leaves the icon unset. activateEffects alone does not show the
    // shimmer, as the device tier must allow it too.
    void ConfigureReward(const ISeasonPassRewardCardAppearanceData* rewardCardAppearanceData, const SeasonPassItemRewardData& rewardData,
                         SeasonPassRewardsCategoryEnum seasonPassRewardsCategory, ISeasonPassSpecialRewardViewController* specialRewardViewController,
                         ISeasonPassSpecialRewardsRegistry* specialRewardsRegistry, widgets::IInventoryDisplayHelper* inventoryDisplayHelper,
                         bool activateEffects, TieredPerformance::IDeviceTier* deviceTier);
    // Swaps the icon and quantity of an ordinary reward for a chest of the given tier. Rewards
    // with a SpecialItemId are left as they are.
    void ToggleChestIcon(const SeasonPassItemRewardData& rewardData, const std::vector<SeasonPassChestData>& chests, int chestTier, bool canClaim);
    SeasonPass::SeasonPassChestView* ChestView() const { return seasonPassChestView.Get(); }
    engine::GameObject* ChestShimmer() const { return shimmer.Get(); }

    engine::Ref<OmbrelUI::UISprite> frame;
    // The frame sprite when the item has no custom card sprite; both names can be changed through
    // the registered fields.
    std::string frameSpriteFree = "season_pass_card_free";
    std::string frameSpritePremium = "season_pass_card_premium";
    engine::Ref<OmbrelUI::UILabel> quantity;
    engine::Ref<OmbrelUI::UISprite> icon;
    // Not shown together: the presenter serves special rewards, the preview object those the
    // registry reports as preview items.
    engine::Ref<engine::GameObject> presenter, seasonPassRewardsPreview;
    engine::Ref<SeasonPass::SeasonPassChestView> seasonPassChestView;
    engine::Ref<engine::GameObject> shimmer;

protected:
    void Awake() override;
};

// Low-tier devices run without the claim effects and shimmer.
bool SeasonPassEffectsAllowed(TieredPerformance::IDeviceTier* deviceTier);

void RegisterSeasonPassMainViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
