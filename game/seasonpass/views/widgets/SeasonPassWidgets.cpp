/*
 * Fills small season pass views with the values their callers hand over. Views with an Awake look
 * up unset references by child name there, and the later methods skip a reference that is still
 * empty, so a layout may leave out a label or icon. In the chest view, ToggleChestTier picks the
 * skeleton that the pose methods then hand to the game's extension; before a chest with a skeleton
 * has been shown, those methods do nothing. The map button runs its countdown on a fiber that is
 * terminated before a new end time starts another. RegisterSeasonPassWidgetComponents makes the
 * component types known to the engine's registry.
 */
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"

#include <cmath>

#include "core/fibers/FiberHelper.h"
#include "core/logging/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::SeasonPass {

namespace {

// Gives null when no child has that name, so an Awake can store the result directly and leave the
// test to the code that uses it.
template <class T>
T* ChildComponent(const engine::Component& owner, std::string_view name) {
    engine::Transform* found = owner.transform()->Find(name);
    return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* ChildObject(const engine::Component& owner, std::string_view name) {
    engine::Transform* found = owner.transform()->Find(name);
    return found ? found->gameObject() : nullptr;
}

}  // namespace

void SeasonPassChestNameToObjectMap::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "chestName", &SeasonPassChestNameToObjectMap::chestName);
}

// A list that already has entries is kept, so chest objects added below the view afterwards are
// not picked up. If the search finds none, the list stays empty and the next call searches again.
void SeasonPassChestView::CollectChests() {
    if (!chestNameToObjectMap.empty()) return;
    for (SeasonPassChestNameToObjectMap* entry : GetComponentsInChildren<SeasonPassChestNameToObjectMap>(true)) chestNameToObjectMap.emplace_back(entry);
}

void SeasonPassChestView::ToggleChestTier(const std::vector<SeasonPassChestData>& chests, int chestTier, bool canClaim) {
    std::optional<std::string> assetName;
    std::string skinName;
    // There is no break, so a later entry overwrites an earlier one: with "Wood" and then "Gold"
    // both at tier 2, asking for tier 2 leaves assetName at "Gold", together with that entry's
    // skin.
    for (const SeasonPassChestData& chest : chests)
        if (chest.Tier() == chestTier) {
            assetName = chest.AssetName();
            skinName = chest.SkinName();
        }
    // Checked before any object is touched, which is what keeps the current chest visible when the
    // tier cannot be resolved.
    if (!assetName || assetName->empty()) {
        VantrelLogging::Log::Error(SeasonPassViewsLog::Instance,
                                   [chestTier] { return kMissingTierPrefix + std::to_string(chestTier) + kMissingTierSuffix; });
        return;
    }
    CollectChests();
    // All chests are hidden in a pass of their own before a match is shown. In a single pass, two
    // entries sharing one chest object could hide again what was just activated.
    for (const auto& entry : chestNameToObjectMap)
        if (entry) entry->ChestObject()->SetActive(false);
    for (const auto& entry : chestNameToObjectMap) {
        // The loop goes on after a match, so all entries with this name are shown; the last of
        // them that has a skeleton is the one OpenChest will act on.
        if (!entry || entry->ChestName() != *assetName) continue;
        engine::GameObject* object = entry->ChestObject();
        object->SetActive(true);
        auto* animation = object->GetComponentInChildren<effects::SkeletonAnimation>(true);
        if (!animation) continue;
        // Has to be stored before the pose calls below, because they read this member and not the
        // local variable.
        skeletonAnimation = animation;
        // The name is set on the component as well as on the skeleton, since the skeleton may not
        // exist yet; when it does, the skin is switched at once.
        animation->initialSkinName = skinName;
        if (engine::Skeleton* skeleton = animation->skeleton()) skeleton->SetSkin(skinName);
        if (canClaim)
            PlayReadyAnimation();
        else
            PlayStillClosedAnimation();
    }
}

void SeasonPassChestView::PlayReadyAnimation() {
    if (IExtension* extension = Extension(); extension && skeletonAnimation) extension->PlayReadyAnimation(*skeletonAnimation.Get(), true);
}

void SeasonPassChestView::PlayStillClosedAnimation() {
    if (IExtension* extension = Extension(); extension && skeletonAnimation) extension->PlayStillClosedAnimation(*skeletonAnimation.Get(), true);
}

// Acts on the skeleton from the last successful toggle and does not check whether the chest can be
// claimed; that decision stays with the caller.
void SeasonPassChestView::OpenChest() {
    if (IExtension* extension = Extension(); extension && skeletonAnimation) extension->OpenChest(*skeletonAnimation.Get());
}

