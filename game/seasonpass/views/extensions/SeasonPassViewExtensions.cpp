/*
 * Drives the skeletons, scales and labels behind several season pass views. Chests are frozen on a
 * pose until opening sets their time running again. The info screens share one tutorial animation
 * component: showing a screen first records and hides its parts, then starts a fiber that scales
 * them back one at a time, and closing it ends that fiber. The purchase view resolves its template
 * paths in Awake and writes the new lives count into its labels when initialized. Templates feed
 * these components through named fields and setters.
 */
#include "game/seasonpass/views/extensions/SeasonPassViewExtensions.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "services/localisation/L.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace Fablewick::SeasonPass {

namespace parts = widgets::template_parts;

namespace {

// Collects the string items of an asset array in order. Items of another type are skipped, and a
// value that is no array gives an empty list, so a setter using this clears what was there before.
std::vector<std::string> Paths(const engine::AssetValue& value) {
    std::vector<std::string> paths;
    if (const auto* array = value.AsArray())
        for (const engine::AssetValue& item : *array)
            if (const std::string* path = item.AsString()) paths.push_back(*path);
    return paths;
}

}  // namespace

// ---- Chest ----

void SeasonPassChestViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "closedIdleAnimation", &SeasonPassChestViewExtension::closedIdleAnimation);
    registry.RegisterField(className, "readyAnimation", &SeasonPassChestViewExtension::readyAnimation);
    registry.RegisterField(className, "openAnimation", &SeasonPassChestViewExtension::openAnimation);
}

// With the time scale at 0 the skeleton doesn't advance, so jumping to time 0 of the animation
// leaves it standing on that first frame. The loop flags of both callers are dropped because a
// still pose has nothing to repeat.
void SeasonPassChestViewExtension::Pose(effects::SkeletonAnimation& skeletonAnimation, const std::string& animationName) {
    skeletonAnimation.timeScale = 0.0f;
    effects::SpineExtensions::SetToAnimationTimeInstantly(skeletonAnimation, 0, animationName, 0.0f);
}

void SeasonPassChestViewExtension::PlayReadyAnimation(effects::SkeletonAnimation& skeletonAnimation, bool) { Pose(skeletonAnimation, readyAnimation); }

void SeasonPassChestViewExtension::PlayStillClosedAnimation(effects::SkeletonAnimation& skeletonAnimation, bool) {
    Pose(skeletonAnimation, closedIdleAnimation);
}

void SeasonPassChestViewExtension::OpenChest(effects::SkeletonAnimation& skeletonAnimation) {
    engine::GameObject* object = skeletonAnimation.gameObject();
    if (!object || !object->activeInHierarchy()) return;
    // Pose left the time scale at 0; without setting it back to 1 the opening animation would not
    // move.
    skeletonAnimation.timeScale = 1.0f;
    effects::SpineExtensions::PlayAnimation(skeletonAnimation, 0, openAnimation, false, false);
}

// Unlike OpenChest, this neither checks that the object is active nor sets the time scale itself,
// so after a pose the caller has to mind the time scale.
void SeasonPassChestViewExtension::PlayAnimation(effects::SkeletonAnimation& skeletonAnimation, const std::string& animationName, bool loop) {
    effects::SpineExtensions::PlayAnimation(skeletonAnimation, 0, animationName, loop, false);
}

// ---- Tutorial animation ----

void SeasonPassTutorialAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "scaleDuration", &SeasonPassTutorialAnimation::scaleDuration);
    registry.RegisterSetter<SeasonPassTutorialAnimation, engine::AssetValue>(
        className, "scaleInCurve", [](SeasonPassTutorialAnimation& animation, const engine::AssetValue& value) {
            // Only entries made of exactly two numbers become keys: [[0, 0], [0.5, 1], [1]] yields
            // two keys and drops the third entry. The result replaces the whole curve, so a value
            // that is no array leaves it without keys.
            std::vector<engine::Keyframe> keys;
            if (const auto* array = value.AsArray())
                for (const engine::AssetValue& key : *array)
                    if (const auto* pair = key.AsArray(); pair && pair->size() == 2 && (*pair)[0].AsNumber() && (*pair)[1].AsNumber())
                        keys.emplace_back(static_cast<float>(*(*pair)[0].AsNumber()), static_cast<float>(*(*pair)[1].AsNumber()));
            animation.scaleInCurve = engine::AnimationCurve(std::move(keys));
        });
    registry.RegisterSetter<SeasonPassTutorialAnimation, engine::AssetValue>(
        className, "stepsToAnimate", [](SeasonPassTutorialAnimation& animation, const engine::AssetValue& value) { animation.stepPaths = Paths(value); });
}

