/*
 * Builds metadata objects from the class name and JSON text that a stub carries. Register fills
 * two maps together, name to factory and type to name, so an object can be made from its stored
 * name and the name found again from its type.
 */
#include "game/levels/LevelMetaData.h"

#include "runtime/json/MiniJSON.h"

#include <stdexcept>

namespace levels {

using VantrelModules::JSON::Hashtable;

void GateMetaData::Read(const Hashtable& table) {
    gateIndex = table.getInt("gateIndex", 0);
    levelCount = table.getInt("levelCount", 0);
}

void LevelMetaDataRegistry::Register(std::string name, std::type_index type, Factory factory) {
    if (factories_.contains(name)) throw std::logic_error("Level metadata class registered twice: " + name);
    // `name` is copied here before the next line moves it away. A type registered under a second
    // name keeps its first one in this map, since emplace does not overwrite.
    names_.emplace(type, name);
    factories_.emplace(std::move(name), std::move(factory));
}

std::shared_ptr<LevelMetaData> LevelMetaDataRegistry::Decode(std::string_view className, std::string_view json) const {
    const auto found = factories_.find(std::string(className));
    if (found == factories_.end()) return nullptr;
    auto decoded = VantrelModules::JSON::MiniJSON::jsonDecode(json);
    // An empty text reads as an object without keys; anything else that is no object is refused.
    if (!decoded.isHashtable() && !json.empty()) return nullptr;
    auto metaData = found->second();
    // Without a table only an empty text gets this far, and the object then keeps its defaults.
    if (decoded.isHashtable()) metaData->Read(*decoded.asHashtable());
    return metaData;
}

bool LevelMetaDataRegistry::Contains(std::string_view className) const { return factories_.contains(std::string(className)); }

std::string LevelMetaDataRegistry::NameOf(std::type_index type) const {
    const auto found = names_.find(type);
    return found == names_.end() ? std::string() : found->second;
}

LevelMetaDataRegistry& LevelMetaDataRegistry::Current() {
    // A function-local static is filled once, on the first call, so the classes are present before
    // a caller can look one up.
    static LevelMetaDataRegistry registry = [] {
        LevelMetaDataRegistry filled;
        RegisterLevelMetaDataTypes(filled);
        return filled;
    }();
    return registry;
}

void RegisterLevelMetaDataTypes(LevelMetaDataRegistry& registry) {
    registry.Register<LevelMetaData>();
    registry.Register<GateMetaData>();
    registry.Register<PuzzleLevelMetaData>();
    registry.Register<LevelAssetMetaData>();
    registry.Register<BossLevelMetaData>();
    registry.Register<EndlessLevelMetaData>();
    registry.Register<RewardLevelMetaData>();
    registry.Register<DummyLevelMetaData>();
}

}  // namespace levels
