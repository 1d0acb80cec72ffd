// The boss level's figures and introduction pieces: the boss's figure, the stolen kittens, their
// slots, and the camera and cannon moves of the introduction.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/powers/boss/BossPresentation.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace effects {
class SkeletonAnimation;
}

namespace board {
class BossCharacterController;
class IBossStages;
}  // namespace board

namespace bosspresentation {

// Sounds go through the level screen; none in tests that do not listen.
using SoundPlayer = std::function<void(const std::string&)>;

// The boss's figure. Its scene points and particle systems are set by whoever builds it; those
// left unset are found by name below the figure as it wakes: the skeleton anywhere below, the
// points "SuckPoint", "SpawnBubblesPoint" and "KittenSpawnPoint", the damage effects as the
// particle systems below "StageParticles" in order, "SpawnBubblesParticles" and "OpenDoorParticles".
class BossVisuals : public engine::Behaviour, public powers::IBossVisuals {
public:
    static constexpr std::string_view ClassName = "BossVisuals";
    effects::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Transform* suckPoint = nullptr;
    engine::Transform* spawnBubblesPoint = nullptr;
    engine::Transform* kittenSpawnPoint = nullptr;
    std::vector<engine::ParticleSystem*> stageParticles;
    engine::ParticleSystem* spawnBubblesParticles = nullptr;
    engine::ParticleSystem* openDoorParticles = nullptr;
    SoundPlayer sound;

    void SetDestructionLevel(int destructionLevel) override;
    void EnableBubbleParticles(bool enable) override;
    void EnableMovementAnimation(bool enable) override { enableMovementAnimation_ = enable; }
    bool MovementAnimationEnabled() const { return enableMovementAnimation_; }
    // Plays the animation once and ends endEarlyTime before its end; the walk takes over after.
    Fibers::Coroutine PlayAnimation(std::string animationName, float endEarlyTime);
    Fibers::Coroutine PlayHitAnimation() override;
    Fibers::Coroutine PlayDieAnimation() override;
    Fibers::Coroutine PlayBubblesAnimation() override;
    Fibers::Coroutine GetIntroSuckUpKittensAnimation();
    void PlayOpenDoorParticles() override;
    void MoveTo(engine::Vector3 boardLocal) override;
    engine::Vector3 SuckPos() const;
    engine::Vector3 KittenSpawnPos() const override;
    engine::Vector3 SpawnBubblesPos() const override;
    // True while a one-shot animation holds the figure.
    bool IsPlayingOneShot() const { return !animFiber_.IsTerminated(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Play(std::string_view name, bool loop);
    engine::Vector2 WorldPos() const;

    Fibers::Fiber animFiber_{Fibers::FiberBucket::Update};
    engine::Vector2 lastFramePos_;
    bool enableMovementAnimation_ = false;
};

// One stolen kitten. Left unset, its skeleton is found below it, "Shadow" is its shadow and
// "Spine" the pivot that carries the figure.
class BossLevelIntroKitten : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BossLevelIntroKitten";
    static constexpr std::string_view HAPPY_IDLE = "KittenBoss_happyIdle";
    static constexpr std::string_view SAD_IDLE = "KittenBoss_SadIdle";
    static constexpr std::string_view SURPRISED = "KittenBoss_Surprised";

    effects::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::GameObject* shadowPivot = nullptr;
    engine::Transform* spinePivot = nullptr;

    void PlayHappyAnimation();
    Fibers::Coroutine PlayIntroAnimation();
    void StartSuckUp();
    void SetAlpha(float alpha);
    void SetSpineRotation(engine::Vector3 euler);

protected:
    void Awake() override;
};

// The kitten slots of the level screen and the introduction's three points. Left unset, the
// slots are the children of "Kittens" in order and the points "IntroStartPoint",
// "IntroSuckKittensPoint" and "IntroCompletePoint".
class BossLevelAreas : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BossLevelAreas";
    // One object per slot, in slot order, each carrying a kitten (made inactive).
    std::vector<engine::GameObject*> kittenInstantiators;
    engine::Transform* introStartPoint = nullptr;
    engine::Transform* introSuckKittensPoint = nullptr;
    engine::Transform* introCompletePoint = nullptr;

    void EnableKittens(int count);
    // None for a slot that does not exist.
    BossLevelIntroKitten* GetKitten(int idx) const;
    engine::Vector3 IntroStartPos() const;
    engine::Vector3 IntroSuckKittensPos() const;
    engine::Vector3 IntroCompletePos() const;
    // Every slot inactive again, a slot whose kitten the last level used with a fresh one: a
    // view shown again for the next boss level starts with happy kittens.
    void ResetKittens();

protected:
    void Awake() override;
};

// The kittens' part of the introduction: happy from the start, surprised, then sucked into the boss.
class BossKittenController {
public:
    BossKittenController(BossVisuals& visuals, const board::IBossStages& gameBoard, BossLevelAreas& areas,
                         SoundPlayer sound = {});
    int KittenCount() const;
    // When kitten i of the current count starts its surprise and its suck-up.
    float StartDelay(int i) const;
    Fibers::Coroutine GetKittensSurprisedAnimation();
    Fibers::Coroutine SurprisedKitten(BossLevelIntroKitten* kitten, float delay);
    Fibers::Coroutine GetSuckUpKittensAnimation();
    Fibers::Coroutine SuckUpKitten(BossLevelIntroKitten* kitten, float delay);

private:
    void Sound(const std::string& name) const {
        if (sound_) sound_(name);
    }
    BossVisuals& visuals_;
    const board::IBossStages& board_;
    BossLevelAreas& areas_;
    SoundPlayer sound_;
};

// Zooms in on the ship's railing at the start; the introduction zooms back out.
class BossCameraController {
public:
    static constexpr float kIntroZoomDuration = 2.5f;
    BossCameraController(engine::Camera& viewCamera, engine::Vector3 railingTop);
    Fibers::Coroutine GetIntroZoomAndMovementAnimation();
    // The camera back where it was before, as the level goes before its introduction ended.
    void Restore();

private:
    engine::Camera& camera_;
    engine::Vector3 originalCamPos_;
    float originalCamSize_;
};

// Keeps the cannon and its ball queue out of view until the introduction brings them up. Either
// may be absent (a level screen without a cannon cat); both outlive the controller.
class BossCannonController {
public:
    static constexpr float kIntroMoveDuration = 1.5f;
    static constexpr float kHiddenOffset = 100.0f;
    BossCannonController(engine::Transform* cannonOperator, engine::Transform* cannonBallQueue);
    Fibers::Coroutine GetIntroZoomAndMovementAnimation();
    // Both back where they were before, as the level goes before its introduction ended.
    void Restore();

private:
    engine::Transform* cannonOperator_;
    engine::Transform* cannonBallQueue_;
    engine::Vector3 originalCannonOperatorPos_;
    engine::Vector3 originalCannonBallQueuePos_;
};


}  // namespace bosspresentation
