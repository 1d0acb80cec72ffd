// The class-wide state of the board rules for one level, kept in one object with a reset.
#pragma once

#include "engine/math/Math.h"
#include "game/board/grid/TileSet.h"

#include <functional>

namespace board {

class Board;

// One context is current at a time. The process keeps a default one; a test or the app may
// install its own with Scope, and Reset() clears it between levels, so many levels can be
// played in one process without stale state.
class LevelContext {
public:
    // The board of all pieces: the last one whose pool was initialised.
    Board* staticBoard = nullptr;
    // Scratch set of the cluster and floater searches, cleared at the start of each search.
    TileSet ignoreTiles;
    // The tiles one group of the unattached-tiles search has seen; kept so that each search does
    // not grow a new table.
    TileSet groupTiles;
    // Where falling pieces land, in world space; set by the level screen while it shows.
    std::function<engine::Vector3()> FloorWorldPositionFunction;

    void Reset();

    static LevelContext& Current();

    // Makes a context current for its lifetime; the previous one comes back on destruction.
    class Scope {
    public:
        explicit Scope(LevelContext& context);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LevelContext* previous_;
    };
};

}  // namespace board
