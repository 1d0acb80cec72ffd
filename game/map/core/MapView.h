// MapView: the map view base as this game's map screens use it: friends-and-settings
// synchronisation from the account, the level type that marks a played level as this map's, and
// the collections from the manager repository.
#pragma once

#include "engine/scene/Event.h"
#include "game/map/streaming/view/MapViewBase.h"

#include <functional>
#include <memory>
#include <string>

namespace VantrelModules::SagaCore {

class MapView : public PuzzleGame::MapStreaming::MapViewBase {
public:
    // The type of level this map shows.
    virtual std::string LevelType() const = 0;

protected:
    // The account's FriendsAndSettingsSynced event.
    virtual engine::EventView<> FriendsAndSettingsSynced() = 0;

    engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) override {
        return FriendsAndSettingsSynced().Subscribe(std::move(callback));
    }
    bool LastPlayedLevelBelongsToCurrentMap() override { return lastLevelPlayedType() == LevelType(); }
    std::shared_ptr<levels::LevelDatabaseCollection> LevelDatabaseCollection() override;
    std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamerCollection> MapStreamerCollection() override;
};

}  // namespace VantrelModules::SagaCore
