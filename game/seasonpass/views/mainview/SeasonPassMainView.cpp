/*
 * Drives the season pass screen: stage columns, their premium and free reward elements and single
 * reward cards are filled from plain data, and button messages become events or claim calls. The
 * view, columns and elements look up child parts by path and note what they found; loading the
 * view checks those notes. Configuration runs downwards, from a column to its two elements, which
 * store the services they are given. Clicks run the other way, from a bound button to a message
 * handler, then to the view's events or the element's stored services. An element must therefore
 * be configured before its clicks reach anything outside it.
 */
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"

#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanelBase.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::SeasonPass {

namespace parts = widgets::template_parts;

namespace {

// Fills one component part from the child at path and records under name whether the part is now
// set. A failed lookup only leaves a note here; the refusal comes when Require is called on the
// collected notes.
template <class T>
void Find(SeasonPassTemplateParts& notes, engine::Ref<T>& part, const engine::Component& owner, const char* name, const char* path) {
    parts::FillIn(part, parts::ChildComponent<T>(owner, path));
    notes.Note(static_cast<bool>(part), name, path);
}

// Same contract as Find, for parts that only get switched on and off and so are held as plain game
// objects.
void FindObject(SeasonPassTemplateParts& notes, engine::Ref<engine::GameObject>& part, const engine::Component& owner, const char* name,
                const char* path) {
    parts::FillIn(part, parts::Child(owner, path));
    notes.Note(static_cast<bool>(part), name, path);
}

// Does nothing for an unset part, so callers can toggle parts without first checking that the
// template has them.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Switches the game object that carries the component, not the component alone, so anything else
// on that object is affected too.
template <class T>
void ShowComponent(const engine::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject()->SetActive(shown);
}

// Returns a reference into rewards, so the config must outlive the result. A category other than
// Premium yields the free list.
const std::vector<SeasonPassItemRewardData>& CategoryRewards(const SeasonPassRewardsConfig& rewards, SeasonPassRewardsCategoryEnum category) {
    return category == SeasonPassRewardsCategoryEnum::Premium ? rewards.PremiumRewards : rewards.FreeRewards;
}

}  // namespace

// A null device tier counts as capable and gives true; only TierType::Low turns the effects off.
bool SeasonPassEffectsAllowed(TieredPerformance::IDeviceTier* deviceTier) {
    return !deviceTier || deviceTier->GetTier().CurrentTier != TieredPerformance::Tier::TierType::Low;
}

// ---- Reward element ----

SeasonPassMainViewRewardElement::SeasonPassMainViewRewardElement() {
    // The message names must match those given to Bind in FindParts letter for letter, since the
    // string is the only link between button and handler.
    OnMessage("ClaimReward", [this] { ClaimReward(); });
    OnMessage("TooltipClicked", [this] { TooltipClicked(); });
}

// Called from Awake and again from RequireParts, so it must stay harmless when the parts are
// already set. The names noted here are the ones a refused template is reported with.
void SeasonPassMainViewRewardElement::FindParts() {
    FindObject(parts, nonRewardPivot, *this, "nonRewardPivot", "NonReward");
    FindObject(parts, nonRewardSeasonPassPivot, *this, "nonRewardSeasonPassPivot", "NonReward/NonRewardSeasonPass");
    FindObject(parts, nonRewardFreePassPivot, *this, "nonRewardFreePassPivot", "NonReward/NonRewardFreePass");
    FindObject(parts, rewardPivot, *this, "rewardPivot", "Reward");
    FindObject(parts, lockIcon, *this, "lockIcon", "Lock");
    FindObject(parts, checkMarkIcon, *this, "checkMarkIcon", "CheckMark");
    FindObject(parts, claimButtonPivot, *this, "claimButtonPivot", "ClaimButton");
    FindObject(parts, effects, *this, "effects", "Effects");
    // In front of :: the name parts means the namespace alias, because that lookup ignores the
    // member variable also called parts. Neither button is noted, so Require does not ask for
    // them; the claim button's object is still required through claimButtonPivot.
    parts::Bind(*this, "ClaimButton", gameObject(), "ClaimReward");
    parts::Bind(*this, "TooltipButton", gameObject(), "TooltipClicked");
}

