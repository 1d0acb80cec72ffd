// The hot streak's progress view: the time left, counted down once a second; a bar with one equal
// section per tier, the current section filled in proportion to the wins between the current
// tier's requirement and the next one's; and the current tier brought in when the view appears.
// The game's view adds the filling jug and the tiers' reward grids. Made from
// "HotStreak/HotStreakProgressView"; the model is found through the feature manager on each use.
#pragma once

#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/mapevents/hotstreak/HotStreakProvider.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIFilledSprite;
class UILabel;
}  // namespace OmbrelUI
namespace effects {
class SkeletonAnimation;
}

namespace VantrelModules::PuzzleGame::HotStreak::UI {

// Parts the template leaves unset are its children "Timer", "Description" and "ProgressBar", the
// children of "TierPivots" and of "RewardGrids" in tier order; "CloseButton" sends "Dismiss".
class HotStreakProgressView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "HotStreakProgressView";
    static constexpr float kTierAnimationSeconds = 1.0f;

    HotStreakProgressView();
    ~HotStreakProgressView() override;

    engine::Ref<OmbrelUI::UILabel> timerLabel, description;
    std::vector<engine::Ref<engine::GameObject>> tierPivots;
    std::vector<engine::Ref<engine::GameObject>> rewardGrids;
    // May be absent: the fill is then skipped.
    engine::Ref<OmbrelUI::UIFilledSprite> progressBar;
    engine::AnimationCurve curve;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;
    // 0 without tiers; see the file comment.
    float CalculateProgressAsPercentage() const;
    virtual void SetProgress(float progress);
    // Scales the current tier's pivot in; nothing below the first tier.
    [[nodiscard]] virtual Fibers::Coroutine PlayCurrentTierAnimation();
    void Dismiss() { Close(0); }
    bool TierAnimationRunning() const { return !animationFiber.IsTerminated(); }

protected:
    virtual void FillInParts();

private:
    // The view terminates the fiber that runs it before it goes.
    Fibers::Coroutine UpdateTimer();

    Fibers::Fiber updateFiber{Fibers::FiberBucket::Update};
    Fibers::Fiber animationFiber{Fibers::FiberBucket::Update};
};

// The game's view: the jug ("Jug") filled to the streak, the smoke ("Smoke") shown with it, and
// each tier's bonus in its reward grid, the current tier's cells scaled in together.
class FBWHotStreakProgressView final : public HotStreakProgressView {
public:
    static constexpr std::string_view ClassName = "FBWHotStreakProgressView";
    static constexpr std::string_view TemplatePath = "HotStreak/HotStreakProgressView";

    engine::Ref<effects::SkeletonAnimation> spineAnimation, smokeAnimation;
    float rewardAngle = 0.0f;

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    // Every grid gets the bonus of its tier; a grid past the tiers gets an empty list.
    void SpawnRewards();
    Fibers::Coroutine PlayCurrentTierAnimation() override;

protected:
    void FillInParts() override;
};

// The progress view through the run's view manager, its template pooled on first use.
class HotStreakViewsOnScreen final : public IHotStreakViews {
public:
    // Ends when the view has closed; at once when it cannot be shown.
    Fibers::Coroutine ShowProgressView() override;
};

void RegisterHotStreakViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