void SeasonPassTutorialAnimation::Initialize() {
    // Template paths resolve once; a path that names nothing is left out.
    if (stepsToAnimate.empty())
        for (const std::string& path : stepPaths)
            if (engine::Transform* found = transform()->Find(path)) stepsToAnimate.emplace_back(found);
    // Every part is hidden here, before the first one grows, so parts later in the order stay out
    // of sight until their turn. References whose part is gone are passed over.
    for (const engine::Ref<engine::Transform>& part : stepsToAnimate)
        if (engine::Transform* t = part.Get()) SetupTutorialStepForTransform(t);
}

// The scale must be recorded before it is zeroed, or the part would have nothing to grow back to.
// A part at (0.8, 0.8, 1) is stored with that scale, set to 0, and later scaled from 0 to (0.8,
// 0.8, 1). The step's own follow-up animation starts empty.
void SeasonPassTutorialAnimation::SetupTutorialStepForTransform(engine::Transform* part) {
    tutorialAnimationSteps.push_back({engine::Ref<engine::Transform>(part), part->localScale(), {}});
    part->SetLocalScale(engine::Vector3{0.0f, 0.0f, 0.0f});
}

// The coroutine receives a Ref instead of a bare pointer, so it can notice between steps that the
// component has gone.
void SeasonPassTutorialAnimation::Run() { fiber.Start(AnimateTutorial(engine::Ref<SeasonPassTutorialAnimation>(this))); }

// Searches in recording order and returns the first match, or null for a part that was never set
// up. The pointer leads into the step vector, so don't keep it across another Initialize, which
// may reallocate that vector.
const SeasonPassTutorialAnimation::TutorialAnimationStep* SeasonPassTutorialAnimation::GetTutorialAnimationStepForTransform(
    const engine::Transform* part) const {
    for (const TutorialAnimationStep& step : tutorialAnimationSteps)
        if (step.pivot.Get() == part) return &step;
    return nullptr;
}

// A part without a recorded step falls back to scale 1 on each axis.
engine::Vector3 SeasonPassTutorialAnimation::GetOriginalScaleForTransform(const engine::Transform* part) const {
    const TutorialAnimationStep* step = GetTutorialAnimationStepForTransform(part);
    return step ? step->pivotOriginalScale : engine::Vector3{1.0f, 1.0f, 1.0f};
}

Fibers::Coroutine SeasonPassTutorialAnimation::ScaleInTransform(engine::Transform* part) {
    return Fibers::FiberAnimation::ScaleTransform(engine::Ref<engine::Transform>(part), engine::Vector3{0.0f, 0.0f, 0.0f},
                                                  GetOriginalScaleForTransform(part), scaleInCurve, 0.0f);
}

Fibers::Coroutine SeasonPassTutorialAnimation::AnimateTutorial(engine::Ref<SeasonPassTutorialAnimation> self) {
    // Steps are copied: the list belongs to a component that may go while this runs.
    const std::vector<TutorialAnimationStep> steps = self ? self->tutorialAnimationSteps : std::vector<TutorialAnimationStep>{};
    for (const TutorialAnimationStep& step : steps) {
        // Both references are looked up anew for each step, since either object may be destroyed
        // while the previous yield was running. A lost component ends the sequence; a lost part
        // only skips its own step.
        SeasonPassTutorialAnimation* animation = self.Get();
        engine::Transform* part = step.pivot.Get();
        if (!animation) co_return;
        if (!part) continue;
        co_yield animation->ScaleInTransform(part);
        // The follow-up is reached only after the scale-in yielded above has finished, and the
        // next part waits for it in turn.
        if (step.animation) co_yield step.animation();
    }
}

// ---- Info screens ----