// Order matters. The services are stored first because SetDefaultState reads the special rewards
// registry and device tier from them, and the extension's ConfigureRewards comes last because it
// is handed activateClaimButton, which SetDefaultState computes.
void SeasonPassMainViewRewardElement::ConfigureRewards(const SeasonPassMainViewRewardProperties& properties,
                                                       SeasonPassRewardsCategoryEnum categoryEnum, const SeasonPassColumnServices& given) {
    services = given;
    rewardProperties = properties;
    const std::vector<SeasonPassItemRewardData>& rewards = CategoryRewards(properties.Rewards, categoryEnum);
    // Without a tooltip utility the element counts as having no tooltip, and the button is then
    // switched off explicitly instead of keeping its state from an earlier stage.
    const bool hasTooltip = services.tooltipUtility && services.tooltipUtility->HasTooltip(rewards);
    if (hasTooltip && services.seasonPassTooltipController) services.seasonPassTooltipController->RegisterElement(*this);
    ToggleTooltipButton(hasTooltip);
    SetDefaultState(properties, categoryEnum);
    if (IExtension* extension = Extension()) extension->ConfigureRewards(services.inventoryDisplayHelper.get(), activateClaimButton);
}

// Works out check mark, lock, claim button and effects from the stage's progress. It relies on the
// services of the last ConfigureRewards and does not store properties, so RewardProperties() is
// unchanged by a direct call.
void SeasonPassMainViewRewardElement::SetDefaultState(const SeasonPassMainViewRewardProperties& properties, SeasonPassRewardsCategoryEnum categoryEnum) {
    const bool premium = categoryEnum == SeasonPassRewardsCategoryEnum::Premium;
    const bool claimed = premium ? properties.AlreadyClaimedPremiumReward : properties.AlreadyClaimedFreeReward;
    category = categoryEnum;
    stage = properties.Rewards.Stage;
    totalStages = properties.TotalStages;
    // Drops the chest view of the stage shown before, so ChestView() returns null until
    // SetChestView is called again.
    seasonPassChestView = nullptr;
    Show(checkMarkIcon, claimed);
    // A claimed premium reward shows its check mark without the lock, even when the pass is not
    // purchased. Points play no part: an unclaimed premium reward stays locked until the purchase.
    Show(lockIcon, premium && !properties.HasPurchasedSeasonPass && !claimed);
    // A single preview item among the category's rewards is enough to withhold the claim button
    // from the whole element. Once one is found, the short circuit skips further registry calls.
    bool previewItem = false;
    if (services.seasonPassSpecialRewardsRegistry)
        for (const SeasonPassItemRewardData& reward : CategoryRewards(properties.Rewards, categoryEnum))
            previewItem = previewItem || services.seasonPassSpecialRewardsRegistry->IsRewardPreviewItem(reward.SpecialItemId);
    // With enough points, nothing claimed, no preview item and no purchased pass, the free element
    // gets true and the premium one false. After the purchase both get true; with too few points
    // both get false.
    activateClaimButton = !previewItem && !claimed && properties.HasEnoughPointsToClaim && (!premium || properties.HasPurchasedSeasonPass);
    Show(claimButtonPivot, activateClaimButton);
    Show(effects, activateClaimButton && SeasonPassEffectsAllowed(services.deviceTier.get()));
    if (IExtension* extension = Extension()) extension->Initialize(properties, categoryEnum);
}

// The category is stored as well as shown, so it also changes what Category(), a later claim and
// the tooltip listener report.
void SeasonPassMainViewRewardElement::ShowRewardElements(SeasonPassRewardsCategoryEnum value) {
    category = value;
    ToggleRewardElements(true);
}

