// The end-of-level bonus: the board's pieces dropped as floaters, the queue's balls launched for points or spent as ink.
#include "game/board/turn/AfterMath.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/turn/Floaters.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/IHitResolver.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/pieces/PieceAnimation.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/turn/Points.h"
#include "game/board/turn/ResolveState.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/grid/ZSorter.h"
#include "game/powers/cats/GamePowers.h"
#include "runtime/util/random/IRandom.h"

#include <cmath>
#include <functional>
#include <vector>

namespace board {

namespace {

// Plays the end of a level as coroutines: PlayLevelCompleted runs DetachRemainingPieces and Run
// side by side and marks the session completed once both are done. The first drops what still
// hangs on the board; the second spends the balls left in the queue, as flying pieces worth points
// or, after an unshielded death, as ink. Both hold the cats' charging off while they run and take
// a resolve state from CreateResolveState. The shots share one fixed time span, so a long queue
// fires faster instead of taking longer. The session pointer is used after each wait, so the
// session must outlive these coroutines.
constexpr float kLaunchDrop = 20.0f;
constexpr float kInkRise = 10.0f;

// One disable on the cats' charging, released by the returned handler when the coroutine ends.
Fibers::OnExitHandler HoldChargingOff(LevelSession& session) {
    // A session without powers gets a handler that does nothing, so callers can register the
    // result without a test. Otherwise each Push is matched by the one Pop in its handler, which
    // lets the two parallel coroutines hold charging off independently.
    powers::GamePowers* powers = session.Powers();
    if (!powers) return [] {};
    powers->ChargingEnabled.Push();
    return [powers] { powers->ChargingEnabled.Pop(); };
}

// The sound is named by a pointer to a SoundDatabase member, so it can be chosen before it is
// known whether a database exists. Without one, an empty reference is passed on; without a player,
// nothing happens.
void PlaySound(const AftermathPresentation& presentation, SoundDefinitionRef SoundDatabase::*sound, bool reset) {
    if (!presentation.sounds) return;
    const SoundDefinitionRef ref = presentation.soundDatabase ? (*presentation.soundDatabase).*sound : SoundDefinitionRef{};
    reset ? presentation.sounds->ResetSequence(ref) : presentation.sounds->Play(ref);
}

engine::Vector3 QueueSlot(const ICannonBallQueueView* view) {
    return view ? view->QueueSlotWorldPosition() : engine::Vector3(0.0f, 0.0f, 0.0f);
}

// Takes the ball first and refreshes the label second, so that the label is updated from the
// reduced queue.
void ConsumeBall(LevelSession& session, ICannonBallQueueView* view) {
    if (GameBallQueue* queue = session.BallQueue()) queue->ConsumeTopBall();
    if (view) view->UpdateLabel();
}

}  // namespace

// The usual turn logic supplies its own state, so bonus pieces go through the same pipeline as a
// normal turn. The session must have a board for the other path, which dereferences it.
std::shared_ptr<ResolveState> AfterMath::CreateResolveState(LevelSession& session) {
    if (auto* turn = dynamic_cast<TurnLogic*>(session.TurnLogic())) return turn->CreateResolveStateForAftermath();
    // A session without the turn pipeline still pays what falls.
    auto state = std::make_shared<ResolveState>(*session.Board());
    ITurnLogic* turn = session.TurnLogic();
    // The handler lives with the state, which the aftermath keeps only while the session, and its
    // turn logic, live.
    if (turn)
        state->PieceRemoved().Subscribe([turn](FWPiece* p, int points, const HitMark& hit) {
            turn->ReportPieceCleared(p, points, hit);
        }).Detach();
    return state;
}

Fibers::Coroutine AfterMath::DetachRemainingPieces(LevelSession* session) {
    Fibers::OnExitHandler release = HoldChargingOff(*session);
    // Registered straight after the hold is taken, so the charging is given back however the
    // coroutine ends. Without it the Push would stay unmatched.
    co_yield Fibers::OnExit(std::move(release));
    std::shared_ptr<ResolveState> state = CreateResolveState(*session);
    GameBoard& board = *session->Board();
    // Lives in the coroutine's frame, and so stays alive until the drop awaited below has
    // finished.
    Floaters floaters(board, session->NonMovingEffectRoot);
    Fibers::Coroutine drop = floaters.ResolveTileList(state, board.GetOccupiedTilesIndexes());
    co_yield std::move(drop);
}

// Only the first two shots have a known piece, the two shown in the queue. From index 2 on,
// without a queue, or when a slot is empty, the session picks a random spawn piece.
PieceId AfterMath::GetQueuedPiece(LevelSession& session, int index) {
    PieceId id = PieceId::Empty;
    if (const GameBallQueue* queue = session.BallQueue()) {
        if (index == 0) id = queue->QueuedPiece;
        if (index == 1) id = queue->SecondQueuedPiece;
    }
    return id.IsEmpty() ? session.GetRandomSpawnPieceId() : id;
}

Fibers::Coroutine AfterMath::Run(LevelSession* session, AftermathPresentation presentation) {
    PlaySound(presentation, &SoundDatabase::bubblePop, true);
    Fibers::OnExitHandler release = HoldChargingOff(*session);
    co_yield Fibers::OnExit(std::move(release));
    std::shared_ptr<ResolveState> state = CreateResolveState(*session);
    // Read once, before any shot consumes a ball. The animations lower the queue's count later, so
    // the loops must run on this copy.
    const int n = session->BallQueue() ? session->BallQueue()->BallsLeft() : 0;
    if (n <= 0) co_return;
    // The early return above keeps n from being zero here. With n = 4 the shots start at 0, 1/4,
    // 1/2 and 3/4 of kLaunchSpan.
    const float interval = kLaunchSpan / static_cast<float>(n);
    ICannonBallQueueView* view = presentation.ballQueue;

    // Points are paid when the level did not end in death or when a shield is active; only a death
    // without a shield leads to the ink below.
    if (!session->IsDeathTriggered || session->ShieldActive) {
        GameBoard& board = *session->Board();
        for (int i = 0; i < n; ++i) {
            const float delay = interval * static_cast<float>(i);
            PlaySound(presentation, &SoundDatabase::aftermathCannon, false);
            auto* piece = engine::ObjectCast<FWPiece>(board.SpawnPiece(GetQueuedPiece(*session, i)));
            if (!piece) continue;
            if (engine::Transform* t = piece->cachedTransform())
                t->SetPosition(QueueSlot(view) - engine::Vector3(0.0f, kLaunchDrop, 0.0f));
            if (ZSorter* sorter = FindZSorter(*piece)) sorter->SetEnabled(false);
            // Hidden at its start position until its turn. AnimateFlyingPiece switches it on again
            // and takes the position set above as the start of the flight.
            if (engine::GameObject* object = piece->gameObject()) object->SetActive(false);
            IHitResolver& resolver = state->CreatePieceResolver(*piece);
            // The removal itself has no delay; the stagger between shots comes from the delay
            // given to the queued animation.
            resolver.MarkForRemoval(0.0f, Points::POINTS_FOR_KITTEN);
            resolver.QueueAnimation(AnimateFlyingPiece(session, view, piece), delay);
        }
        // The loop only queues the shots; this plays them and applies the removals, and waiting on
        // it keeps Run going until the last one is done.
        Fibers::Coroutine apply = state->ApplyAllHits();
        co_yield std::move(apply);
        co_return;
    }

    // Ink: every ball is spent, none scores; the box flashes at every tenth ball counted down.
    std::vector<Fibers::Coroutine> sequences;
    // Here m is the number of balls left before shot i. With n = 25 the box flashes at m = 20 and
    // m = 10, which are shots 5 and 15, with the same delay as the shot.
    for (int i = 0, m = n; i < n; ++i, --m) {
        const float delay = interval * static_cast<float>(i);
        PlaySound(presentation, &SoundDatabase::aftermathCannon, false);
        sequences.push_back(RunAfter(delay, AnimateFlyingPieceInked(session, view, i)));
        if (m % 10 == 0 && view) sequences.push_back(RunAfter(delay, view->HighlightBoxAnimation(false)));
    }
    Fibers::Coroutine inked = Fibers::FiberHelper::RunParallel(std::move(sequences));
    co_yield std::move(inked);
    Fibers::Coroutine apply = state->ApplyAllHits();
    co_yield std::move(apply);
}

Fibers::Coroutine AfterMath::AnimateFlyingPiece(LevelSession* session, ICannonBallQueueView* ballQueue, FWPiece* piece) {
    // A checked reference instead of a raw pointer, because the piece can be destroyed during the
    // flight; it is asked again at every step and once more after the flight.
    engine::Ref<engine::Transform> target(piece->cachedTransform());
    if (engine::GameObject* object = piece->gameObject()) object->SetActive(true);
    ConsumeBall(*session, ballQueue);
    // The flight sets position and scale itself at each step, and a running spring would work
    // against it.
    piece->DisableSpring();

    // Looks only: the cosmetic stream, so the bonus never changes what a seed plays.
    VantrelModules::Random::IRandom& random = PieceContext::Current().Cosmetic();
    const float drift = random.RangeFloat(-300.0f, 500.0f);
    const float destY = random.RangeFloat(50.0f, 130.0f);
    const engine::Vector3 start = target.Get() ? target->position() : engine::Vector3(0.0f, 0.0f, 0.0f);
    const engine::Vector3 wobble(1.1f, 0.9f, 1.0f);
    const engine::AnimationCurve curve = PieceContext::Current().Visuals().aftermathCurve;
    const float duration = curve.Duration();

    std::function<void(float)> step = [=](float t) {
        engine::Transform* transform = target.Get();
        if (!transform) return;
        // The curve is played over its own time axis.
        const float c = curve.length() > 0 ? curve.Evaluate(t * duration) : t;
        // Sideways the piece moves evenly with t, while the curve shapes only the height: c = 0 is
        // the start and c = 1 is destY. From y = -50 to destY = 100, c = 0.5 gives 25. Values of c
        // above 1 overshoot.
        transform->SetPosition(engine::Vector3(start.x + drift * t, start.y + c * (destY - start.y), start.z));
        // The sine goes below zero, hence the unclamped blend: at 1 the scale is (1.1, 0.9), at -1
        // it is (0.9, 1.1). Over t from 0 to 1 that makes a little more than three swings.
        transform->SetLocalScale(LerpNoClamp(engine::Vector3(1.0f, 1.0f, 1.0f), wobble, std::sin(20.0f * t)));
    };
    Fibers::Coroutine flight = Animate(duration, std::nullopt, std::move(step));
    co_yield std::move(flight);

    if (engine::Transform* transform = target.Get()) {
        // Shrunk to nothing so that the smoke takes the piece's place at once, without waiting for
        // its removal.
        transform->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
        if (IEffectPool* effects = PieceContext::Current().effects.get())
            effects->SpawnEffect("BubblePopSmoke", transform->position(), piece->gameObject()->layer());
    }
}

Fibers::Coroutine AfterMath::AnimateFlyingPieceInked(LevelSession* session, ICannonBallQueueView* ballQueue, int index) {
    ConsumeBall(*session, ballQueue);
    // Every ball is consumed, but only shots 0, 2, 4 and so on leave a splatter, which halves the
    // number of effects.
    if (index % 2 == 0)
        if (IEffectPool* effects = PieceContext::Current().effects.get())
            effects->SpawnEffect("InkSplatter", QueueSlot(ballQueue) + engine::Vector3(0.0f, kInkRise, 0.0f),
                                 ballQueue ? ballQueue->Layer() : 0);
    co_yield nullptr;
}

Fibers::Coroutine AfterMath::PlayLevelCompleted(LevelSession* session, AftermathPresentation presentation) {
    // Every operand is built before the co_yield (GCC 12 may destroy a co_yield's temporaries twice).
    Fibers::Coroutine both = Fibers::FiberHelper::RunParallel(DetachRemainingPieces(session), Run(session, std::move(presentation)));
    // The state changes only after both coroutines have ended, so whatever reacts to Completed
    // finds the bonus already paid.
    co_yield std::move(both);
    session->SetState(LevelSessionState::Completed);
}

}  // namespace board
