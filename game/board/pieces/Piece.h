// The base of every object that stands on a board tile: its tile index, rotation, layer and hooks.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/board/grid/Tile.h"
#include "game/board/pieces/PieceId.h"

#include <string_view>

namespace engine {
class ComponentRegistry;
class Transform;
}

namespace board {

class Board;

// Declares a piece class's kind name: the type part of its PieceId, its key in the piece database
// and its name in the engine's class table.
#define BOARD_PIECE_CLASS(Name)                                      \
public:                                                              \
    static constexpr std::string_view ClassName = #Name;             \
    std::string_view TypeName() const override { return ClassName; }

// An engine behaviour on an object made from a template. A piece lives in the board's pool; the
// board only points at it. Its tile index mirrors the board's per-tile lists: writing TileIndex
// goes through the level's board.
class Piece : public engine::Behaviour {
public:
    ~Piece() override = default;

    // The run-time class name (see BOARD_PIECE_CLASS).
    virtual std::string_view TypeName() const = 0;
    // "prewarmAmount" and "direction"; every kind inherits them.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    virtual int TileLayer() const { return 0; }
    virtual int NumberOfVariants() const { return 1; }
    // By reference: the cluster searches and the colour collection read every piece's.
    virtual const board::MatchFlag& MatchFlag() const { return board::MatchFlag::NotMatchable; }
    virtual bool IsBasicPiece() const { return false; }
    virtual bool IsAttachment() const { return false; }
    virtual bool IsRotatable() const { return false; }
    // Right after the board takes the instance from its pool.
    virtual void SpawnedByBoard(board::Board& board) { (void)board; }
    // Once for each piece after the level is built.
    virtual void AfterBoardSetup(board::Board& board) { (void)board; }
    // After a shot prediction ran the hit code on the real pieces.
    virtual void PostPredictionCleanup() {}
    // The pool's spawn notification: forget the old tile without touching the board, and a bee's
    // claim from an earlier life in the pool.
    virtual void OnSpawned() {
        tileIndex = -1;
        targettedByBee = false;
    }
    virtual void DetachFromBoard() { SetTileIndex(-1); }
    // Onto its tile on the level's board: position, rotation, render layer of the board's root,
    // and depth layer 100 + 50 * TileLayer. Nothing happens off the board.
    virtual void AlignToTile();

    // The piece's scene transform, looked up once; none for a piece without an object.
    engine::Transform* cachedTransform();

    // The board of all pieces: the one whose pool the current level initialised last.
    static board::Board* StaticBoard();
    static void SetStaticBoard(board::Board* board);

    int TileIndex() const { return tileIndex; }
    // Moves the piece on the level's board (detach from the old tile, attach to the new one).
    // Throws std::logic_error when no board is current.
    void SetTileIndex(int value);

    board::Tile tile() const { return board::Tile(StaticBoard(), tileIndex); }
    board::Board* Board() const { return StaticBoard(); }

    int Direction() const { return direction; }
    // Stores the rotation and turns the object that many degrees about the view axis.
    void SetDirection(int degrees);

    PieceId TypeId() const { return PieceId(std::string(TypeName()), MatchFlag()); }

    bool targettedByBee = false;
    int tileIndex = -1;
    int direction = 0;
    // Set on the template: how many instances the board's pool makes in advance.
    int prewarmAmount = 0;

private:
    engine::Transform* cachedTransform_ = nullptr;
};

}  // namespace board