// The category has to be set before the toggle, which reads it to pick the track label that
// replaces the reward.
void SeasonPassMainViewRewardElement::HideRewardElements(SeasonPassRewardsCategoryEnum value) {
    category = value;
    ToggleRewardElements(false);
}

void SeasonPassMainViewRewardElement::ToggleRewardElements(bool val) {
    Show(rewardPivot, val);
    Show(nonRewardPivot, !val);
    // Both track labels sit below nonRewardPivot, which has just been hidden, so their own state
    // can stay as it is.
    if (val) return;
    // Exactly the element's own track label: the two share one place in the header column.
    Show(nonRewardSeasonPassPivot, category == SeasonPassRewardsCategoryEnum::Premium);
    Show(nonRewardFreePassPivot, category == SeasonPassRewardsCategoryEnum::Free);
}

void SeasonPassMainViewRewardElement::ToggleTooltipButton(bool val) {
    if (IExtension* extension = Extension()) extension->ToggleTooltipButton(val);
}

// Without an extension there is no tooltip to be active, so the answer is false.
bool SeasonPassMainViewRewardElement::IsTooltipActive() {
    IExtension* extension = Extension();
    return extension && extension->IsTooltipActive();
}

// The listener hears only about showing, not hiding, and is told before the extension opens the
// tooltip. It receives the properties stored by the last ConfigureRewards.
void SeasonPassMainViewRewardElement::ToggleTooltip(bool val) {
    if (val && services.tooltipListener) services.tooltipListener->OnTooltipShown(category, rewardProperties);
    if (IExtension* extension = Extension()) extension->ToggleToolTip(val);
}

void SeasonPassMainViewRewardElement::TooltipClicked() {
    if (services.seasonPassTooltipController) services.seasonPassTooltipController->TooltipClicked(*this);
}

// Reports the claim with the stored category and stage, then switches the element to its claimed
// look without waiting for a new configuration. Open tooltips are closed before the extension
// plays its own part.
void SeasonPassMainViewRewardElement::ClaimReward() {
    if (services.claimReward) services.claimReward(SeasonPassRewardClaimedInfo(category, stage));
    Show(checkMarkIcon, true);
    Show(claimButtonPivot, false);
    Show(effects, false);
    if (services.seasonPassTooltipController) services.seasonPassTooltipController->CloseTooltips();
    if (IExtension* extension = Extension()) extension->ClaimReward();
}

// Hands over to the extension's coroutine; without an extension it finishes without yielding
// anything.
Fibers::Coroutine SeasonPassMainViewRewardElement::AnimateGoldPassUnlock() {
    if (IExtension* extension = Extension()) co_yield extension->AnimateGoldPassUnlock();
}

// ---- Stage column ----

void SeasonPassMainViewColumnTemplate::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "stageGiftBadgeSprite", &SeasonPassMainViewColumnTemplate::stageGiftBadgeSprite);
}

// Does its own lookup first, so it does not depend on Awake having run on the column. The column's
// own parts are checked before its elements, so a missing "Premium" or "Free" child is reported by
// the column itself.
void SeasonPassMainViewColumnTemplate::RequireParts() {
    FindParts();
    parts.Require(ClassName);
    for (SeasonPassMainViewRewardElement* element : {seasonPassReward.Get(), freePassReward.Get()})
        if (element) element->RequireParts();
}

void SeasonPassMainViewColumnTemplate::FindParts() {
    Find(parts, seasonPassReward, *this, "seasonPassReward", "Premium");
    Find(parts, freePassReward, *this, "freePassReward", "Free");
    Find(parts, stageIcon, *this, "stageIcon", "StageIcon");
    FindObject(parts, stageGiftIcon, *this, "stageGiftIcon", "GiftIcon");
    Find(parts, stageLabel, *this, "stageLabel", "StageLabel");
    FindObject(parts, lockDivider, *this, "lockDivider", "LockDivider");
    FindObject(parts, scrim, *this, "scrim", "Scrim");
}

