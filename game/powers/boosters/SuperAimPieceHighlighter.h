// While the super aim is on, aiming dims every piece not of the colour about to be shot.
#pragma once

#include "engine/scene/Event.h"

#include <functional>
#include <memory>
#include <vector>
#include "game/board/pieces/MatchFlag.h"

#include <optional>

namespace board {
class LevelSession;
class Piece;
class PieceVisuals;
class AimingState;
}  // namespace board

namespace powers {

// Created on the cannon's SuperAimActivated, stopped on SuperAimDeactivated. The cannon's aiming
// events outlive the highlighter (the level screen owns the cannon).
class SuperAimPieceHighlighter {
public:
    using AimEvent = engine::EventView<board::AimingState&>;

    // The piece's visuals; by default the component on the piece's scene object.
    using VisualsLookup = std::function<board::PieceVisuals*(board::Piece&)>;

    SuperAimPieceHighlighter(board::LevelSession& levelSession, AimEvent aimingStarted, AimEvent aimingEnded,
                             VisualsLookup visualsOf = nullptr);
    ~SuperAimPieceHighlighter();
    SuperAimPieceHighlighter(const SuperAimPieceHighlighter&) = delete;
    SuperAimPieceHighlighter& operator=(const SuperAimPieceHighlighter&) = delete;

    void AimingStarted(board::AimingState& aimState);
    void AimingEnded(board::AimingState& aimState);
    // Stops reacting to new aims; an aim already under way still restores the pieces when it ends.
    void StopSuperAim();

private:
    // Highlights the pieces of `color`, or all pieces when none.
    void SetAll(const board::MatchFlag* color);

    board::LevelSession& levelSession_;
    // Subscribed to at each aim's start.
    AimEvent ended_;
    VisualsLookup visualsOf_;
    engine::Subscription startedSubscription_;
    engine::Subscription endedSubscription_;
};

// Makes a highlighter on every super-aim activation and stops it on deactivation, as the level
// session does with its cannon. An earlier highlighter is kept until its pending aim ends.
class SuperAimHighlighting {
public:
    SuperAimHighlighting(board::LevelSession& levelSession, engine::EventView<> activated, engine::EventView<> deactivated,
                         SuperAimPieceHighlighter::AimEvent aimingStarted, SuperAimPieceHighlighter::AimEvent aimingEnded,
                         SuperAimPieceHighlighter::VisualsLookup visualsOf = nullptr);
    SuperAimHighlighting(const SuperAimHighlighting&) = delete;
    SuperAimHighlighting& operator=(const SuperAimHighlighting&) = delete;

    bool Active() const { return !highlighters_.empty() && active_; }

private:
    board::LevelSession& levelSession_;
    SuperAimPieceHighlighter::AimEvent started_;
    SuperAimPieceHighlighter::AimEvent ended_;
    SuperAimPieceHighlighter::VisualsLookup visualsOf_;
    std::vector<std::unique_ptr<SuperAimPieceHighlighter>> highlighters_;
    bool active_ = false;
    engine::Subscription activatedSubscription_;
    engine::Subscription deactivatedSubscription_;
};

}  // namespace powers
