// The game's extensions of the season's views: chests posed and opened through their skeleton,
// the info screens' parts scaled in one after another, and the purchase reward's lives texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "game/seasonpass/views/widgets/SeasonPassWidgets.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class UILabel;
}

namespace Fablewick::SeasonPass {

namespace SP = VantrelModules::SeasonPass;

// A chest stands still on the first frame of its pose until it is opened.
class SeasonPassChestViewExtension final : public engine::Behaviour, public SP::SeasonPassChestView::IExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassChestViewExtension";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    void PlayReadyAnimation(effects::SkeletonAnimation& skeletonAnimation, bool loop) override;
    void PlayStillClosedAnimation(effects::SkeletonAnimation& skeletonAnimation, bool loop) override;
    // Nothing for a chest whose object is not active in the scene.
    void OpenChest(effects::SkeletonAnimation& skeletonAnimation) override;
    void PlayAnimation(effects::SkeletonAnimation& skeletonAnimation, const std::string& animationName, bool loop);

    std::string closedIdleAnimation = "Still_Closed";
    std::string readyAnimation = "Ready";
    std::string openAnimation = "animation";

private:
    void Pose(effects::SkeletonAnimation& skeletonAnimation, const std::string& animationName);
};

// Hides the listed parts and scales them back in, one after the other, each over the curve's length.
class SeasonPassTutorialAnimation final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassTutorialAnimation";
    // "scaleInCurve" as [time, value] pairs; "stepsToAnimate" as paths under this object.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    struct TutorialAnimationStep {
        engine::Ref<engine::Transform> pivot;
        engine::Vector3 pivotOriginalScale;
        // Run after the part has scaled in; the game sets none.
        std::function<Fibers::Coroutine()> animation;
    };

    void Initialize();
    void Run();
    void Terminate() { fiber.Terminate(); }
    const TutorialAnimationStep* GetTutorialAnimationStepForTransform(const engine::Transform* part) const;
    engine::Vector3 GetOriginalScaleForTransform(const engine::Transform* part) const;

    engine::AnimationCurve scaleInCurve;
    float scaleDuration = 0.5f;
    std::vector<engine::Ref<engine::Transform>> stepsToAnimate;
    std::vector<std::string> stepPaths;

protected:
    void OnDestroy() override { fiber.Terminate(); }

private:
    void SetupTutorialStepForTransform(engine::Transform* part);
    static Fibers::Coroutine AnimateTutorial(engine::Ref<SeasonPassTutorialAnimation> self);
    Fibers::Coroutine ScaleInTransform(engine::Transform* part);
    std::vector<TutorialAnimationStep> tutorialAnimationSteps;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

// The animation is the component of that class on the same object.
class SeasonPassInfoViewExtension final : public engine::Behaviour, public SP::SeasonPassInfoView::IExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassInfoViewExtension";
    void Show() override;
    void Close() override;
    engine::Ref<SeasonPassTutorialAnimation> tutorialAnimation;

protected:
    void Awake() override;
};

class SeasonPassPointsInfoViewExtension final : public engine::Behaviour, public SP::SeasonPassPointsInfoView::IExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassPointsInfoViewExtension";
    void Show() override;
    void Close() override;
    engine::Ref<SeasonPassTutorialAnimation> tutorialAnimation;

protected:
    void Awake() override;
};

class SeasonPassPurchaseRewardViewExtension final : public engine::Behaviour, public SP::SeasonPassPurchaseRewardView::IExtension {
public:
    static constexpr std::string_view ClassName = "Fablewick.SeasonPassPurchaseRewardViewExtension";
    static constexpr const char* kDescription = "You will have a maximum of {0} lives until the end of Pindle Pass!";
    // "description", "newNumberOfLivesLabels" and "particleEffects" as paths under this object.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    void Initialize(const std::string& seasonName, const std::string& playerName, int currentNumberOfLives, int newNumberOfLives,
                    bool activateEffects) override;

    engine::Ref<OmbrelUI::UILabel> description;
    std::vector<engine::Ref<OmbrelUI::UILabel>> newNumberOfLivesLabels;
    engine::Ref<engine::GameObject> particleEffects;
    std::string descriptionPath = "Description";
    std::vector<std::string> livesLabelPaths;
    std::string particleEffectsPath;

protected:
    void Awake() override;
};

void RegisterSeasonPassViewExtensionComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::SeasonPass