// Fills the column's badge, label and scrim, then passes the same properties to both elements, and
// calls the column extension last, when the elements are already configured.
void SeasonPassMainViewColumnTemplate::ConfigureRewards(const SeasonPassMainViewRewardProperties& rewardProperties,
                                                        const ISeasonPassStageBadgeAppearance* stageBadgeAppearance,
                                                        const SeasonPassColumnServices& services) {
    stage = rewardProperties.Rewards.Stage;
    if (OmbrelUI::UISprite* icon = stageIcon.Get()) {
        // Stage 1 takes the gift badge even when an appearance is given. For other stages an
        // absent or empty sprite name leaves the icon untouched, so a column used again keeps the
        // sprite it had.
        if (stage == 1)
            icon->SetSpriteName(stageGiftBadgeSprite);
        else if (stageBadgeAppearance && !stageBadgeAppearance->SpriteAssetName().empty())
            icon->SetSpriteName(stageBadgeAppearance->SpriteAssetName());
    }
    Show(stageGiftIcon, stage == 1);
    if (OmbrelUI::UILabel* label = stageLabel.Get()) {
        if (stageBadgeAppearance && stageBadgeAppearance->FontStyle()) label->SetFontStyle(stageBadgeAppearance->FontStyle());
        label->SetText(GetStageLabel(stage));
    }
    // The scrim covers stages not yet reached. With 100 current points a stage needing 150 is
    // covered; at exactly 150 it is not.
    Show(scrim, rewardProperties.CurrentPoints < rewardProperties.Rewards.Points);
    if (SeasonPassMainViewRewardElement* premium = seasonPassReward.Get())
        premium->ConfigureRewards(rewardProperties, SeasonPassRewardsCategoryEnum::Premium, services);
    if (SeasonPassMainViewRewardElement* free = freePassReward.Get()) free->ConfigureRewards(rewardProperties, SeasonPassRewardsCategoryEnum::Free, services);
    if (IExtension* extension = Extension()) extension->ConfigureRewards(rewardProperties);
}

// Turns the column into one that shows track labels in place of rewards: the stage's own badge,
// label, scrim and divider go off, and each element swaps its reward for its label. Tooltip
// buttons are switched off separately because the elements' toggle does not touch them.
void SeasonPassMainViewColumnTemplate::HideRewardElements() {
    ShowComponent(stageIcon, false);
    ShowComponent(stageLabel, false);
    Show(scrim, false);
    Show(stageGiftIcon, false);
    if (SeasonPassMainViewRewardElement* premium = seasonPassReward.Get()) premium->HideRewardElements(SeasonPassRewardsCategoryEnum::Premium);
    if (SeasonPassMainViewRewardElement* free = freePassReward.Get()) free->HideRewardElements(SeasonPassRewardsCategoryEnum::Free);
    Show(lockDivider, false);
    for (SeasonPassMainViewRewardElement* element : {seasonPassReward.Get(), freePassReward.Get()})
        if (element) element->ToggleTooltipButton(false);
}

void SeasonPassMainViewColumnTemplate::ShowRewardElements() {
    ShowComponent(stageIcon, true);
    ShowComponent(stageLabel, true);
    Show(scrim, true);
    Show(stageGiftIcon, true);
    for (SeasonPassMainViewRewardElement* element : {seasonPassReward.Get(), freePassReward.Get()})
        if (element) element->ToggleRewardElements(true);
    // The divider stays off here too; ToggleLockDivider is the one way in this class to turn it
    // on.
    Show(lockDivider, false);
}

void SeasonPassMainViewColumnTemplate::ToggleLockDivider(bool val) { Show(lockDivider, val); }

// Restores the size the caller remembered and sets the stage back to 0, the value of a column not
// yet configured.
void SeasonPassMainViewColumnTemplate::OnViewClose(engine::Vector2 originalSize) {
    if (auto* element = GetComponent<OmbrelUI::UIElement>()) element->SetSize(originalSize);
    stage = 0;
}

