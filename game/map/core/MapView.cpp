/*
 * Looks up the level databases and the map streamers in the manager repository on every call and
 * keeps neither, so a map view works with what is registered at that moment.
 */
#include "game/map/core/MapView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/content/MapStreamerCollection.h"

namespace VantrelModules::SagaCore {

std::shared_ptr<levels::LevelDatabaseCollection> MapView::LevelDatabaseCollection() {
    return Foundation::ManagerRepository::TryGet<levels::LevelDatabaseCollection>();
}

std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamerCollection> MapView::MapStreamerCollection() {
    return Foundation::ManagerRepository::TryGet<PuzzleGame::MapStreaming::IMapStreamerCollection>();
}

}  // namespace VantrelModules::SagaCore