void SeasonPassSpotlight::Awake() {
    if (!modelPresenter) modelPresenter = ChildObject(*this, "ModelPresenter");
    // Depends on the line above: the element is read from the presenter object, so the presenter
    // must be resolved first.
    if (!modelPresenterUiElement && modelPresenter) modelPresenterUiElement = modelPresenter->GetComponent<OmbrelUI::UIElement>();
    if (!spotlightLockIcon) spotlightLockIcon = ChildObject(*this, "LockIcon");
    if (!spotlightStageColor) spotlightStageColor = ChildComponent<OmbrelUI::UISprite>(*this, "StageColor");
    if (!spotlightStageText) spotlightStageText = ChildComponent<OmbrelUI::UILabel>(*this, "StageText");
}

void SeasonPassSpotlight::UpdateSpotlightVisuals(bool isLocked, const ISeasonPassStageBadgeAppearance* badgeAppearance, int stageNumber,
                                                 engine::Vector2 size) {
    if (OmbrelUI::UIElement* element = modelPresenterUiElement.Get()) {
        element->SetSize(size);
        // The position is read, changed in y and written back so that x and z survive. With a
        // height of 300 the presenter sits at y = 150.
        engine::Vector3 position = element->transform()->localPosition();
        position.y = size.y / 2.0f;
        element->transform()->SetLocalPosition(position);
    }
    if (engine::GameObject* lock = spotlightLockIcon.Get()) lock->SetActive(isLocked);
    if (badgeAppearance)
        if (OmbrelUI::UISprite* colour = spotlightStageColor.Get()) colour->SetSpriteName(badgeAppearance->SpriteAssetName());
    if (OmbrelUI::UILabel* text = spotlightStageText.Get()) {
        // The label shows one less than the stage number passed in: stage 5 reads "4" and stage 1
        // reads "0".
        text->SetText(std::to_string(stageNumber - 1));
        if (badgeAppearance && badgeAppearance->FontStyle()) text->SetFontStyle(badgeAppearance->FontStyle());
    }
}

// Looks at the first reward alone, which is enough because HasTooltip gets here with at most one.
// A missing registry, an empty item id or an empty prize name all count as not special.
bool SeasonPassTooltipUtility::HasSpecialReward(const std::vector<SeasonPassItemRewardData>& categoryRewards) {
    if (categoryRewards.empty() || !registry) return false;
    const std::string& id = categoryRewards.front().SpecialItemId;
    if (id.empty()) return false;
    const std::optional<std::string> name = registry->GetLocalizedPrizeNameForReward(id);
    return name && !name->empty();
}

bool SeasonPassTooltipUtility::HasTooltip(const std::vector<SeasonPassItemRewardData>& categoryRewards) {
    return categoryRewards.size() > 1 || HasSpecialReward(categoryRewards);
}

// Does not look at the prize name, so it can return a category for a single reward that HasTooltip
// turns down. The size tests come first because front() on an empty vector is undefined.
std::string SeasonPassTooltipUtility::GetTooltipCategory(const std::vector<SeasonPassItemRewardData>& categoryRewards) {
    if (categoryRewards.size() > 1) return OTHER_KEY;
    if (categoryRewards.empty() || categoryRewards.front().SpecialItemId.empty() || !registry) return std::string();
    return registry->GetCategory(categoryRewards.front().SpecialItemId).value_or(std::string());
}

void SeasonPassMapButton::Awake() {
    if (!timerText) timerText = ChildComponent<OmbrelUI::UILabel>(*this, "TimerText");
}

// An inactive call returns before the timer is touched, so a countdown already running carries on;
// Reset is what stops it. The end time is stored before InitializeTimer, which writes the label
// from it immediately.
void SeasonPassMapButton::UpdateVisibility(bool isActive, runtime::util::DateTime time) {
    if (!isActive) return;
    endsAtTime = time;
    timer.Terminate();
    InitializeTimer();
}

void SeasonPassMapButton::Reset() { timer.Terminate(); }

void SeasonPassMapButton::InitializeTimer() {
    UpdateTimerLabel();
    timer.Start(TimerLoop(engine::Ref<SeasonPassMapButton>(this)));
}

// Static and given a reference instead of using this, so that a resumed loop can find out whether
// the button still exists. Reaching the end time does not leave the loop: it keeps writing the
// ended text until the fiber is terminated.
Fibers::Coroutine SeasonPassMapButton::TimerLoop(engine::Ref<SeasonPassMapButton> self) {
    // The label was just written: the loop's first refresh waits a second, as every later one.
    while (true) {
        co_yield Fibers::FiberHelper::Wait(1.0f);
        // Resolved again after each wait, because the button may have gone during that second.
        SeasonPassMapButton* button = self.Get();
        if (!button) co_return;
        button->UpdateTimerLabel();
    }
}