// Starts from null, so a missing element gives the origin just as an unknown category does.
// Callers cannot tell that apart from an element really placed there.
engine::Vector3 SeasonPassMainViewColumnTemplate::GetStagePosition(SeasonPassRewardsCategoryEnum category) const {
    const SeasonPassMainViewRewardElement* element = nullptr;
    if (category == SeasonPassRewardsCategoryEnum::Premium) element = seasonPassReward.Get();
    if (category == SeasonPassRewardsCategoryEnum::Free) element = freePassReward.Get();
    return element ? element->transform()->position() : engine::Vector3{0.0f, 0.0f, 0.0f};
}

// Only the premium element animates, since the free track does not depend on the pass.
Fibers::Coroutine SeasonPassMainViewColumnTemplate::AnimateGoldPassUnlock() {
    if (SeasonPassMainViewRewardElement* premium = seasonPassReward.Get()) co_yield premium->AnimateGoldPassUnlock();
}

// ---- Main view ----

SeasonPassMainView::SeasonPassMainView() {
    // Gives each click event an empty listener from the start; the subscriptions are collected in
    // placeholders.
    for (engine::Event<>* event : {&onInfoClicked, &onBuyPassClicked, &onCloseClicked, &onProgressBarClicked, &onDoubleTokensInfoClicked})
        placeholders += event->Subscribe([] {});
    OnMessage("InfoClicked", [this] { InfoClicked(); });
    OnMessage("BuyPassClicked", [this] { BuyPassClicked(); });
    OnMessage("CloseClicked", [this] { CloseClicked(); });
    OnMessage("ProgressBarClicked", [this] { ProgressBarClicked(); });
    OnMessage("DoubleTokensInfoClicked", [this] { DoubleTokensInfoClicked(); });
}

// The base class wakes first, then parts are looked up and buttons bound. Missing parts are only
// noted here; ViewLoad is where they are refused.
void SeasonPassMainView::Awake() {
    UIView::Awake();
    Find(parts, seasonNameText, *this, "seasonNameText", "SeasonName");
    Find(parts, scrollContainer, *this, "scrollContainer", "ScrollContainer");
    Find(parts, columnTemplate, *this, "columnTemplate", "ColumnTemplate");
    FindObject(parts, activateSeasonPassButton, *this, "activateSeasonPassButton", "ActivateSeasonPassButton");
    FindObject(parts, activatedSeasonPassLabel, *this, "activatedSeasonPassLabel", "ActivatedSeasonPassLabel");
    // Must follow the lookup of scrollContainer, because the list panel is taken from that
    // reference.
    parts::FillIn(listPanel, scrollContainer.Get());
    // The template column is only copied, never shown itself.
    if (SeasonPassMainViewColumnTemplate* column = columnTemplate.Get()) column->gameObject()->SetActive(false);
    // The messages go to this view's own game object, where the handlers registered in the
    // constructor receive them. Names on both sides have to stay identical.
    parts::Bind(*this, "InfoButton", gameObject(), "InfoClicked");
    parts::Bind(*this, "ActivateSeasonPassButton", gameObject(), "BuyPassClicked");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::Bind(*this, "ProgressBar", gameObject(), "ProgressBarClicked");
    parts::Bind(*this, "DoubleTokensInfoButton", gameObject(), "DoubleTokensInfoClicked");
}

// The checks come before the base class loads, so an incomplete template stops the load at once.
// The column looks up its parts again in RequireParts, which matters because Awake switched the
// template off.
void SeasonPassMainView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts.Require(ClassName);
    // A column is configured through its elements: a template column without them is refused too.
    if (SeasonPassMainViewColumnTemplate* column = columnTemplate.Get()) column->RequireParts();
    ExtensibleView::ViewLoad(parameters);
}

void SeasonPassMainView::UpdateSeasonName(const std::string& name) { parts::SetText(seasonNameText, name); }

// The buy button and the activated label are opposites, so exactly one of the two is switched on.
void SeasonPassMainView::UpdateTicket(bool purchased) {
    Show(activateSeasonPassButton, !purchased);
    Show(activatedSeasonPassLabel, purchased);
}

