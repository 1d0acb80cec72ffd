// SpawnedEffect: the base of every pooled visual effect, with its routine's start, end and wait.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"

#include <any>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace effects {

// What a spawner hands to an effect's routine; each effect class documents what it reads.
using EffectParameters = std::vector<std::any>;

// Lifetime: a behaviour on the root of an effect instance, owned by its scene object. Its routine
// runs on `logic`, a fiber of the update bucket taken from the fiber pool; the fiber goes back to
// the pool when the instance is despawned or destroyed, so a routine never outlives its effect.
class SpawnedEffect : public engine::Behaviour, public engine::MessageReceiver {
public:
    // "PrewarmAmount"; every effect kind inherits it.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    SpawnedEffect();
    ~SpawnedEffect() override;

    // Instances made ahead of use for this template's pool.
    int PrewarmAmount = 1;
    std::shared_ptr<Fibers::Fiber> logic;
    // Called once when the routine ends normally (not when it is terminated).
    std::function<void()> onFinished;
    bool isDestroyed = false;

    // The effect's animation; it ends when the effect is done.
    virtual Fibers::Coroutine AnimationLogic(EffectParameters parameters) = 0;
    virtual void Started(const EffectParameters& /*parameters*/) {}
    virtual void Ended() {}
    // Whether the effect counts as playing (and moves later effects nearer the camera).
    virtual bool SpawnCountingEnabled() const { return true; }

    // Starts the routine on a new pooled fiber; its first step runs inside this call. With
    // despawnOnExit the instance goes back to the effect pool when the routine leaves its fiber
    // for any reason.
    void StartEffect(bool despawnOnExit, EffectParameters parameters);
    // Stops the routine at once; onFinished is not called.
    void Terminate();
    // Ends when the routine's fiber is gone or has ended (at once when it already has).
    Fibers::Coroutine WaitUntilFinished();
    // The template pool's "OnDespawned": drops onFinished and returns the fiber to the pool.
    void OnDespawned();

protected:
    void OnDestroy() override;

private:
    // The fiber, with `logic` cleared first so that handlers running meanwhile see none.
    std::shared_ptr<Fibers::Fiber> TakeLogic();
    void ReleaseLogic();
    void DropLogic();
};

}  // namespace effects
