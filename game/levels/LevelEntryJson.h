// Level collection entries and level databases on disk: JSON tables whose "_type_" names the
// class (see docs/level-databases.md). Bad documents are refused with a message, never thrown.
#pragma once

#include "game/levels/LevelDatabase.h"
#include "runtime/json/JsonValue.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace levels {

struct LevelEntryLoad {
    std::shared_ptr<LevelCollectionEntry> entry;
    std::string error;  // "<source>: <problem>" when refused
};

// A level asset (any class the level asset reader knows) or a group asset ("GateAsset",
// "LevelSequenceAsset").
LevelEntryLoad DecodeLevelEntry(std::string_view text, std::string_view sourceName);

// Reads "levelStubs" of a database or group document into `stubs`; an error text on refusal.
std::string ReadLevelStubs(const VantrelModules::JSON::Hashtable& document, std::vector<LevelStub>& stubs);

// The classes of map databases by "_type_" name, filled explicitly; a second class under one name
// is refused at once.
class LevelDatabaseClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<LevelDatabase>()>;
    void Register(std::string typeName, Factory factory);
    bool Contains(std::string_view typeName) const { return factories_.contains(std::string(typeName)); }
    std::shared_ptr<LevelDatabase> Create(std::string_view typeName) const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

struct LevelDatabaseLoad {
    std::shared_ptr<LevelDatabase> database;
    std::string error;
};

LevelDatabaseLoad DecodeLevelDatabase(std::string_view text, std::string_view sourceName, const LevelDatabaseClassRegistry& classes);

}  // namespace levels
