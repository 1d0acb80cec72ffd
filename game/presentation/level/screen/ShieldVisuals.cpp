// The umbrella of the shield booster: its appearance, the pieces it takes and its folding.
#include "game/presentation/level/screen/ShieldVisuals.h"

#include "core/fibers/FiberAnimation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/level/queue/CannonBallQueue.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"

namespace levelscreen {

QueueForShield::QueueForShield(ballqueue::CannonBallQueue& queue) : queue_(&queue) {}
bool QueueForShield::IsAnimatingEffect() const {
    const ballqueue::CannonBallQueue* queue = queue_.Get();
    return queue && queue->IsAnimatingEffect();
}
engine::EventView<> QueueForShield::MinusPieceMoveFinished() {
    ballqueue::CannonBallQueue* queue = queue_.Get();
    // The fallback event is a member that is never raised, so a subscriber gets a usable view that
    // stays silent and needs no null check.
    return queue ? queue->MinusPieceMoveFinished() : engine::EventView<>(never_);
}
engine::EventView<> QueueForShield::DeathPieceMoveFinished() {
    ballqueue::CannonBallQueue* queue = queue_.Get();
    return queue ? queue->DeathPieceMoveFinished() : engine::EventView<>(never_);
}
void QueueForShield::SetMinusPieceTarget(engine::Transform* target) {
    if (ballqueue::CannonBallQueue* queue = queue_.Get()) queue->minusPieceTarget.Set(target);
}

ShieldVisuals::ShieldVisuals(EffectSpawner spawnEffect) : spawnEffect_(std::move(spawnEffect)) {
    // The default captures nothing and looks the pool up at each spawn, so a pool made later is
    // still used, and an effect asked for while there is none is dropped.
    if (!spawnEffect_)
        spawnEffect_ = [](const std::string& name, engine::Vector3 at, int onLayer) {
            if (const std::shared_ptr<effects::EffectPool>& pool = effects::EffectPool::Instance) pool->SpawnEffect(name, at, onLayer);
        };
}

ShieldVisuals::~ShieldVisuals() {
    // Runs before the umbrella's own target is deleted, so that a queue still aimed at it is
    // released first.
    Destroy();
    if (engine::GameObject* own = ownTarget_.Get()) engine::Object::DestroyImmediate(own);
}

void ShieldVisuals::UseTemplate(engine::Transform* umbrellaObject) {
    umbrella = umbrellaObject ? umbrellaObject->gameObject() : nullptr;
    scaler = umbrellaObject ? umbrellaObject->Find("Scaler") : nullptr;
    skeleton = umbrellaObject ? umbrellaObject->Find("Scaler/Picture") : nullptr;
    engine::Transform* picture = skeleton.Get();
    blinker = picture ? picture->gameObject()->GetComponent<OmbrelUI::ColorPulsator>() : nullptr;
    pieceTarget = umbrellaObject ? umbrellaObject->Find("PieceTarget") : nullptr;
    // With no object the layer keeps its former value, unlike the parts above, which are cleared.
    if (umbrellaObject) layer = umbrellaObject->gameObject()->layer();
}

void ShieldVisuals::UseQueueView(ballqueue::CannonBallQueue* queue) {
    queue_ = queue ? std::make_shared<QueueForShield>(*queue) : nullptr;
}

engine::Transform* ShieldVisuals::Target() {
    if (engine::Transform* target = pieceTarget.Get()) return target;
    engine::GameObject* own = ownTarget_.Get();
    // Made on first need and then reused; it is made again only if the object has gone. The
    // destructor deletes it, whereas a target from the template is left alone.
    if (!own) {
        own = engine::Engine::Current().CreateGameObject("ShieldPieceTarget");
        ownTarget_ = own;
    }
    return own->transform();
}

void ShieldVisuals::Initialize(board::LevelSession& session) {
    // Drops the subscriptions and routine of an earlier session, so initialising twice does not
    // handle each event twice.
    Destroy();
    levelSession = &session;
    sessionSubscriptions_ += session.ShieldActivated().Subscribe([this] { StopAnySpineBlink(); });
    // activation_ and deactivation_ take turns, each handler arming the other. A second activation
    // while the umbrella is up therefore does not replay the opening, but the separate
    // subscription above still stops the blinking.
    activation_ = session.ShieldActivated().Subscribe([this] { HandleShieldActivated(); });
    sessionSubscriptions_ += session.ShieldModified().Subscribe([this](board::ShieldModification modification) {
        if (modification == board::ShieldModification::Blink) StartSpineBlink();
    });
    SetShown(false);
    SetScale(0.0f);
}

void ShieldVisuals::SetBlinking(bool blinking) {
    blinking_ = blinking;
    if (OmbrelUI::ColorPulsator* pulse = blinker.Get()) pulse->SetEnabled(blinking);
}

void ShieldVisuals::SetShown(bool shown) {
    shown_ = shown;
    if (engine::GameObject* object = umbrella.Get()) object->SetActive(shown);
}

void ShieldVisuals::SetScale(float scale) {
    scale_ = scale;
    engine::Transform* scaled = scaler.Get();
    // Without a scaler the umbrella's own transform is scaled; with neither, only scale_ records
    // the value.
    if (!scaled)
        if (engine::GameObject* object = umbrella.Get()) scaled = object->transform();
    if (scaled) scaled->SetLocalScale(engine::Vector3(scale, scale, scale));
}

void ShieldVisuals::Destroy() {
    fiber.Terminate();
    // The pieces fly to the queue again.
    if (!queueSubscriptions_.empty() && queue_) queue_->SetMinusPieceTarget(nullptr);
    queueSubscriptions_.clear();
    activation_.Unsubscribe();
    deactivation_.Unsubscribe();
    sessionSubscriptions_.Clear();
    levelSession = nullptr;
}

// The fiber is manual, so opening and folding stand still unless this is called.
void ShieldVisuals::Update(float) { fiber.Step(); }

void ShieldVisuals::HandleShieldActivated() {
    activation_.Unsubscribe();
    if (levelSession) deactivation_ = levelSession->ShieldDeactivated().Subscribe([this] { HandleShieldDeactivated(); });
    // A folding still under way is cut off here, and the opening then starts again from scale 0
    // whatever size was reached.
    fiber.Terminate();
    fiber.Start(AnimateUmbrellaAppear());
}

void ShieldVisuals::HandleShieldDeactivated() {
    if (levelSession) activation_ = levelSession->ShieldActivated().Subscribe([this] { HandleShieldActivated(); });
    deactivation_.Unsubscribe();
    fiber.Terminate();
    fiber.Start(AnimateUmbrellaDisappear());
}

void ShieldVisuals::Spawn(const std::string& name, engine::Vector3 at) {
    if (spawnEffect_) spawnEffect_(name, at, layer);
}

Fibers::Coroutine ShieldVisuals::ScaleTo(float from, float to) {
    // Linear between the two ends in t: folding from 1 to 0 gives 0.75 at t = 0.25.
    std::function<void(float)> scale = [this, from, to](float t) { SetScale(from + (to - from) * t); };
    co_yield Fibers::FiberAnimation::Animate(kScaleSeconds, scaleCurve, std::move(scale), false);
}

Fibers::Coroutine ShieldVisuals::AnimateUmbrellaAppear() {
    SetShown(true);
    co_yield ScaleTo(0.0f, 1.0f);
    animations_.push_back(kAnimation);
    if (!queue_) co_return;
    // A folding that was cut short leaves its subscriptions behind; without this, one arriving
    // piece would record two hits and spawn two effects.
    queueSubscriptions_.clear();
    queueSubscriptions_.push_back(queue_->MinusPieceMoveFinished().Subscribe([this] {
        animations_.push_back(kHit);
        Spawn("BubblePopSmoke", Target()->position());
    }));
    queueSubscriptions_.push_back(queue_->DeathPieceMoveFinished().Subscribe([this] {
        animations_.push_back(kHit);
        Spawn("InkSplatter", Target()->position());
    }));
    // Comes after the opening, so on a first opening the pieces launched during those 0.4 seconds
    // still use the queue's former target. No yield separates this from the subscriptions, so the
    // two are set together.
    queue_->SetMinusPieceTarget(Target());
}

Fibers::Coroutine ShieldVisuals::AnimateUmbrellaDisappear() {
    // A piece in flight reaches the umbrella first.
    while (queue_ && queue_->IsAnimatingEffect()) co_yield nullptr;
    const engine::Transform* picture = skeleton.Get();
    const engine::Vector3 at = picture ? picture->position() : skeletonPosition;
    // The two puffs rise 80 above the picture and 20 to either side: a picture at (100, 50) gives
    // (80, 130) and (120, 130).
    Spawn("BubblePopSmoke", at + engine::Vector3(-20.0f, 80.0f, 0.0f));
    Spawn("BubblePopSmoke", at + engine::Vector3(20.0f, 80.0f, 0.0f));
    // Starts from full size even when the shield ended during the opening, so a half-open umbrella
    // first jumps to scale 1.
    co_yield ScaleTo(1.0f, 0.0f);
    animations_.push_back(kAnimation);
    SetShown(false);
    queueSubscriptions_.clear();
    // Until this point pieces still head for the umbrella, even while it shrinks. Clearing the
    // target gives them back to the queue and matches what Destroy does when the folding never
    // gets this far.
    if (queue_) queue_->SetMinusPieceTarget(nullptr);
}

}  // namespace levelscreen
