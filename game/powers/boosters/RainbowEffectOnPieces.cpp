// The rainbow show: attach to the next shot, collect what it removes, delay the removal, run the shimmer and flash.
#include "game/powers/boosters/RainbowEffectOnPieces.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "engine/math/Math.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"

#include <algorithm>

namespace powers {

namespace {
struct PresenterSlot {
    std::shared_ptr<IRainbowPresenter> presenter;
    engine::AnimationCurve flashCurve;
};
PresenterSlot& Slot() {
    static PresenterSlot slot;
    return slot;
}
}  // namespace

void RainbowEffectOnPieces::SetPresenter(std::shared_ptr<IRainbowPresenter> presenter, engine::AnimationCurve curve) {
    Slot() = PresenterSlot{std::move(presenter), std::move(curve)};
}

const std::shared_ptr<IRainbowPresenter>& RainbowEffectOnPieces::Presenter() { return Slot().presenter; }

std::shared_ptr<RainbowEffectOnPieces> RainbowEffectOnPieces::Start(board::LevelSession& session) {
    auto* turns = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    return turns ? Start(session, turns->ShotFired()) : nullptr;
}

std::shared_ptr<RainbowEffectOnPieces> RainbowEffectOnPieces::Start(board::LevelSession& session, ShotFiredEvent shotFired) {
    std::shared_ptr<RainbowEffectOnPieces> effect(new RainbowEffectOnPieces(session));
    effect->presenter_ = Slot().presenter;
    effect->flashCurve_ = Slot().flashCurve;
    // The handlers own the effect: it lives as long as the shot it waits for can still come. Its
    // subscriptions only point back at them, so an event that goes takes the effect with it.
    RainbowEffectOnPieces* raw = effect.get();
    raw->shotSubscription_ = shotFired.Subscribe([effect](const std::vector<board::TurnLogic::Shot>&, board::ResolveState& state) {
        effect->shotSubscription_.Unsubscribe();
        effect->resolveState_ = &state;
        effect->hitsSubscription_ =
            state.AllHitsApplied().Subscribe([effect](const std::vector<board::HitMark>& hits) { effect->AllHitsApplied(hits); });
    });
    return effect;
}

void RainbowEffectOnPieces::AllHitsApplied(const std::vector<board::HitMark>& allHits) {
    // Held for the length of this call: dropping the self-reference below may be the last one.
    std::shared_ptr<RainbowEffectOnPieces> self = shared_from_this();
    hitsSubscription_.Unsubscribe();
    rainbowPiece_ = nullptr;
    pieces_.clear();
    for (const board::HitMark& mark : allHits) {
        if (!mark.piece || !resolveState_ || !resolveState_->IsPieceMarkedForRemoval(mark.piece)) continue;
        if (dynamic_cast<board::RainbowPiece*>(mark.piece)) continue;
        if (std::find(pieces_.begin(), pieces_.end(), mark.piece) == pieces_.end()) pieces_.push_back(mark.piece);
        if (!rainbowPiece_ && dynamic_cast<board::RainbowPiece*>(mark.causedBy)) rainbowPiece_ = mark.causedBy;
    }
    if (rainbowPiece_) pieces_.push_back(rainbowPiece_);
    if (presenter_ && !pieces_.empty()) presenter_->Shimmer(pieces_, rainbowPiece_);
    if (!pieces_.empty() && resolveState_) {
        resolveState_->PreExecute = [self] { return self->PreResolveExecute(); };
    }
    if (pieces_.empty()) return;  // nothing recorded: the show ends at once
    Fibers::FiberCtrl::Pool().Run(DoRainbowEffect(self));
}

Fibers::Coroutine RainbowEffectOnPieces::PreResolveExecute() {
    // The resolve state outlives its own PreExecute run.
    board::ResolveState* state = resolveState_;
    co_yield Fibers::FiberHelper::Wait(kRemovalDelay);
    if (state) state->PreExecute = nullptr;
}

Fibers::Coroutine RainbowEffectOnPieces::DoRainbowEffect(std::shared_ptr<RainbowEffectOnPieces> self) {
    float elapsed = 0.0f;
    const float flashLength = flashCurve_.Duration();
    while (true) {
        const float t = std::clamp(elapsed / kShowDuration, 0.0f, 1.0f);
        if (presenter_) {
            presenter_->SetLocationOffset(1.3f * t - 0.5f);
            presenter_->SetFlash(elapsed < flashLength ? kFlashAlpha * flashCurve_.Evaluate(elapsed) : 0.0f);
        }
        if (elapsed >= kShowDuration && elapsed >= flashLength) break;
        co_yield nullptr;
        elapsed += Fibers::Environment().DeltaTime();
    }
    if (presenter_) {
        presenter_->SetFlash(0.0f);
        presenter_->Restore();
    }
    (void)self;
}

}  // namespace powers
