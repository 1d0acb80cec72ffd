// SavedKittens: the walking area at the bottom of the level screen. Each kitten freed from a goal
// piece (or by a hit on the boss) floats down by parachute, lands where its shadow waited, cheers,
// and then wanders about until the level ends. The game view waits for every kitten to land
// before it shows the result.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "game/presentation/level/hud/HudRules.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}
namespace board {
class FWPiece;
struct HitMark;
}  // namespace board

namespace hud {

class SavedKittens;

// One kitten. Its looks are recorded as the skeletons would play them, so that the walking area's
// picture and its tests read the same state.
class SavedKitten {
public:
    static constexpr float foldOutDuration = kFoldOutDuration;
    static constexpr const char* parachuteAnim = "Dropdown";
    // The cheer's length before the idle loop takes over (the skeleton's animation).
    static constexpr float kCheerSeconds = 1.0f;

    SavedKitten(SavedKittens& owner, engine::Vector3 worldPosition);
    ~SavedKitten();

    bool IsLanded() const { return landed_; }
    int KittenIndex() const { return kittenIndex; }
    engine::Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalZ(float z) { localPosition_.z = z; }
    engine::Vector3 ShadowWorldPosition() const { return shadowWorldPosition_; }
    engine::Vector3 WalkingScale() const { return walkingScale_; }
    bool WalkingShown() const { return walkingShown_; }
    bool ParachuteShown() const { return parachuteShown_; }
    bool ShadowShown() const { return shadowShown_; }
    // The walking skeleton's animation, as "Kitten2_Happy".
    const std::string& Animation() const { return animation_; }
    // The parachute's steps so far: "Dropdown", "Loop", "Land".
    const std::vector<std::string>& ParachuteSteps() const { return parachuteSteps_; }
    // Seconds from the spawn to the landing (set once landed).
    float SecondsToLand() const { return landedAt_; }

    void Step(float deltaTime);

    std::string prefix = "Kitten";
    std::string happy = "_Happy";
    std::string idle = "_Idle";
    std::string surprised = "_Surprised";
    float fallingDuration = kDefaultFallingDuration;

private:
    void SetAnim(const std::string& postFix);
    [[nodiscard]] Fibers::Coroutine Logic(engine::Vector3 fromWP);
    // Starts a pause of `seconds`, counted by Step; whether there is one to wait out.
    bool BeginWait(float seconds);
    [[nodiscard]] Fibers::Coroutine AnimateWalk(engine::Vector3 localFrom, engine::Vector3 localTo);

    SavedKittens& owner;
    Fibers::Fiber logicFiber{Fibers::FiberBucket::Manual};
    int kittenIndex = 1;
    engine::Vector3 localPosition_;
    engine::Vector3 shadowWorldPosition_;
    engine::Vector3 walkingScale_{1, 1, 1};
    bool walkingShown_ = false, parachuteShown_ = true, shadowShown_ = false;
    bool landed_ = false;
    bool shouldPlayIdle = false;
    float cheerLeft_ = -1.0f;
    bool waiting_ = false;
    float waitElapsed_ = 0.0f, waitSeconds_ = 0.0f;
    float deltaTime_ = 0.0f;
    float age_ = 0.0f;
    float landedAt_ = 0.0f;
    std::string animation_;
    std::vector<std::string> parachuteSteps_;
};

struct SavedKittensSettings {
    // The walking area's corners in the area's local space.
    std::array<engine::Vector3, 4> walkingAreaQuadVertices{{{-300, -50, 0}, {300, -50, 0}, {300, 50, 0}, {-300, 50, 0}}};
    // Local depth of the back-most kitten (x) and what the front-most approach (y).
    engine::Vector2 zSortSpan{-10, 0};
    float fallingDuration = kDefaultFallingDuration;
    // Curve of the fall; linear from (0,0) to (1,1) when empty.
    engine::AnimationCurve fallingCurve;
    // The walk's step length and hop height; none takes the level visuals'.
    std::optional<float> walkStepLength, walkHeight;
    // The area's origin in world space: local = world - origin.
    engine::Vector3 worldOrigin;
};

// Main thread only. The session and its turn logic must outlive the area's level, which ends
// with Disable (or Release, or the next Initialize).
class SavedKittens final : public gameview::ISavedKittens {
public:
    // `cosmetic` serves the looks and waits; none takes the level effects' cosmetic stream.
    explicit SavedKittens(SavedKittensSettings settings = {}, std::shared_ptr<VantrelModules::Random::IRandom> cosmetic = nullptr);
    ~SavedKittens() override;

    void Initialize(board::LevelSession& session) override;
    void Disable() override;
    Fibers::Coroutine WaitForAllLanded() override;
    void Update(float deltaTime) override;
    void BossHit(engine::Vector3 worldPosition) override { Spawn(worldPosition); }
    void Release() override;
    engine::Subscription SubscribeKittenSpawned(std::function<void(float& fallingDuration)> handler) override;
    void MoveArea(engine::Vector3 offset, engine::Vector3 scale) override;

    void HandlePieceCleared(board::FWPiece* piece, int points, const board::HitMark& hit);
    SavedKitten& Spawn(engine::Vector3 worldPosition);
    bool AllLanded() const;
    engine::Vector3 GetRandomWalkingPosition();
    // The area's local space: its origin and its scale (1 on every axis until the area is moved).
    engine::Vector3 ToLocal(engine::Vector3 world) const;
    engine::Vector3 ToWorld(engine::Vector3 local) const;
    engine::Vector3 AreaScale() const { return areaScale_; }

    const std::vector<std::unique_ptr<SavedKitten>>& Kittens() const { return kittens; }
    engine::EventView<SavedKitten&> KittenSpawned() { return kittenSpawned_; }
    const SavedKittensSettings& Settings() const { return settings_; }
    VantrelModules::Random::IRandom& Cosmetic() const;

private:
    SavedKittensSettings settings_;
    std::shared_ptr<VantrelModules::Random::IRandom> cosmetic_;
    std::vector<std::unique_ptr<SavedKitten>> kittens;
    engine::Event<SavedKitten&> kittenSpawned_;
    // Where one level moved the area; the next level's area stands where the settings put it.
    engine::Vector3 areaOffset_;
    engine::Vector3 areaScale_{1.0f, 1.0f, 1.0f};
    engine::Subscriptions levelSubscriptions_;
};

}  // namespace hud