void SeasonPassInfoViewExtension::Awake() { parts::FillIn(tutorialAnimation, gameObject()->GetComponent<SeasonPassTutorialAnimation>()); }

// Initialize has to come before Run: the coroutine works on a copy of the step list, so steps
// recorded after that copy would not be animated. Without an animation component, Show and Close
// do nothing.
void SeasonPassInfoViewExtension::Show() {
    if (SeasonPassTutorialAnimation* animation = tutorialAnimation.Get()) {
        animation->Initialize();
        animation->Run();
    }
}

void SeasonPassInfoViewExtension::Close() {
    if (SeasonPassTutorialAnimation* animation = tutorialAnimation.Get()) animation->Terminate();
}

void SeasonPassPointsInfoViewExtension::Awake() { parts::FillIn(tutorialAnimation, gameObject()->GetComponent<SeasonPassTutorialAnimation>()); }

void SeasonPassPointsInfoViewExtension::Show() {
    if (SeasonPassTutorialAnimation* animation = tutorialAnimation.Get()) {
        animation->Initialize();
        animation->Run();
    }
}

void SeasonPassPointsInfoViewExtension::Close() {
    if (SeasonPassTutorialAnimation* animation = tutorialAnimation.Get()) animation->Terminate();
}

// ---- Purchase reward ----

void SeasonPassPurchaseRewardViewExtension::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // The template key and the member differ: "description" sets the path string, which Awake
    // turns into the label reference. The same goes for the other two keys.
    registry.RegisterField(className, "description", &SeasonPassPurchaseRewardViewExtension::descriptionPath);
    registry.RegisterField(className, "particleEffects", &SeasonPassPurchaseRewardViewExtension::particleEffectsPath);
    registry.RegisterSetter<SeasonPassPurchaseRewardViewExtension, engine::AssetValue>(
        className, "newNumberOfLivesLabels",
        [](SeasonPassPurchaseRewardViewExtension& extension, const engine::AssetValue& value) { extension.livesLabelPaths = Paths(value); });
}

// Label paths are resolved only while the label list is empty, and paths without a matching label
// are left out. An empty effects path means there is no effects object to look for.
void SeasonPassPurchaseRewardViewExtension::Awake() {
    parts::FillIn(description, parts::ChildComponent<OmbrelUI::UILabel>(*this, descriptionPath));
    if (newNumberOfLivesLabels.empty())
        for (const std::string& path : livesLabelPaths)
            if (OmbrelUI::UILabel* label = parts::ChildComponent<OmbrelUI::UILabel>(*this, path)) newNumberOfLivesLabels.emplace_back(label);
    if (!particleEffectsPath.empty()) parts::FillIn(particleEffects, parts::Child(*this, particleEffectsPath));
}

// Only the new lives count and the effects flag are used; the names and the current count are
// ignored.
void SeasonPassPurchaseRewardViewExtension::Initialize(const std::string&, const std::string&, int, int newNumberOfLives, bool activateEffects) {
    const std::string lives = std::to_string(newNumberOfLives);
    if (OmbrelUI::UILabel* label = description.Get()) {
        std::string text = VantrelModules::Localization::L::Get(kDescription);
        // Replaces the first "{0}", three characters long: with 8 lives the English text begins
        // "You will have a maximum of 8 lives". A translation without the placeholder is shown
        // unchanged instead of failing.
        if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, lives);
        label->SetText(text);
    }
    for (const engine::Ref<OmbrelUI::UILabel>& label : newNumberOfLivesLabels)
        if (label) label->SetText(lives);
    // Passing false also switches off effects that the template left active.
    if (engine::GameObject* effects = particleEffects.Get()) effects->SetActive(activateEffects);
}

// The two info view extensions declare no template fields of their own; they pick up their
// animation component in Awake.
void RegisterSeasonPassViewExtensionComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SeasonPassChestViewExtension>();
    registry.Describe<SeasonPassTutorialAnimation>();
    registry.Describe<SeasonPassInfoViewExtension>();
    registry.Describe<SeasonPassPointsInfoViewExtension>();
    registry.Describe<SeasonPassPurchaseRewardViewExtension>();
}

}  // namespace Fablewick::SeasonPass
