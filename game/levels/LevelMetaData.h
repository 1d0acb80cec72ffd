// The small metadata objects that level stubs carry as JSON, and the registry that finds their
// classes by the name a stub stores ("GateMetaData", "LevelAsset+MetaData").
#pragma once

#include "runtime/json/JsonValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace levels {

class LevelMetaData {
public:
    static constexpr std::string_view ClassName = "LevelMetaData";
    virtual ~LevelMetaData() = default;
    // Reads the class's own keys from the decoded object; unknown keys are ignored.
    virtual void Read(const VantrelModules::JSON::Hashtable&) {}
};

class GateMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "GateMetaData";
    int gateIndex = 0;
    int levelCount = 0;
    void Read(const VantrelModules::JSON::Hashtable& table) override;
};

class PuzzleLevelMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "PuzzleLevelMetaData";
};

// The metadata of the game's level asset class (nested in it, hence its two-part name).
class LevelAssetMetaData : public PuzzleLevelMetaData {
public:
    static constexpr std::string_view ClassName = "LevelAsset+MetaData";
};

class BossLevelMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "BossLevelMetaData";
};

class EndlessLevelMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "EndlessLevelMetaData";
};

class RewardLevelMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "RewardLevelMetaData";
};

class DummyLevelMetaData : public LevelMetaData {
public:
    static constexpr std::string_view ClassName = "DummyLevelMetaData";
};

// Metadata classes by stored name. Filled explicitly (RegisterLevelMetaDataTypes); a second class
// under one name is refused at once.
class LevelMetaDataRegistry {
public:
    using Factory = std::function<std::shared_ptr<LevelMetaData>()>;

    template <class T> void Register() {
        Register(std::string(T::ClassName), typeid(T), [] { return std::make_shared<T>(); });
    }
    void Register(std::string name, std::type_index type, Factory factory);

    // A new object of the named class read from `json`; none for an unknown name or text that is
    // not a JSON object.
    std::shared_ptr<LevelMetaData> Decode(std::string_view className, std::string_view json) const;
    bool Contains(std::string_view className) const;
    // The stored name of a registered class, empty when it has none.
    std::string NameOf(std::type_index type) const;

    // The registry of the run, holding the eight classes of the level data.
    static LevelMetaDataRegistry& Current();

private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

void RegisterLevelMetaDataTypes(LevelMetaDataRegistry& registry);

}  // namespace levels