void SeasonPassMainView::ToggleListPanel(bool val) {
    if (OmbrelUI::UIListPanelBase* panel = listPanel.Get()) panel->SetEnabled(val);
}

// The std::any holds an int, so code that unpacks the value has to cast to int.
void SeasonPassMainView::CloseView() { Close(std::any(0)); }

// The flag is stored even without an extension, so ParticleEffectsOn() reports the last request in
// either case.
void SeasonPassMainView::ToggleParticleEffects(bool val) {
    particleEffectsOn = val;
    if (IExtension* extension = Extension()) extension->ToggleEffects(val);
}

void SeasonPassMainView::UpdateVisuals() {
    if (IExtension* extension = Extension()) extension->UpdateVisuals();
}

void SeasonPassMainView::UpdateMultiplier(bool active, int multiplier) {
    if (IExtension* extension = Extension()) extension->UpdateMultiplier(active, multiplier);
}

void SeasonPassMainView::ScrollToReward(int reward) {
    // Recorded before the panel check, so ScrolledToReward() reports the request even when there
    // is no panel to scroll.
    scrolledToReward = reward;
    OmbrelUI::UIListPanelBase* panel = listPanel.Get();
    if (!panel) return;
    rewardScrollFiber.Start(panel->AnimateScrollToItem(reward, rewardScrollDuration, rewardScrollCurve));
}

// Labels run one behind the stage number because the first stage is the free one: stage 1 gives
// the localised text for kFree, stage 2 gives "1" and stage 5 gives "4".
std::string SeasonPassMainView::GetStageLabel(int stage) { return stage == 1 ? Localization::L::Get(kFree) : std::to_string(stage - 1); }

// Closing is requested before the event fires, so listeners run after Close has been called and
// must not count on an open view.
void SeasonPassMainView::CloseClicked() {
    CloseView();
    onCloseClicked.Invoke();
}

// ---- Reward card ----

void SeasonPassMainViewSingleRewardTemplate::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "frameSpriteFree", &SeasonPassMainViewSingleRewardTemplate::frameSpriteFree);
    registry.RegisterField(className, "frameSpritePremium", &SeasonPassMainViewSingleRewardTemplate::frameSpritePremium);
}

