// The power cats' states, bowl and animation fiber.
#include "game/presentation/level/hud/PowerCat.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "runtime/util/random/IRandom.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"

#include <algorithm>
#include <cmath>

namespace powercats {

using effects::SpineExtensions;
using Fibers::Coroutine;
using Fibers::FiberHelper;

// Plays a cat's skeleton animations as coroutines on one manual fiber, where starting a state
// replaces the one before. Update steps that fiber, and the happy and delayed routines both flow
// into the endless idle loop. The bowl works apart from the fiber: a charge fraction is stored as
// an image index, and a handler on the skeleton's update event applies it. Charging and firing are
// empty here and left to derived cats. Initialize sets up the fiber, the bowl handler and the idle
// state before it calls the derived class's hook.
void PowerCat::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "spine", &PowerCat::spine);
    registry.RegisterField(className, "idleAnim", &PowerCat::idleAnim);
    registry.RegisterField(className, "happyAnim", &PowerCat::happyAnim);
    registry.RegisterField(className, "pindlesBowlSlotName", &PowerCat::pindlesBowlSlotName);
    registry.RegisterField(className, "bubbleTemplate", &PowerCat::bubbleTemplate);
    // Builds a setter for one list field. It returns false and leaves the field as it was when the
    // target is not a PowerCat or the value is not a list of texts.
    const auto texts = [](std::vector<std::string> PowerCat::*member) {
        return [member](engine::Component& target, const engine::AssetValue& value) {
            auto* cat = dynamic_cast<PowerCat*>(&target);
            auto list = story::TextsFromAsset(value);
            if (!cat || !list) return false;
            cat->*member = std::move(*list);
            return true;
        };
    };
    registry.RegisterField(className, "pindlesBowlImages", texts(&PowerCat::pindlesBowlImages));
    registry.RegisterField(className, "bowlSlotNames", texts(&PowerCat::bowlSlotNames));
    registry.RegisterField(className, "boredAnims", texts(&PowerCat::boredAnims));
}

void PowerCat::Initialize() {
    animationFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    collectBowlIsVisible = true;
    bowlSubscription_ = {};
    // Hooked to the end of the skeleton's update, so the chosen bowl image is put on after the
    // animation has set its own attachments.
    if (effects::SkeletonAnimation* anim = Spine())
        bowlSubscription_ = anim->_UpdateComplete().Subscribe([this](effects::SkeletonAnimation& a) { ShowBowl(a); });
    overrideBowlIndex = -1;
    currentState_ = State::Idle;
    UpdateState();
    // Last, so a derived cat can already use the fiber or switch to another state here.
    OnInitialize();
}

void PowerCat::Update() {
    if (animationFiber_) animationFiber_->Step();
}

void PowerCat::SetState(State newState) {
    // Restarting on each call would keep throwing the clip back to its first frame, and frequent
    // calls would hold off the return to idle.
    if (newState == State::Happy && currentState_ == State::Happy) return;
    currentState_ = newState;
    UpdateState();
}

void PowerCat::UpdateState() {
    switch (currentState_) {
    case State::Charged:
        // PlayChargedLoop raises this flag only after the intro, so it is lowered here for a
        // repeated charge. The bowl index of -1 makes ShowBowl stand back and leave the slots to
        // the charged animation.
        chargedAnimIsLooping_ = false;
        overrideBowlIndex = -1;
        StartAnim(ChargedState());
        break;
    case State::Happy: StartAnim(HappyCoroutine()); break;
    case State::Idle: StartAnim(IdleCoroutine()); break;
    }
}

void PowerCat::SetBowlFill(float fill) {
    const int count = static_cast<int>(pindlesBowlImages.size());
    if (count == 0) {
        overrideBowlIndex = -1;
        return;
    }
    // With 5 images, a fill of 0.5 gives floor(4 × 0.5) = 2 and 0.99 gives 3, so the last image,
    // 4, appears only at a full charge.
    const float index = std::floor(static_cast<float>(count - 1) * fill);
    // Clamping comes before the cast, since converting an out-of-range float to int is undefined.
    // A NaN or infinite fill shows image 0.
    overrideBowlIndex = std::isfinite(index) ? static_cast<int>(std::clamp(index, 0.0f, static_cast<float>(count - 1))) : 0;
}

void PowerCat::StartAnim(Coroutine coroutine) {
    // Lets a coroutine be started before Initialize has made the fiber.
    if (!animationFiber_) animationFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    animationFiber_->Start(std::move(coroutine));
}

void PowerCat::ScheduleIdle(float delay) { StartAnim(IdleAfter(delay)); }

Coroutine PowerCat::IdleAfter(float delay) {
    co_yield FiberHelper::Wait(delay);
    // The state changes only after the wait, so until then CurrentState still reports the old one.
    // Another StartAnim during the wait cancels the return to idle.
    currentState_ = State::Idle;
    co_yield IdleCoroutine();
}

