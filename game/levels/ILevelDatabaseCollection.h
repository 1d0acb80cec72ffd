// The finder of the run's level databases, as proxies and features reach it.
#pragma once

#include "engine/scene/ObjectCast.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/MapIdentifier.h"

#include <memory>
#include <string>
#include <string_view>

namespace levels {

class ILevelDatabaseCollection {
public:
    static constexpr std::string_view QualifiedName = "Levels.ILevelDatabaseCollection";
    virtual ~ILevelDatabaseCollection() = default;
    virtual void RegisterLevelDatabaseListener(const std::string& mapIdentifier) = 0;
    virtual void UpdateLevelDatabasesIfAvailable() = 0;
    // The map's database as found (downloaded copy first, shipped copy otherwise), given the
    // collection's difficulty modifier; none when the map has none.
    virtual std::shared_ptr<LevelDatabase> GetLevelDatabase(const MapIdentifier& map) = 0;
    // A downloaded database that failed at level open: reports `error`, forgets the copy and
    // answers from the shipped database from then on. False when the map has no downloaded copy.
    virtual bool DropDownloadedDatabase(const MapIdentifier&, const std::string&) { return false; }

    // The map's database when it is a T, else none. Asked on many frames: ObjectCast tells the class
    // from the answers of earlier casts, where a dynamic cast walks the class graph each time.
    template <class T> std::shared_ptr<T> GetLevelDatabase(const MapIdentifier& map) {
        std::shared_ptr<LevelDatabase> database = GetLevelDatabase(map);
        T* found = engine::ObjectCast<T>(database.get());
        return found ? std::shared_ptr<T>(std::move(database), found) : nullptr;
    }

    // The run's collection, which proxies walk from. Set by whoever builds the collection (the
    // level database system); none until then. Reset clears it for tests.
    static std::shared_ptr<ILevelDatabaseCollection> Current() { return current_.lock(); }
    static void SetCurrent(const std::shared_ptr<ILevelDatabaseCollection>& collection) { current_ = collection; }
    static void Reset() { current_.reset(); }

private:
    static inline std::weak_ptr<ILevelDatabaseCollection> current_;
};

}  // namespace levels