void SeasonPassMapButton::UpdateTimerLabel() {
    OmbrelUI::UILabel* label = timerText.Get();
    if (!label) return;
    const std::int64_t ticks = endsAtTime.Ticks() - runtime::util::DateTime::UtcNow().Ticks();
    // Integer division drops the fraction: 90.7 seconds left shows as 90, and 0.7 becomes 0, which
    // already reads as ended. A past end time gives zero or a negative number and takes the same
    // branch.
    const std::int64_t seconds = ticks / runtime::util::TimeSpan::TicksPerSecond;
    const std::string ended = Localization::L::Get(kEnded);
    // The count is capped at INT32_MAX before the cast, so a very distant end time cannot wrap to
    // a negative int.
    if (seconds > 0)
        label->SetText(Localization::L::FormatSecondsAsColumnSeparated(static_cast<int>(std::min<std::int64_t>(seconds, INT32_MAX)), ended,
                                                                       Localization::TimeFormatOptions::DetailedDaysFormatting));
    else
        label->SetText(ended);
}

void SeasonPassGameBoardWidget::Awake() {
    if (!seasonPassPointsLabel) seasonPassPointsLabel = ChildComponent<OmbrelUI::UILabel>(*this, "PointsLabel");
    if (!seasonPassPivot) seasonPassPivot = ChildObject(*this, "Pivot");
    if (!seasonPassTokenIcon) seasonPassTokenIcon = ChildObject(*this, "TokenIcon");
}

void SeasonPassGameBoardWidget::InjectDependencies(std::shared_ptr<ISeasonPassPlayLevelController> controller, const levels::LevelProxy& level,
                                                   std::shared_ptr<ISeasonPassTokensMultiplier> multiplier) {
    playLevelController = std::move(controller);
    levelProxy = level;
    tokensMultiplier = std::move(multiplier);
    // Cleared for each injected level, so a settled state from the previous board does not carry
    // over.
    boardSettled = false;
    UpdateSeasonPassWidgets();
}

void SeasonPassGameBoardWidget::UpdateSeasonPassWidgets() {
    if (!playLevelController || !levelProxy) return;
    // Stored even when it is zero, so PointsBeforeMultiplier matches the latest refresh. The label
    // below shows this same amount, without the multiplier.
    seasonPassPointsToBeGainedBeforeMultiplier = playLevelController->GetPointsToBeGainedFromLevelAttempt(*levelProxy);
    const bool worthPoints = seasonPassPointsToBeGainedBeforeMultiplier > 0;
    if (engine::GameObject* pivot = seasonPassPivot.Get()) pivot->SetActive(worthPoints);
    if (!worthPoints) return;
    if (OmbrelUI::UILabel* label = seasonPassPointsLabel.Get()) label->SetText(std::to_string(seasonPassPointsToBeGainedBeforeMultiplier));
}

void SeasonPassQuitConsequencesDisplay::Awake() {
    if (!fromAmountLabel) fromAmountLabel = ChildComponent<OmbrelUI::UILabel>(*this, "FromAmount");
    if (!toAmountLabel) toAmountLabel = ChildComponent<OmbrelUI::UILabel>(*this, "ToAmount");
}

// The labels are a snapshot taken at this call. With a multiplier of 2, 10 points for the current
// attempt and 5 for the next, they read "20" and "10".
void SeasonPassQuitConsequencesDisplay::Initialize(ISeasonPassPlayLevelController& controller, ISeasonPassTokensMultiplier& multiplier) {
    const int m = multiplier.GetMultiplier();
    if (OmbrelUI::UILabel* from = fromAmountLabel.Get()) from->SetText(std::to_string(m * controller.GetPointsToBeGainedFromCurrentLevelAttempt()));
    if (OmbrelUI::UILabel* to = toAmountLabel.Get()) to->SetText(std::to_string(m * controller.GetPointsToBeGainedFromNextLevelAttempt()));
}

OmbrelUI::UIElement* SeasonPassQuitConsequencesDisplay::UIElement() { return gameObject()->GetComponent<OmbrelUI::UIElement>(); }

// Without an extension the coroutine finishes without yielding, so a caller waiting on it is not
// held up.
Fibers::Coroutine SeasonPassQuitConsequencesDisplay::Show() {
    if (IExtension* extension = Extension()) co_yield extension->Show();
}

// Completes at once and ignores its argument: there is no hiding animation to wait for.
Fibers::Coroutine SeasonPassQuitConsequencesDisplay::Hide(bool) { co_return; }

// Lists the engine behaviours of this group. SeasonPassTooltipUtility is absent because it is a
// plain object built with its registry, not a component.
void RegisterSeasonPassWidgetComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassChestNameToObjectMap>();
    registry.Describe<SeasonPassChestView>();
    registry.Describe<SeasonPassSpotlight>();
    registry.Describe<SeasonPassMapButton>();
    registry.Describe<SeasonPassGameBoardWidget>();
    registry.Describe<SeasonPassQuitConsequencesDisplay>();
}

}  // namespace VantrelModules::SeasonPass
