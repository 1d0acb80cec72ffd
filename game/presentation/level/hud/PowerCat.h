// PowerCat: the base of the four power cats of the power area: their states, the bowl that shows
// the charge, and the fiber their skeleton animations run on.
#pragma once

#include "game/board/pieces/PieceId.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/presentation/level/effects/EffectFields.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace powercats {

// Lifetime: a behaviour on the cat's object. Initialize() (by the power slot) makes the manual
// animation fiber, which the cat steps once per frame; a new state's coroutine replaces what runs
// there, and its exit handlers run first. The firing animation is different: the power area runs
// it on its own fiber, and the cat only schedules its own return to idle.
class PowerCat : public engine::Behaviour {
public:
    enum class State { Idle = 0, Happy = 1, Charged = 2 };

    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<effects::SkeletonAnimation> spine;
    std::string idleAnim = "idle";
    std::string happyAnim = "happy";
    std::string pindlesBowlSlotName = "bowl";
    // Attachment names of the bowl, emptiest first.
    std::vector<std::string> pindlesBowlImages;
    std::vector<std::string> bowlSlotNames;
    std::vector<std::string> boredAnims;
    // The template the power piece's visual is made from (the hidden bubblePivot stands for it in
    // the cat's own tree, and is copied when it is itself a template's root).
    std::string bubbleTemplate;

    bool ChargedAnimIsLooping() const { return chargedAnimIsLooping_; }
    void SetChargedAnimIsLooping(bool value) { chargedAnimIsLooping_ = value; }
    int overrideBowlIndex = -1;
    bool collectBowlIsVisible = true;

    void Initialize();
    // Happy while Happy does nothing; anything else (the same state too) restarts the state's coroutine.
    void SetState(State newState);
    State CurrentState() const { return currentState_; }
    // The bowl image for a charge fraction: floor((images − 1) × fill), clamped to the list; with
    // no images nothing is forced.
    void SetBowlFill(float fill);
    // Replaces what runs on the animation fiber.
    void StartAnim(Fibers::Coroutine coroutine);
    // Waits `delay` seconds on the animation fiber, then idles.
    void ScheduleIdle(float delay);

    // The firing animation, run by the power area on its fiber; bubbleSpawned is called once, when
    // the visual shows. Ends at once in the base. The cat (and targetPivot's tree) must outlive it.
    [[nodiscard]] virtual Fibers::Coroutine AnimatePowerPiece(board::PieceId pieceId, engine::Transform* targetPivot,
                                                              std::function<void()> bubbleSpawned);

    Fibers::Fiber* animationFiber() const { return animationFiber_.get(); }
    effects::SkeletonAnimation* Spine() const { return spine.Get(transform()); }

protected:
    virtual void OnInitialize() {}
    // Ends at once in the base.
    [[nodiscard]] virtual Fibers::Coroutine ChargedState();
    void Update() override;

    // The common charged routine: the intro until one event, then the loop between two.
    Fibers::Coroutine PlayChargedLoop(std::string animation, std::string introEvent, std::string loopStart, std::string loopEnd);
    // A copy of the hidden visual under targetPivot at local origin and scale one; none when it cannot be made.
    engine::GameObject* CloneVisual(engine::GameObject* hidden, engine::Transform* targetPivot) const;
    // A copy of a hidden object under parent: from the template when one is named, else from the
    // template the object is the root of, else a bare object of its name and scale.
    engine::GameObject* CloneObject(engine::GameObject* hidden, const std::string& templateName, engine::Transform* parent) const;

private:
    void UpdateState();
    Fibers::Coroutine IdleCoroutine();
    Fibers::Coroutine HappyCoroutine();
    Fibers::Coroutine IdleAfter(float delay);
    void ShowBowl(effects::SkeletonAnimation& anim);

    std::unique_ptr<Fibers::Fiber> animationFiber_;
    engine::Subscription bowlSubscription_;
    State currentState_ = State::Idle;
    bool chargedAnimIsLooping_ = false;
};

}  // namespace powercats
