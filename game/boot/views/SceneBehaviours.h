// Small behaviours placed on objects of the scenes and templates: the level dot marker, the
// delayed re-attach, the random skeleton pick of a skeleton template host, and the skeleton start
// time.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace Fablewick {

// Marks a dot object of the map; it does nothing itself.
class LevelDotNode : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LevelDotNode";
};

// Each time it is enabled, a coroutine of its own waits reattachTime seconds of game time, then
// moves the object under attachableParent at local (0, 0, 1) and deactivates it. Deactivating the
// object first cancels the wait, as it ends every coroutine of the object.
class AttachAfterSeconds : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AttachAfterSeconds";
    // "reattachTime", and "attachableParent" as a scene path ("a/b/c"), looked up when the wait ends.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float reattachTime = 0.0f;
    engine::Ref<engine::Transform> attachableParent;
    std::optional<std::string> attachableParentPath;

protected:
    void OnEnable() override;

private:
    engine::Coroutine WaitThenReattach();
    void Reattach();
};

// A host of a skeleton template that starts one of its animation choices, picked at random from
// the engine's random source. With no choices it plays nothing.
class SpineInstantiator : public OmbrelUI::Instantiator {
public:
    static constexpr std::string_view ClassName = "SpineInstantiator";
    // The host's fields, "animationChoices" (a list of names) and "loop".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::vector<std::string> animationChoices;
    bool loop = false;

    void CreateInstance() override;
};

// Each time the object is enabled in the running game, track 0's current entry starts at
// startTime of its animation (0.5: the middle).
class SpineSetTime : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SpineSetTime";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float startTime = 0.0f;

protected:
    void OnEnable() override;
};

}  // namespace Fablewick
