// The super aim's colour highlight during an aim.
#include "game/powers/boosters/SuperAimPieceHighlighter.h"

#include "engine/scene/GameObject.h"
#include "game/board/aim/AimInfo.h"
#include "game/board/pieces/Piece.h"
#include "game/board/pieces/PieceVisuals.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"

namespace powers {

// Dims the pieces that do not match the next shot during an aim, and manages one such highlighter
// per super-aim activation. A highlighter listens for aim starts until it is stopped, and for an
// aim's end only after a start that dimmed pieces. The two subscriptions are separate so that
// stopping in mid-aim still lets the end event restore the board. SuperAimHighlighting adds a
// highlighter on each activation and stops the newest on deactivation.
SuperAimPieceHighlighter::SuperAimPieceHighlighter(board::LevelSession& levelSession, AimEvent aimingStarted,
                                                   AimEvent aimingEnded, VisualsLookup visualsOf)
    : levelSession_(levelSession), ended_(aimingEnded), visualsOf_(std::move(visualsOf)) {
    if (!visualsOf_)
        visualsOf_ = [](board::Piece& piece) -> board::PieceVisuals* {
            engine::GameObject* object = piece.gameObject();
            return object ? object->GetComponent<board::PieceVisuals>() : nullptr;
        };
    startedSubscription_ = aimingStarted.Subscribe([this](board::AimingState& s) { AimingStarted(s); });
}

SuperAimPieceHighlighter::~SuperAimPieceHighlighter() {
    StopSuperAim();
    // Going while an aim is under way: nothing may stay dimmed.
    if (endedSubscription_.Connected()) {
        // A connected end subscription means that the pieces were dimmed and not yet restored.
        endedSubscription_.Unsubscribe();
        SetAll(nullptr);
    }
}

void SuperAimPieceHighlighter::AimingStarted(board::AimingState&) {
    const board::MatchFlag color = levelSession_.GetNextPieceToShoot().MatchFlag();
    // Without a colour nothing is dimmed, so there is no end to wait for either.
    if (color.IsEmpty()) return;
    SetAll(&color);
    endedSubscription_ = ended_.Subscribe([this](board::AimingState& s) { AimingEnded(s); });
}

void SuperAimPieceHighlighter::AimingEnded(board::AimingState&) {
    SetAll(nullptr);
    endedSubscription_.Unsubscribe();
}

void SuperAimPieceHighlighter::StopSuperAim() { startedSubscription_.Unsubscribe(); }

void SuperAimPieceHighlighter::SetAll(const board::MatchFlag* color) {
    board::GameBoard* board = levelSession_.Board();
    if (!board) return;
    for (board::Piece* piece : board->GetAllPiecesOnBoard()) {
        // A piece whose lookup gives no visuals is skipped.
        if (board::PieceVisuals* visuals = visualsOf_(*piece)) visuals->SetHighlighted(!color || piece->MatchFlag() == *color);
    }
}

SuperAimHighlighting::SuperAimHighlighting(board::LevelSession& levelSession, engine::EventView<> activated,
                                           engine::EventView<> deactivated, SuperAimPieceHighlighter::AimEvent aimingStarted,
                                           SuperAimPieceHighlighter::AimEvent aimingEnded,
                                           SuperAimPieceHighlighter::VisualsLookup visualsOf)
    : levelSession_(levelSession), started_(aimingStarted), ended_(aimingEnded), visualsOf_(std::move(visualsOf)) {
    activatedSubscription_ = activated.Subscribe([this] {
        // Two activations in a row would leave two highlighters reacting to the same aim, so the
        // earlier one is stopped first.
        if (!highlighters_.empty() && active_) highlighters_.back()->StopSuperAim();
        highlighters_.push_back(std::make_unique<SuperAimPieceHighlighter>(levelSession_, started_, ended_, visualsOf_));
        active_ = true;
    });
    deactivatedSubscription_ = deactivated.Subscribe([this] {
        // The stopped highlighter stays in the list: destroying it during an aim would restore the
        // pieces before that aim had ended.
        if (!highlighters_.empty()) highlighters_.back()->StopSuperAim();
        active_ = false;
    });
}

}  // namespace powers
