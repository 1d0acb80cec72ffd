// SpinePivotEnabler: shows or hides objects, and plays or stops particle systems, when named
// events of a skeleton's animations fire or when its animations end.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class ParticleSystem;
class TrackEntry;
struct SkeletonEvent;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}

namespace story {

class SpinePivotEnabler : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SpinePivotEnabler";
    // "spine" (a path) and "pivots": [{"pivot", "particleSystem" (paths), "animName",
    // "eventName", "enable", "eventType"}].
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class EventType { SpineEvent = 0, AnimEnded = 1 };
    struct Pivot {
        engine::Ref<engine::GameObject> pivot;
        engine::Ref<engine::ParticleSystem> particleSystem;
        std::string animName;
        std::string eventName;
        bool enable = false;
        EventType eventType = EventType::SpineEvent;
        std::string pivotPath, particleSystemPath;
    };

    std::string spinePath;
    engine::Ref<effects::SkeletonAnimation> spine;
    std::vector<Pivot> pivots;

    // Switches every pivot that matches.
    void TryPivots(const std::string& animName, const std::string& eventName, EventType type);

protected:
    void Update() override;

private:
    void Subscribe(engine::TrackEntry& entry);

    bool isInitialized = false;
    // The entries already listened to, so a new animation on a track is picked up.
    std::vector<std::weak_ptr<engine::TrackEntry>> listened;
    engine::Subscriptions subscriptions;
};

}  // namespace story
