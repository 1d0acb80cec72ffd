/*
 * Shows the streak as a progress bar with a countdown and tier pivots, to which the derived view
 * adds the jug and a grid of bonus items per tier. ViewLoad finds the parts, starts the timer
 * fiber and sets the bar; ViewDidAppear then starts the current tier's scale animation, and
 * ViewDidDisappear stops both fibers. Streak values come from the manager, looked up at each use,
 * with fallbacks when there is none. The coroutine near the end puts the derived view on screen
 * and waits for it to close.
 */
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/mapevents/hotstreak/ui/HotStreakFinder.h"
#include "game/mapevents/hotstreak/ui/HotStreakJug.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UIFilledSprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::PuzzleGame::HotStreak::UI {

namespace parts = widgets::template_parts;

namespace {

// The text itself where no translation runs (a headless tool, a test).
std::string Translated(const std::string& text) { return Localization::L::HasRuntime() ? Localization::L::Get(text) : text; }

// The children of `path` in order, when the template left the list empty.
void FillInChildren(const engine::Component& owner, std::string_view path, std::vector<engine::Ref<engine::GameObject>>& list) {
    // Besides respecting a list set in the template, this stops a view that loads a second time
    // from appending the same children again.
    if (!list.empty()) return;
    if (engine::GameObject* parent = parts::Child(owner, path))
        for (engine::Transform* child : parent->transform()->children()) list.emplace_back(child->gameObject());
}

// The end scale is fixed at 1, so a template scale other than 1 on the target is not restored
// afterwards.
Fibers::Coroutine ScaleIn(engine::Transform* transform, const engine::AnimationCurve& curve) {
    return Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(transform), engine::Vector3(0.0f, 0.0f, 0.0f),
                                                  engine::Vector3(1.0f, 1.0f, 1.0f), curve, HotStreakProgressView::kTierAnimationSeconds);
}

}  // namespace

HotStreakProgressView::HotStreakProgressView() {
    // FillInParts binds the close button to this same message name; the two strings must stay
    // equal or the button closes nothing.
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

HotStreakProgressView::~HotStreakProgressView() {
    // Both fibers run coroutines that read this view's members, so they have to end before those
    // members are destroyed.
    updateFiber.Terminate();
    animationFiber.Terminate();
}

void HotStreakProgressView::FillInParts() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Description"));
    parts::FillIn(progressBar, parts::ChildComponent<OmbrelUI::UIFilledSprite>(*this, "ProgressBar"));
    FillInChildren(*this, "TierPivots", tierPivots);
    FillInChildren(*this, "RewardGrids", rewardGrids);
    parts::Bind(*this, "CloseButton", gameObject(), "Dismiss");
}

void HotStreakProgressView::ViewLoad(const OmbrelUI::ViewParameters&) {
    FillInParts();
    // Started after FillInParts because the fiber writes to timerLabel, which may be unset until
    // then.
    updateFiber.Start(UpdateTimer());
    SetProgress(CalculateProgressAsPercentage());
    parts::SetText(description, Translated("Beat levels without losing and get a boost!"));
}

void HotStreakProgressView::ViewDidAppear() { animationFiber.Start(PlayCurrentTierAnimation()); }

void HotStreakProgressView::ViewDidDisappear() {
    updateFiber.Terminate();
    animationFiber.Terminate();
}

Fibers::Coroutine HotStreakProgressView::UpdateTimer() {
    // The loop has no exit of its own and ends only when updateFiber is terminated. The manager
    // pointer goes out of scope before the wait, so the fiber does not hold on to the handler
    // between ticks.
    while (true) {
        if (const auto manager = FindHotStreak()) parts::SetText(timerLabel, manager->GetTimeRemainingForHotStreakAsString());
        auto wait = Fibers::FiberHelper::Wait(1.0f);
        co_yield std::move(wait);
    }
}

// Gives each tier an equal share of the bar, however many wins it takes, and fills the share of
// the next tier in proportion. With tiers at 1, 3 and 5 wins and a streak of 4, the current index
// is 1: reached is 2/3, and (4 − 3) / (5 − 3) / 3 adds 1/6, which makes about 0.83.
float HotStreakProgressView::CalculateProgressAsPercentage() const {
    const auto manager = FindHotStreak();
    if (!manager) return 0.0f;
    const std::vector<HotStreakTier> tiers = manager->GetTiers();
    if (tiers.empty()) return 0.0f;
    const int current = manager->CurrentTierIndex();
    const float count = static_cast<float>(tiers.size());
    const float reached = static_cast<float>(current + 1) / count;
    // On the last tier current + 1 equals the tier count, so returning here also keeps the
    // tiers[current + 1] lookup below within range.
    if (reached >= 1.0f) return reached;
    // The next tier needs more wins than the streak has, the current one no more: the span is never 0.
    const float from = static_cast<float>(manager->CurrentTier().RequiredWins);
    const float to = static_cast<float>(tiers[static_cast<std::size_t>(current + 1)].RequiredWins);
    const float wins = static_cast<float>(manager->Progress());
    return reached + ((wins - from) / (to - from)) / count;
}

