// While the super aim is on, aiming dims every piece not of the colour about to be shot.
#pragma once

#include "engine/Event.h"

#include <functional>
#include "game/board/MatchFlag.h"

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
    using AimEvent = engine::Event<board::AimingState&>;

    // The piece's visuals; by default the component on the piece's scene object.
    using VisualsLookup = std::function<board::PieceVisuals*(board::Piece&)>;

    SuperAimPieceHighlighter(board::LevelSession& levelSession, AimEvent& aimingStarted, AimEvent& aimingEnded,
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
    AimEvent& started_;
    AimEvent& ended_;
    VisualsLookup visualsOf_;
    std::optional<AimEvent::Token> startedToken_;
    std::optional<AimEvent::Token> endedToken_;
};

}  // namespace powers
