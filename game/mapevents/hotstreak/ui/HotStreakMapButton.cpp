/*
 * Fills in the side button's parts on Awake, chooses the tier pivot and jug animation in Setup,
 * and rewrites the time left once a second while the streak runs. Methods that need the manager
 * look it up anew and treat null as no streak. The derived button extends Awake and Setup and
 * calls the base versions as part of its own.
 */
#include "game/mapevents/hotstreak/ui/HotStreakMapButton.h"

#include <algorithm>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/map/features/sidebuttons/TemplateSideMapButton.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/mapevents/hotstreak/ui/HotStreakFinder.h"
#include "game/mapevents/hotstreak/ui/HotStreakJug.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace VantrelModules::PuzzleGame::HotStreak::UI {

namespace parts = widgets::template_parts;

void HotStreakMapButton::Awake() {
    parts::FillIn(timerLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Timer"));
    // Pivots set in the template win. Otherwise the child order matters, because Setup matches
    // pivots to tiers by index.
    if (tierPivots.empty())
        if (engine::GameObject* parent = parts::Child(*this, "TierPivots"))
            for (engine::Transform* child : parent->transform()->children()) tierPivots.emplace_back(child->gameObject());
    clicked_ = Clicked().Subscribe([this] { HotStreakButtonClicked(); });
}

void HotStreakMapButton::Setup() {
    const auto manager = FindHotStreak();
    // Index −1 is raised to 0, so the first pivot also stands for a streak below the first tier.
    // With three pivots and tier index 1, only the second stays active; an index past the list
    // hides them all.
    const int shown = std::max(manager ? manager->CurrentTierIndex() : -1, 0);
    for (std::size_t i = 0; i < tierPivots.size(); ++i)
        if (engine::GameObject* pivot = tierPivots[i].Get()) pivot->SetActive(static_cast<int>(i) == shown);
}

void HotStreakMapButton::UpdateOncePerSecond() {
    if (!VisibilityChecker({})) return;
    if (const auto manager = FindHotStreak()) parts::SetText(timerLabel, manager->GetTimeRemainingForHotStreakAsString());
}

bool HotStreakMapButton::VisibilityChecker(const std::any&) {
    const auto manager = FindHotStreak();
    return manager && manager->IsHotStreakActive();
}

void HotStreakMapButton::HotStreakButtonClicked() {
    const auto manager = FindHotStreak();
    if (!manager || !manager->IsHotStreakActive()) return;
    Fibers::FiberCtrl::Pool().Run(manager->ShowProgressViewAndWait());
}

void FBWHotStreakMapButton::Awake() {
    parts::FillIn(spineAnimation, parts::ChildComponent<effects::SkeletonAnimation>(*this, "Jug"));
    HotStreakMapButton::Awake();
}

void FBWHotStreakMapButton::Setup() {
    HotStreakMapButton::Setup();
    const auto manager = FindHotStreak();
    // The streak is read here and not in the once-a-second update, so the jug keeps its filling
    // until Setup runs again. Without a manager, 0 of 0 gives the empty jug.
    PlayJugAnimation(spineAnimation.Get(), JugAnimationName(manager ? manager->Progress() : 0, manager ? manager->MaxWins() : 0));
}

std::vector<std::shared_ptr<SideMapButtons::ISideMapButtonController>> HotStreakMapButtonProvider::CreateButtonControllers() {
    return SideMapButtons::InstantiateSideMapButton<FBWHotStreakMapButton>(FBWHotStreakMapButton::TemplatePath);
}

void RegisterHotStreakMapButtonComponents(engine::ComponentRegistry& registry) { registry.Describe<FBWHotStreakMapButton>(); }

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
