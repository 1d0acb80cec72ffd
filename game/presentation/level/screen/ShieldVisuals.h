// ShieldVisuals: the umbrella that opens over the ball queue while the shield booster is up; minus
// and death pieces then fly to it instead of the queue box, and it folds once they have arrived.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ballqueue {
class CannonBallQueue;
}
namespace OmbrelUI {
class ColorPulsator;
}

namespace levelscreen {

// What the umbrella reaches of the ball-queue view.
// Port: filled by QueueForShield over ballqueue::CannonBallQueue (below); stand-in: tests/game/presentation/level/screen/LevelScreenTests.cpp.
class IShieldQueue {
public:
    virtual ~IShieldQueue() = default;
    // A minus or death piece is flying.
    virtual bool IsAnimatingEffect() const = 0;
    virtual engine::EventView<> MinusPieceMoveFinished() = 0;
    virtual engine::EventView<> DeathPieceMoveFinished() = 0;
    // Where those pieces fly; none sends them to the queue again.
    virtual void SetMinusPieceTarget(engine::Transform* target) = 0;
};

// The queue view behind the port; a gone view reads as idle, with events that never come.
class QueueForShield final : public IShieldQueue {
public:
    explicit QueueForShield(ballqueue::CannonBallQueue& queue);
    bool IsAnimatingEffect() const override;
    engine::EventView<> MinusPieceMoveFinished() override;
    engine::EventView<> DeathPieceMoveFinished() override;
    void SetMinusPieceTarget(engine::Transform* target) override;

private:
    engine::Ref<ballqueue::CannonBallQueue> queue_;
    engine::Event<> never_;
};

// Main thread only. The session and the queue must outlive the umbrella's use of them, which ends
// with Destroy (the view disappears). Its routines run on its own manual fiber, stepped by Update.
// The template's objects are the view's; a gone one reads as unset.
class ShieldVisuals final : public gameview::IShieldVisuals {
public:
    static constexpr float kScaleSeconds = 0.4f;
    static constexpr const char* kAnimation = "animation";
    static constexpr const char* kHit = "hit";

    // Effects go through `spawnEffect` (name, world position, layer); none spawns them from the
    // effect pool, when there is one.
    using EffectSpawner = std::function<void(const std::string&, engine::Vector3, int)>;
    explicit ShieldVisuals(EffectSpawner spawnEffect = {});
    ~ShieldVisuals() override;

    // Template parts.
    engine::AnimationCurve scaleCurve;
    // The umbrella's object, shown while the umbrella is up, and the transform scaled as it opens
    // and folds (the object's own when unset).
    engine::Ref<engine::GameObject> umbrella;
    engine::Ref<engine::Transform> scaler;
    // The umbrella's picture: its colour pulses while the shield blinks, and the folding's smoke
    // rises from it (from skeletonPosition without one).
    engine::Ref<engine::Transform> skeleton;
    engine::Ref<OmbrelUI::ColorPulsator> blinker;
    // Where minus and death pieces fly while the shield is up; the umbrella makes one when unset.
    engine::Ref<engine::Transform> pieceTarget;
    engine::Vector3 skeletonPosition;
    int layer = 0;

    // The umbrella's object ("Scaler", "Scaler/Picture" with an optional ColorPulsator and
    // "PieceTarget" below it) sets the parts above; none clears them.
    void UseTemplate(engine::Transform* umbrellaObject) override;

    // Before Initialize: the queue view of the level; none leaves the pieces flying to the queue.
    void SetQueue(std::shared_ptr<IShieldQueue> queue) { queue_ = std::move(queue); }
    void UseQueueView(ballqueue::CannonBallQueue* queue) override;

    // gameview::IShieldVisuals
    void Initialize(board::LevelSession& session) override;
    void Update(float deltaTime) override;
    void Release() override { Destroy(); }
    void Destroy();

    void StartSpineBlink() { SetBlinking(true); }
    void StopAnySpineBlink() { SetBlinking(false); }
    [[nodiscard]] Fibers::Coroutine AnimateUmbrellaAppear();
    [[nodiscard]] Fibers::Coroutine AnimateUmbrellaDisappear();

    bool Shown() const { return shown_; }
    float Scale() const { return scale_; }
    bool Blinking() const { return blinking_; }
    // The skeleton's animations in the order they played.
    const std::vector<std::string>& Animations() const { return animations_; }
    bool TargetsQueue() const { return queueSubscriptions_.size() > 0; }

private:
    void HandleShieldActivated();
    void HandleShieldDeactivated();
    void Spawn(const std::string& name, engine::Vector3 at);
    engine::Transform* Target();
    void SetBlinking(bool blinking);
    void SetShown(bool shown);
    void SetScale(float scale);
    Fibers::Coroutine ScaleTo(float from, float to);

    EffectSpawner spawnEffect_;
    std::shared_ptr<IShieldQueue> queue_;
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
    board::LevelSession* levelSession = nullptr;
    bool shown_ = false;
    float scale_ = 0.0f;
    bool blinking_ = false;
    std::vector<std::string> animations_;
    engine::Ref<engine::GameObject> ownTarget_;
    engine::Subscription activation_, deactivation_;
    engine::Subscriptions sessionSubscriptions_;
    std::vector<engine::Subscription> queueSubscriptions_;
};

}  // namespace levelscreen