void HotStreakProgressView::SetProgress(float progress) {
    if (OmbrelUI::UIFilledSprite* bar = progressBar.Get()) bar->SetFillAmount(progress);
}

Fibers::Coroutine HotStreakProgressView::PlayCurrentTierAnimation() {
    const auto manager = FindHotStreak();
    const int current = manager ? manager->CurrentTierIndex() : -1;
    // The pivots come from the template and the tiers from the configuration, so their counts can
    // differ; a tier without a pivot simply plays nothing.
    if (current < 0 || current >= static_cast<int>(tierPivots.size())) co_return;
    engine::GameObject* pivot = tierPivots[static_cast<std::size_t>(current)].Get();
    if (!pivot) co_return;
    auto scale = ScaleIn(pivot->transform(), curve);
    co_yield std::move(scale);
}

// --- the game's view

void FBWHotStreakProgressView::FillInParts() {
    // The base runs first and fills rewardGrids, which SpawnRewards and the tier animation index
    // by tier.
    HotStreakProgressView::FillInParts();
    parts::FillIn(spineAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Jug"));
    parts::FillIn(smokeAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Smoke"));
}

void FBWHotStreakProgressView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    HotStreakProgressView::ViewLoad(parameters);
    const auto manager = FindHotStreak();
    const int progress = manager ? manager->Progress() : 0;
    const int maxWins = manager ? manager->MaxWins() : 0;
    const std::string name = JugAnimationName(progress, maxWins);
    // The separate smoke object accompanies a filled jug only. At 0 wins the jug itself plays
    // "Smoke" and this object is hidden; at 1 win or more it is shown.
    if (effects::SkeletonAnimation* smoke = smokeAnimation.Get()) smoke->gameObject()->SetActive(name != kEmptyJugAnimation);
    PlayJugAnimation(spineAnimation.Get(), name);
    SpawnRewards();
}

void FBWHotStreakProgressView::SpawnRewards() {
    const auto manager = FindHotStreak();
    // The grid's position is its tier index. A missing grid is skipped without shifting the
    // others, and a grid beyond the last tier is initialised with an empty bonus list.
    for (std::size_t i = 0; i < rewardGrids.size(); ++i) {
        engine::GameObject* object = rewardGrids[i].Get();
        auto* grid = object ? object->GetComponent<rewards::SagaRewardGrid>() : nullptr;
        if (!grid) continue;
        // The item area is settled before the grid is cleared and filled: one already set is kept,
        // then a layout on the grid's own object is preferred over the child "ItemArea".
        if (!grid->itemArea) {
            auto* area = object->GetComponent<OmbrelUI::UIGridLayout>();
            grid->itemArea = area ? area : parts::ChildComponent<OmbrelUI::UIGridLayout>(*grid, "ItemArea");
        }
        // A pooled view loads again: last showing's cells go first.
        grid->Clear();
        grid->Initialize(manager ? manager->GetBonusForTier(static_cast<int>(i)) : std::vector<ItemAmount>{}, false);
    }
}

// Scales the current tier's reward items instead of its pivot. The items exist only after
// SpawnRewards has run, which ViewLoad does before the view appears.
Fibers::Coroutine FBWHotStreakProgressView::PlayCurrentTierAnimation() {
    const auto manager = FindHotStreak();
    const int current = manager ? manager->CurrentTierIndex() : -1;
    if (current < 0 || current >= static_cast<int>(rewardGrids.size())) co_return;
    engine::GameObject* grid = rewardGrids[static_cast<std::size_t>(current)].Get();
    if (!grid) co_return;
    std::vector<Fibers::Coroutine> scalings;
    for (rewards::RewardItem* item : grid->GetComponentsInChildren<rewards::RewardItem>(true))
        scalings.push_back(ScaleIn(item->transform(), curve));
    // The scalings are collected first and run side by side, so the items grow together and not
    // one after another.
    auto together = Fibers::FiberHelper::RunParallel(std::move(scalings));
    co_yield std::move(together);
}

// --- on screen

Fibers::Coroutine HotStreakViewsOnScreen::ShowProgressView() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    // The template joins the pool of its class on first use; a second call keeps the pool.
    manager->AddViewFromResources(std::string(FBWHotStreakProgressView::TemplatePath), false);
    auto state = manager->ShowView<FBWHotStreakProgressView>();
    // Without a view state there is nothing to wait for, so the coroutine ends and its caller
    // continues as if the view had closed.
    if (!state) co_return;
    auto wait = state->WaitForClose();
    co_yield std::move(wait);
}

// Registers the derived view alone, as that is the class ShowProgressView asks the view manager to
// show.
void RegisterHotStreakViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<FBWHotStreakProgressView>(registry, std::string(FBWHotStreakProgressView::ClassName),
                                                     "VantrelModules.PuzzleGame.HotStreak.UI.FBWHotStreakProgressView");
    registry.RegisterField(FBWHotStreakProgressView::ClassName, "rewardAngle", &FBWHotStreakProgressView::rewardAngle);
}

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
