// KittenArea and WalkingKitten: the strip of ground on the victory screen where saved kittens stand,
// cheer, wait a few seconds and hop to another random spot; each kitten's depth follows its height
// on the strip so that they overlap in a steady order.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class GameObject;
class Transform;
}  // namespace engine
namespace effects {
class SkeletonAnimation;
}

namespace leveldialogs {

class WalkingKitten : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "WalkingKitten";
    static void Describe(engine::ComponentRegistry& registry);

    // Template parts; each may be absent. The feet hop and squash; the kitten's own transform moves.
    engine::Ref<engine::Transform> feetPivot;
    engine::Ref<effects::SkeletonAnimation> skeleton;
    std::string prefix = "Kitten";
    std::string happy = "_Happy";
    std::string idle = "_Idle";
    // Which of the three looks (1 to 3) the animations use.
    int kittenIndex = 1;
    // The hop's height and step length; none takes the level visuals'.
    std::optional<float> walkHeight, walkStepLength;

    // Picks the look from the cosmetic stream and starts the behaviour; `targetFunction` gives new
    // random positions and must stay callable while the kitten lives (the area owns both).
    void Initialize(std::function<engine::Vector3()> targetFunction);
    // Steps the behaviour once (the area steps the fiber directly).
    void Step() { animFiber.Step(); }
    Fibers::Fiber& AnimFiber() { return animFiber; }
    // The last animation played on track 0, as "Kitten2_Idle".
    const std::string& Animation() const { return animation_; }
    bool Walking() const { return walking_; }

private:
    [[nodiscard]] Fibers::Coroutine Behave();
    [[nodiscard]] Fibers::Coroutine AnimateWalk(engine::Vector3 localFrom, engine::Vector3 localTo);
    void PlayAnimation(const std::string& suffix);

    Fibers::Fiber animFiber{Fibers::FiberBucket::Manual};
    std::function<engine::Vector3()> targetFunction;
    std::string animation_;
    bool walking_ = false;
};

class KittenArea : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "KittenArea";
    static void Describe(engine::ComponentRegistry& registry);

    // Corners A, B, C, D of the walking quad by their local positions; A-B and D-C are opposite edges.
    std::array<engine::Ref<engine::Transform>, 4> walkingAreaQuadVertices;
    // The kitten template, a child of the area carrying a WalkingKitten.
    engine::Ref<engine::GameObject> walkingKittenTemplate;
    // Depth of the kitten lowest on the strip (x) and what the highest tends to (y).
    engine::Vector2 zSortSpan{0.0f, 0.0f};

    // Makes `numberOfKittens` kittens (none for 0 or less) and deactivates the template. A pooled
    // view's next result calls it again: the kittens of the last result go first, so each result
    // starts with its own kittens only.
    void Initialize(int numberOfKittens);
    // Removes every kitten made here.
    void Clear();
    engine::Vector3 GetRandomWalkingPosition();
    // In the order of the last depth sort.
    const std::vector<engine::Ref<WalkingKitten>>& Kittens() const { return kittens; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::GameObject* MakeKitten();
    std::vector<engine::Ref<WalkingKitten>> kittens;
};

}  // namespace leveldialogs
