// The boss level's introduction in three steps, and the noise loop's watcher.
#include "game/presentation/boss/BossLevelPresentation.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/Piece.h"

#include <algorithm>

namespace bosspresentation {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;

// Plays the boss's introduction as three coroutines in a fixed order, each of which gathers the
// animations of the parts it has and runs them in parallel. The constructor remembers the figure's
// scale and enlarges it, and the last step shrinks it back. The first step also starts the noise
// loop, whose watcher runs on a fiber of its own beside the introduction until StopNoiseLoop ends
// it or the loop is no longer alive. Parts are raw pointers that may be null, and those that are
// set must outlive the coroutines.
Coroutine BossLoopSoundStateCr(std::shared_ptr<INoiseLoop> loop, std::function<bool()> soundEffectsOn) {
    while (loop && loop->IsAlive()) {
        // Without a callback the effects count as on. Pause and Resume are called only when the
        // loop's state differs from the setting, not every frame.
        const bool on = !soundEffectsOn || soundEffectsOn();
        if (on && !loop->IsPlaying()) loop->Resume();
        else if (!on && loop->IsPlaying()) loop->Pause();
        co_yield nullptr;
    }
}

Coroutine BossLevelPresentation::Introduction() {
    co_yield IntroMoveBossToSuckPosition();
    co_yield IntroSuckUpKittens();
    co_yield IntroZoomAndMovement();
}

BossLevelPresentation::BossLevelPresentation(Parts parts) : parts_(std::move(parts)) {
    engine::Transform* t = parts_.visuals ? parts_.visuals->transform() : nullptr;
    if (!t) return;
    // Has to be read before the figure is enlarged below, since ScaleFigureBack returns to this
    // value.
    originalBossScale_ = t->localScale();
    if (parts_.areas) t->SetPosition(parts_.areas->IntroStartPos());
    t->SetLocalScale(engine::Vector3(kIntroFigureScale, kIntroFigureScale, kIntroFigureScale));
}

Coroutine BossLevelPresentation::MoveFigure(std::function<engine::Vector3()> from, std::function<engine::Vector3()> to,
                                            float duration) {
    engine::Transform* t = parts_.visuals ? parts_.visuals->transform() : nullptr;
    if (!t) co_return;
    // The figure may be destroyed during the flight, so each step asks the reference again and
    // does nothing once it is gone.
    engine::Ref<engine::Transform> target(t);
    std::function<void(float)> move = [target, from, to](float k) {
        if (engine::Transform* tr = target.Get())
            tr->SetPosition(FiberAnimation::LerpNoClamp(from(), to(), std::clamp(k, 0.0f, 1.0f)));
    };
    Coroutine flight = FiberAnimation::Animate(duration, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), std::move(move), false);
    co_yield std::move(flight);
}

Coroutine BossLevelPresentation::ScaleFigureBack(float duration) {
    engine::Transform* t = parts_.visuals ? parts_.visuals->transform() : nullptr;
    if (!t) co_return;
    engine::Ref<engine::Transform> target(t);
    // The starting scale is taken when the coroutine runs, not when it is made. From 24 to an
    // original scale of 1, a curve value of 0.5 gives 12.5.
    const engine::Vector3 from = t->localScale();
    const engine::Vector3 to = originalBossScale_;
    std::function<void(float)> scale = [target, from, to](float k) {
        if (engine::Transform* tr = target.Get()) tr->SetLocalScale(FiberAnimation::LerpNoClamp(from, to, k));
    };
    Coroutine shrink = FiberAnimation::Animate(duration, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f), std::move(scale), false);
    co_yield std::move(shrink);
}

Coroutine BossLevelPresentation::IntroMoveBossToSuckPosition() {
    if (parts_.startLoop) noise_ = parts_.startLoop("bossNoisesLoop");
    // The watcher gets its own fiber because it has to go on after this step and the whole
    // introduction have ended.
    if (noise_) loopFiber_.Start(BossLoopSoundStateCr(noise_, parts_.soundEffectsOn));
    std::vector<Coroutine> all;
    if (BossLevelAreas* areas = parts_.areas)
        all.push_back(MoveFigure([areas] { return areas->IntroStartPos(); }, [areas] { return areas->IntroSuckKittensPos(); },
                                 kIntroFlightDuration));
    if (parts_.kittens) all.push_back(parts_.kittens->GetKittensSurprisedAnimation());
    if (!all.empty()) co_yield FiberHelper::RunParallel(std::move(all));
}

Coroutine BossLevelPresentation::IntroSuckUpKittens() {
    PlaySound("bossSuction");
    std::vector<Coroutine> all;
    if (parts_.kittens) all.push_back(parts_.kittens->GetSuckUpKittensAnimation());
    if (parts_.visuals) all.push_back(parts_.visuals->GetIntroSuckUpKittensAnimation());
    // Both delays count from the start of the suction, so the laugh at 0.15 seconds comes before
    // the door at 1.9, whatever the order in the list. The callbacks use `this`, so the
    // presentation must outlive the run.
    all.push_back(FiberHelper::RunDelayed(kDoorCloseDelay, [this] { PlaySound("bossDoorClose"); }));
    all.push_back(FiberHelper::RunDelayed(kEvilLaughDelay, [this] { PlaySound("bossEvilLaugh"); }));
    co_yield FiberHelper::RunParallel(std::move(all));
    // Switched on only after the parallel run, so that the movement animation does not start
    // during the suction.
    if (parts_.visuals) parts_.visuals->EnableMovementAnimation(true);
}

Coroutine BossLevelPresentation::IntroZoomAndMovement() {
    std::vector<Coroutine> all;
    if (BossLevelAreas* areas = parts_.areas) {
        // A given end point wins over the areas' own, but the flight still needs the areas,
        // because its start is the point where the first flight ended.
        std::function<engine::Vector3()> end = parts_.introEnd;
        if (!end) end = [areas] { return areas->IntroCompletePos(); };
        all.push_back(MoveFigure([areas] { return areas->IntroSuckKittensPos(); }, std::move(end), kIntroFinalMoveDuration));
    }
    // Uses the camera's zoom duration so that the figure shrinks in step with the zoom.
    all.push_back(ScaleFigureBack(BossCameraController::kIntroZoomDuration));
    if (parts_.cannon) all.push_back(parts_.cannon->GetIntroZoomAndMovementAnimation());
    if (parts_.camera) all.push_back(parts_.camera->GetIntroZoomAndMovementAnimation());
    if (!all.empty()) co_yield FiberHelper::RunParallel(std::move(all));
}

void BossLevelPresentation::ShowPiece(board::Piece& piece) {
    if (piece.gameObject()) piece.gameObject()->SetActive(true);
}

void BossLevelPresentation::StopNoiseLoop() {
    // The watcher goes first, so that it cannot resume a loop that is being stopped. A second
    // call, such as the one from the destructor, finds no loop and does nothing more.
    loopFiber_.Terminate();
    if (noise_) noise_->Stop();
    noise_.reset();
}

}  // namespace bosspresentation