// Nothing is noted or required here, unlike in the column and its elements. Each part may be
// absent, which is why the methods below test every reference before use.
void SeasonPassMainViewSingleRewardTemplate::Awake() {
    parts::FillIn(frame, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Frame"));
    parts::FillIn(quantity, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Quantity"));
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    parts::FillIn(presenter, parts::Child(*this, "Presenter"));
    parts::FillIn(seasonPassRewardsPreview, parts::Child(*this, "RewardsPreview"));
    parts::FillIn(seasonPassChestView, parts::ChildComponent<SeasonPass::SeasonPassChestView>(*this, "Chest"));
    parts::FillIn(shimmer, parts::Child(*this, "Shimmer"));
}

// Sets up one card for either an ordinary item or a special reward. The visibility of all parts is
// set afresh each time, so a card can be used again without traces of its last reward.
void SeasonPassMainViewSingleRewardTemplate::ConfigureReward(const ISeasonPassRewardCardAppearanceData* rewardCardAppearanceData,
                                                             const SeasonPassItemRewardData& rewardData,
                                                             SeasonPassRewardsCategoryEnum seasonPassRewardsCategory,
                                                             ISeasonPassSpecialRewardViewController* specialRewardViewController,
                                                             ISeasonPassSpecialRewardsRegistry* specialRewardsRegistry,
                                                             widgets::IInventoryDisplayHelper* inventoryDisplayHelper, bool activateEffects,
                                                             TieredPerformance::IDeviceTier* deviceTier) {
    const SeasonPassRewardCardAppearance* appearance =
        rewardCardAppearanceData ? rewardCardAppearanceData->GetSeasonPassRewardCardAppearance(economy::InventoryItem(rewardData.ItemId)) : nullptr;
    if (OmbrelUI::UISprite* frameSprite = frame.Get()) {
        // A custom card sprite wins only if its name is not empty; otherwise the frame follows the
        // category, premium or free.
        if (appearance && !appearance->CustomCardSprite.SpriteName().empty())
            frameSprite->SetSpriteName(appearance->CustomCardSprite.SpriteName());
        else
            frameSprite->SetSpriteName(seasonPassRewardsCategory == SeasonPassRewardsCategoryEnum::Premium ? frameSpritePremium : frameSpriteFree);
    }
    // A non-empty SpecialItemId decides the layout: the presenter replaces the icon and quantity.
    const bool special = !rewardData.SpecialItemId.empty();
    ShowComponent(frame, true);
    Show(presenter, special);
    ShowComponent(icon, !special);
    ShowComponent(quantity, !special);
    ShowComponent(seasonPassChestView, false);
    Show(seasonPassRewardsPreview, false);
    Show(shimmer, activateEffects && SeasonPassEffectsAllowed(deviceTier));
    if (special) {
        // Without a registry no reward counts as a preview item. A preview item hides frame,
        // presenter, icon and quantity and leaves the preview object to stand in for the whole
        // card.
        const bool preview = specialRewardsRegistry && specialRewardsRegistry->IsRewardPreviewItem(rewardData.SpecialItemId);
        if (!preview) {
            if (specialRewardViewController)
                specialRewardViewController->LoadAndShowSpecialReward(seasonPassRewardsPreview.Get(), rewardData.SpecialItemId, 0);
        } else {
            ShowComponent(frame, false);
            Show(presenter, false);
            ShowComponent(icon, false);
            ShowComponent(quantity, false);
            Show(seasonPassRewardsPreview, true);
        }
        // Special rewards have no icon or amount to fill, so the ordinary path below is skipped.
        return;
    }
    if (OmbrelUI::UISprite* iconSprite = icon.Get(); iconSprite && inventoryDisplayHelper)
        inventoryDisplayHelper->SetSpriteForItem(*iconSprite, economy::InventoryItem(rewardData.ItemId));
    if (OmbrelUI::UILabel* label = quantity.Get()) {
        // With UseUnformattedItemCount an amount of 1500 reads "1500"; otherwise the display
        // helper decides the text. With neither, the label keeps the text it had.
        if (appearance && appearance->UseUnformattedItemCount)
            label->SetText(std::to_string(rewardData.Amount));
        else if (inventoryDisplayHelper) {
            economy::ItemAmount amount;
            amount.ItemId = rewardData.ItemId;
            amount.Amount = rewardData.Amount;
            label->SetText(inventoryDisplayHelper->GetFormattedQuantity(amount));
        }
    }
}

// Call it after ConfigureReward, which hides the chest and shows the icon again for an ordinary
// reward and would undo the swap made here.
void SeasonPassMainViewSingleRewardTemplate::ToggleChestIcon(const SeasonPassItemRewardData& rewardData, const std::vector<SeasonPassChestData>& chests,
                                                             int chestTier, bool canClaim) {
    // Special rewards keep the presenter or preview chosen by ConfigureReward, so a chest is not
    // put over them.
    if (!rewardData.SpecialItemId.empty()) return;
    if (SeasonPass::SeasonPassChestView* chest = seasonPassChestView.Get()) {
        chest->gameObject()->SetActive(true);
        chest->ToggleChestTier(chests, chestTier, canClaim);
    }
    ShowComponent(icon, false);
    ShowComponent(quantity, false);
}

// Must run before templates using these components are created from the registry. The view goes
// through RegisterView, under the same ClassName that its part checks report.
void RegisterSeasonPassMainViewComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassMainViewRewardElement>();
    registry.Describe<SeasonPassMainViewColumnTemplate>();
    registry.Describe<SeasonPassMainViewSingleRewardTemplate>();
    OmbrelUI::RegisterView<SeasonPassMainView>(registry, std::string(SeasonPassMainView::ClassName));
}

}  // namespace VantrelModules::SeasonPass
