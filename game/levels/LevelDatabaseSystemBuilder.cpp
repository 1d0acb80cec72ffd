#include "game/levels/LevelDatabaseSystemBuilder.h"

namespace levels {

LevelDatabaseSystem LevelDatabaseSystemBuilder::Build(LevelDatabaseClassRegistry classes) const {
    auto registry = std::make_shared<LevelDifficultyModifiersRegistry>();
    auto collection = std::make_shared<LevelDatabaseCollection>(bundles_, analytics_, registry, std::move(classes));
    ILevelDatabaseCollection::SetCurrent(collection);
    return LevelDatabaseSystem{collection, registry};
}

}  // namespace levels
