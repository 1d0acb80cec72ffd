/*
 * Keeps the one process-wide service set that Install and Reset overwrite in place.
 */
#include "game/map/streaming/dots/MapDotServices.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

MapDotServices& MapDotServices::Current() {
    static MapDotServices current;
    return current;
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