Coroutine PowerCat::IdleCoroutine() {
    for (;;) {
        effects::SkeletonAnimation* anim = Spine();
        if (anim) SpineExtensions::PlayAnimation(*anim, 0, idleAnim, true, true);
        // This wait runs even without a skeleton or bored clips, so each pass of the endless loop
        // gives up control at least once.
        co_yield FiberHelper::Wait(static_cast<float>(leveleffects::LevelEffectsContext::Cosmetic().Range(5, 15)));
        if (boredAnims.empty()) continue;
        const std::string& bored = boredAnims[static_cast<std::size_t>(
            leveleffects::LevelEffectsContext::Cosmetic().Range(0, static_cast<int>(boredAnims.size())))];
        // Looked up again because the skeleton may have changed during the wait.
        anim = Spine();
        auto entry = anim ? SpineExtensions::PlayAnimation(*anim, 0, bored, false, false) : nullptr;
        // The skeletons here do not blend, so no default mix comes off the wait.
        if (entry) co_yield FiberHelper::Wait(entry->AnimationEnd());
    }
}

Coroutine PowerCat::HappyCoroutine() {
    effects::SkeletonAnimation* anim = Spine();
    auto entry = anim ? SpineExtensions::PlayAnimation(*anim, 0, happyAnim, false, false) : nullptr;
    // Goes over to idle 0.2 seconds before the clip ends: an end at 1.2 seconds gives a wait of
    // 1.0. Without a skeleton the cat idles at once.
    if (entry) co_yield FiberHelper::Wait(entry->AnimationEnd() - 0.2f);
    currentState_ = State::Idle;
    co_yield IdleCoroutine();
}

Coroutine PowerCat::ChargedState() { co_return; }

Coroutine PowerCat::AnimatePowerPiece(board::PieceId, engine::Transform*, std::function<void()>) { co_return; }

// The names are taken by value because the coroutine needs them after the caller's strings may be
// gone. The flag goes up between the intro and the loop, so it tells others that the intro event
// has passed.
Coroutine PowerCat::PlayChargedLoop(std::string animation, std::string introEvent, std::string loopStart, std::string loopEnd) {
    effects::SkeletonAnimation* anim = Spine();
    if (!anim) co_return;
    co_yield SpineExtensions::PlayUntilEvent(anim, animation, std::move(introEvent));
    chargedAnimIsLooping_ = true;
    co_yield SpineExtensions::PlayLoopBetweenEvents(anim, std::move(animation), std::move(loopStart), std::move(loopEnd), -1.0f);
}

void PowerCat::ShowBowl(effects::SkeletonAnimation& anim) {
    engine::Skeleton* skeleton = anim.skeleton();
    // A negative index means no image is forced, and the bowl slots are then left alone as well.
    if (overrideBowlIndex < 0 || !skeleton) return;
    for (const std::string& slot : bowlSlotNames) SpineExtensions::TryShowSlot(*skeleton, slot, collectBowlIsVisible);
    // The index is a public field that can be set without SetBowlFill's clamping, so it is checked
    // against the list again.
    if (overrideBowlIndex >= static_cast<int>(pindlesBowlImages.size())) return;
    const int slotIndex = skeleton->data().FindSlot(pindlesBowlSlotName);
    if (slotIndex < 0) return;
    skeleton->slots()[static_cast<std::size_t>(slotIndex)].attachment =
        skeleton->GetAttachment(slotIndex, pindlesBowlImages[static_cast<std::size_t>(overrideBowlIndex)]);
}

engine::GameObject* PowerCat::CloneObject(engine::GameObject* hidden, const std::string& templateName, engine::Transform* parent) const {
    engine::GameObject* copy = nullptr;
    if (!templateName.empty()) copy = gameObject()->engine().Instantiate(templateName, parent);
    else if (hidden && hidden->GetComponent<engine::TemplateOrigin>()) copy = engine::Clone(*hidden, parent);
    else if (hidden) {
        // A stand-in of no looks, so that the animation still runs.
        copy = gameObject()->engine().CreateGameObject(hidden->name());
        copy->transform()->SetLocalScale(hidden->transform()->localScale());
    }
    // The bare object was created without a parent and gets it here. The result stays null when
    // there is neither a template name nor a hidden object.
    if (copy) copy->transform()->SetParent(parent, false);
    return copy;
}

engine::GameObject* PowerCat::CloneVisual(engine::GameObject* hidden, engine::Transform* targetPivot) const {
    engine::GameObject* copy = CloneObject(hidden, bubbleTemplate, targetPivot);
    if (!copy) return nullptr;
    copy->transform()->SetParent(targetPivot, false);
    copy->transform()->SetLocalPosition(engine::Vector3::zero());
    copy->transform()->SetLocalScale(engine::Vector3::one());
    return copy;
}

}  // namespace powercats
