// The show around one rainbow shot: the pieces it removes shimmer, the screen flashes and removal waits 1 s.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Event.h"
#include "game/board/turn/TurnLogic.h"

#include <memory>
#include <optional>
#include <vector>

namespace board {
class FWPiece;
class LevelSession;
class ResolveState;
struct HitMark;
}  // namespace board

namespace powers {

// The rainbow material, the sprites' swap and the front fill; the level screen implements it.
// Port: filled by game/presentation/level/boosters/RainbowPresenter.h (composed by game/boot/BootRegistration.cpp and
// apps/ScreenLevel.cpp, installed by GameView for each level it shows); stand-in: tests/game/powers/boosters/RainbowAndSuperAimTests.cpp.
class IRainbowPresenter {
public:
    virtual ~IRainbowPresenter() = default;
    // Swaps the pieces' sprites to the rainbow material (rainbow ball included when given).
    virtual void Shimmer(const std::vector<board::FWPiece*>& pieces, board::FWPiece* rainbowPiece) = 0;
    // How far the rainbow band has travelled, -0.5..0.8.
    virtual void SetLocationOffset(float offset) = 0;
    // The front fill's opacity (white while the show runs).
    virtual void SetFlash(float alpha) = 0;
    // Gives every swapped sprite that still exists its own material back.
    virtual void Restore() = 0;
};

// Follows exactly the next shot the session's turn logic fires. Its subscriptions and its show
// hold it; it goes with the event it waits on.
class RainbowEffectOnPieces : public std::enable_shared_from_this<RainbowEffectOnPieces> {
public:
    static constexpr float kRemovalDelay = 1.0f;
    static constexpr float kShowDuration = 2.0f;
    static constexpr float kFlashAlpha = 0.5f;

    // The presenter in use for the next effects; none shows nothing (timing stays).
    // The flash follows the power visuals' flash curve (an empty curve gives no flash).
    static void SetPresenter(std::shared_ptr<IRainbowPresenter> presenter, engine::AnimationCurve flashScreenCurve = {});
    static const std::shared_ptr<IRainbowPresenter>& Presenter();
    // None when the session has no turn logic that fires shots.
    static std::shared_ptr<RainbowEffectOnPieces> Start(board::LevelSession& session);
    using ShotFiredEvent = engine::EventView<const std::vector<board::TurnLogic::Shot>&, board::ResolveState&>;
    // Follows the next shot of the given event.
    static std::shared_ptr<RainbowEffectOnPieces> Start(board::LevelSession& session, ShotFiredEvent shotFired);

    // The pieces that shimmer, the rainbow ball last when found.
    const std::vector<board::FWPiece*>& Pieces() const { return pieces_; }
    board::FWPiece* RainbowPiece() const { return rainbowPiece_; }

    void AllHitsApplied(const std::vector<board::HitMark>& allHits);

private:
    explicit RainbowEffectOnPieces(board::LevelSession& session) : session_(session) {}
    Fibers::Coroutine PreResolveExecute();
    Fibers::Coroutine DoRainbowEffect(std::shared_ptr<RainbowEffectOnPieces> self);

    [[maybe_unused]] board::LevelSession& session_;
    board::ResolveState* resolveState_ = nullptr;
    board::FWPiece* rainbowPiece_ = nullptr;
    std::vector<board::FWPiece*> pieces_;
    std::shared_ptr<IRainbowPresenter> presenter_;
    engine::AnimationCurve flashCurve_;
    engine::Subscription shotSubscription_;
    engine::Subscription hitsSubscription_;
};

}  // namespace powers
