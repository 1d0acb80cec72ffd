/*
 * Runs the small scene behaviours: a countdown that re-parents and deactivates its object, a
 * template host that starts a random skeleton animation, and a jump to a point inside the current
 * animation. DescribeFields ties field names to members, and the engine's callbacks then act on
 * those values. The countdown lives in secondsLeft, where an empty value means that no wait is
 * running.
 */
#include "game/boot/views/SceneBehaviours.h"

#include "engine/device/Application.h"
#include "engine/math/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/device/Time.h"
#include "engine/storage/AssetJson.h"
#include "engine/scene/Transform.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/effects/SpineExtensions.h"

namespace Fablewick {

void AttachAfterSeconds::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<AttachAfterSeconds>(className, "reattachTime", &AttachAfterSeconds::reattachTime);
    // Only the path is stored here; the object is searched for in Reattach, so it need not exist
    // yet when the fields are read.
    registry.RegisterSetter<AttachAfterSeconds, std::string>(className, "attachableParent",
                                                             [](AttachAfterSeconds& a, const std::string& path) { a.attachableParentPath = path; });
}

void AttachAfterSeconds::OnEnable() { secondsLeft = reattachTime; }

// Drops the wait, so the next enable starts again from the full reattachTime.
void AttachAfterSeconds::OnDisable() { secondsLeft.reset(); }

void AttachAfterSeconds::Update() {
    if (!secondsLeft) return;
    *secondsLeft -= engine::Time::deltaTime();
    // With reattachTime 1 and frames of 0.4 s, 0.6, 0.2 and then -0.2 are left, so the third
    // update re-attaches.
    if (*secondsLeft > 0.0f) return;
    secondsLeft.reset();
    Reattach();
}

void AttachAfterSeconds::Reattach() {
    // A parent set directly wins over the path; when neither gives one, SetParent receives null
    // and the object is still moved and deactivated.
    engine::Transform* parent = attachableParent.Get();
    if (!parent && attachableParentPath)
        if (engine::GameObject* found = engine::GameObject::Find(*attachableParentPath)) parent = found->transform();
    transform()->SetParent(parent, true);
    // Set after SetParent, because a local position counts from the new parent.
    transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    gameObject()->SetActive(false);
}

void SpineInstantiator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    OmbrelUI::Instantiator::DescribeFields(registry, className);
    registry.RegisterField(className, "animationChoices", [](engine::Component& target, const engine::AssetValue& value) {
        auto* host = dynamic_cast<SpineInstantiator*>(&target);
        const auto* names = value.AsArray();
        if (!host || !names) return false;
        // The names gather in a separate list, so one entry that is not a string rejects the value
        // and leaves the current choices untouched.
        std::vector<std::string> choices;
        for (const engine::AssetValue& name : *names) {
            const std::string* text = name.AsString();
            if (!text) return false;
            choices.push_back(*text);
        }
        host->animationChoices = std::move(choices);
        return true;
    });
    registry.RegisterField<SpineInstantiator>(className, "loop", &SpineInstantiator::loop);
}

void SpineInstantiator::CreateInstance() {
    OmbrelUI::Instantiator::CreateInstance();
    if (GetTemplate().empty()) return;
    // Drawing from an empty range would read past the end of the list.
    if (animationChoices.empty()) return;
    // The draw is used directly as an index, so it relies on Range leaving out its upper end:
    // three choices give 0, 1 or 2.
    const std::string& choice = animationChoices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animationChoices.size())))];
    effects::SkeletonAnimation* skeleton = GetInstance<effects::SkeletonAnimation>();
    if (!skeleton) return;
    if (engine::Application::isPlaying())
        effects::SpineExtensions::PlayAnimation(*skeleton, 0, choice, loop, false);
    else
        skeleton->_animationName = choice;
}

void SpineSetTime::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SpineSetTime>(className, "startTime", &SpineSetTime::startTime);
}

void SpineSetTime::OnEnable() {
    if (!engine::Application::isPlaying()) return;
    auto* skeleton = gameObject()->GetComponent<effects::SkeletonAnimation>();
    engine::AnimationState* state = skeleton ? skeleton->AnimationState() : nullptr;
    if (!state) return;
    // An animation end of 2 s with startTime 0.25 puts the entry at 0.5 s; an empty track 0 is
    // left alone.
    if (const std::shared_ptr<engine::TrackEntry> entry = state->GetCurrent(0)) entry->trackTime = entry->AnimationEnd() * startTime;
}

}  // namespace Fablewick
