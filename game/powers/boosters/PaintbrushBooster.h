// The paintbrush: which colour group near the bottom is repainted into which colour, and the painter's sweep.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/powers/boosters/BoosterLogic.h"

#include <utility>
#include <vector>

namespace board {
class Piece;
}

namespace powers {

class ColorChangeHelicopterEffectTargetFinder {
public:
    struct Target {
        std::vector<board::Piece*> piecesToRecolor;
        board::MatchFlag newColor;
    };

    // Pieces by colour: the board's order inside a colour, first appearance among colours.
    class GroupedPieces {
    public:
        explicit GroupedPieces(const std::vector<board::Piece*>& piecesToGroup);
        std::vector<board::Piece*> GetPiecesInColor(const board::MatchFlag& color) const;
        std::vector<std::vector<board::Piece*>> GetPiecesInColors(const std::vector<board::MatchFlag>& colors) const;
        std::vector<board::MatchFlag> GetAllColors() const;
        // Empty colour when the list is empty.
        board::MatchFlag GetColorWithTheLeastPieces(const std::vector<board::MatchFlag>& colors) const;
        board::MatchFlag GetColorWithTheMostPieces(const std::vector<board::MatchFlag>& colors) const;
        // Ascending by size; ties keep their order, except that three lists are sorted by three
        // compare-and-swaps (1-2, 1-3, 2-3), each only when the first is strictly larger.
        static void SortByOccurances(std::vector<std::vector<board::Piece*>>& lists);

        std::vector<std::pair<board::MatchFlag, std::vector<board::Piece*>>> groupedPieces;
    };

    // paintbrushRows is BoosterConfig "PaintbrushRows"; current is the colour of the cannon's main ball.
    ColorChangeHelicopterEffectTargetFinder(board::LevelSession& session, int paintbrushRows, board::MatchFlag current);

    // The new colour is empty when no other colour is to be had: nothing is painted then.
    Target Find();
    std::vector<board::Piece*> GetAllMatchablePiecesBelowRow(int row) const;
    board::MatchFlag GetOldColor(const GroupedPieces& grouped) const;
    board::MatchFlag GetNewColor(const board::MatchFlag& oldColor) const;
    // The colours of the level's spawn list, in its order, duplicates kept.
    std::vector<board::MatchFlag> GetSpawnableColors() const;
    std::vector<board::MatchFlag> GetEnabledPowerupColors() const;

private:
    board::LevelSession& session_;
    int paintbrushRows_;
    board::MatchFlag current_;
};

// The painter's art: where it flies, its drops and each repaint's effect. Optional.
// Port: filled by game/presentation/level/boosters/PaintbrushPainter.h (composed by game/boot/BootRegistration.cpp and
// apps/ScreenLevel.cpp, handed out by GameView); stand-in: tests/game/powers/boosters/PaintbrushTests.cpp.
class IPaintbrushView {
public:
    virtual ~IPaintbrushView() = default;
    // The booster's own picture, shown from its start until the painter starts.
    virtual void ShowEffectPivot() {}
    virtual void HideEffectPivot() = 0;
    virtual void PainterStarted(const board::MatchFlag& newColor) = 0;
    virtual Fibers::Coroutine SlideIn(engine::Vector2 firstPoint) = 0;
    // The painter's position during the sweep, in board space, in front of the piece at `depth`.
    virtual void PainterAt(engine::Vector2 position, float depth) = 0;
    // A freshly painted piece: its paint effect and growth.
    virtual void Painted(board::Piece& newPiece) = 0;
    virtual Fibers::Coroutine SlideOut() = 0;
};

// Port: filled by game/presentation/level/view/GameView; stand-in: tests/game/powers/boosters/PaintbrushTests.cpp.
class IPaintbrushGameView {
public:
    virtual ~IPaintbrushGameView() = default;
    virtual IPaintbrushView* PaintbrushView() = 0;
};

// The helicopter cat's logic: find the target, sweep it lowest first, repaint as it passes.
class ColorChangeHelicopterEffect {
public:
    static constexpr float kSinglePointSweep = 0.75f;
    static constexpr float kSweepPerPoint = 0.2f;
    static constexpr float kMinSweep = 2.5f;
    static constexpr float kMaxSweep = 5.0f;

    static float SweepDuration(int points);
    // Replaces the piece by one of its own class in the new colour on the same tile.
    static board::Piece* Repaint(board::Piece& piece, const board::MatchFlag& newColor);
    // The painter's whole life; the sweep follows `paintCurve` (linear when empty). Yielded by the
    // booster's Logic, whose session (and view) outlive it as BoosterLogic says.
    static Fibers::Coroutine AnimationLogic(board::LevelSession& session, ColorChangeHelicopterEffectTargetFinder::Target target,
                                            IPaintbrushView* view, engine::AnimationCurve paintCurve);
};

class PaintbrushBoosterLogic : public BoosterLogic {
    BOOSTER_TEMPLATE(PaintbrushBoosterLogic)
    // `session` outlives the coroutine, as BoosterLogic::Logic says.
    Fibers::Coroutine Logic(board::LevelSession& session) override;

    // Stand-in for BoosterConfig "PaintbrushRows" until the booster configuration section lands.
    int paintbrushRows = 3;
    engine::AnimationCurve helicopterCatPaintCurve;
};

}  // namespace powers
