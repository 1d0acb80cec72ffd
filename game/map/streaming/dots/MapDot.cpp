/*
 * Gives dots their link to level data and to the parts of their template. Setting a LevelId stores
 * the index and refreshes the dot at once, and the refresh looks the level up again through the
 * dot's own LevelContext. ChildPaths serves the Awake methods, turning path strings into objects.
 */
#include "game/map/streaming/dots/MapDot.h"

#include "engine/device/Application.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/dots/MapDotServices.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void MapDot::DescribeProperties(OmbrelUI::OverridePropertyTable& table) {
    table.Property<MapDot, std::int32_t>("LevelId", nullptr, [](MapDot& dot, std::int32_t value) { dot.SetLevelId(value); });
}

void MapDot::SetLevelId(int levelId) {
    // Stored before the refresh, because UpdateUI reads it back through Level and LevelId.
    dotIndex = levelId;
    if (engine::Application::isPlaying()) UpdateUI();
    else UpdateUI(false);
}

levels::LevelProxy MapDot::Level() const {
    const auto database = LevelContext();
    if (!database) return levels::LevelProxy::Invalid();
    return levels::LevelProxy(*database, {dotIndex});
}

std::shared_ptr<levels::LevelDatabase> MapDot::MainDatabase() {
    const auto& collection = MapDotServices::Current().levelDatabases;
    // A missing collection gives null, which Level turns into the invalid proxy.
    return collection ? collection->GetLevelDatabase(levels::MapIdentifier("Main")) : nullptr;
}

engine::GameObject* ChildPaths::Find(engine::Component& owner, const std::string& path) {
    engine::GameObject* self = owner.gameObject();
    if (!self) return nullptr;
    // A caller for whom an empty path means "no such part" has to test for it before calling.
    if (path.empty()) return self;
    engine::Transform* found = self->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

std::vector<std::string> ChildPaths::ReadList(const engine::AssetValue& value) {
    std::vector<std::string> out;
    // An item that is not a string becomes "" to hold its position: "A", 5, "B" gives "A", "",
    // "B". A value that is not an array gives an empty list.
    if (const auto* list = value.AsArray())
        for (const auto& item : *list) out.push_back(item.AsString() ? *item.AsString() : std::string());
    return out;
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
