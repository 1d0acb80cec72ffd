/*
 * Searches the objects the map's streamer has spawned for the dot with the wanted level id and
 * clicks it through the streamer, so no pointer is pressed.
 */
#include "apps/player/MapDots.h"

#include "game/map/core/MapFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"

namespace apps::player {

bool TapStreamedDot(VantrelModules::SagaCore::MapFlow& map, int dot) {
    namespace Streaming = VantrelModules::PuzzleGame::MapStreaming;
    VantrelModules::SagaCore::SagaMapView* view = map.GetMapContentController().MapView();
    Streaming::MapStreamer* streamer = view ? view->MapStreamer() : nullptr;
    if (!streamer) return false;
    for (const auto& [index, spawner] : streamer->SpawnedObjects()) {
        engine::Transform* object = spawner->SpawnedObject();
        // A spawner may hold no object, or one that is no dot; both are skipped.
        auto* placed = object ? object->gameObject()->GetComponent<Streaming::MapDotBase>() : nullptr;
        if (!placed || placed->LevelId() != dot) continue;
        streamer->DebugMapDotClick(placed);
        return true;
    }
    // MapPlayer's TapDot reports this as an unplaced dot, which ends its run as Stuck.
    return false;
}

}  // namespace apps::player
