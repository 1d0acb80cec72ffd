// The benchmark tables (model name to score) and the fallback table (model name to tier name),
// and the two selectors that turn a raw model name into a tier with them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/config/configuration/ConfigGetter.h"
#include "services/diagnostics/tiers/Tier.h"
#include "services/diagnostics/tiers/TieredPerformanceConfig.h"

namespace VantrelModules::TieredPerformance {

// Reads a shipped text resource by name; none when it does not exist.
using TextResourceLoader = std::function<std::optional<std::string>(const std::string& name)>;
// The engine's resources of the running game.
TextResourceLoader EngineTextResources();

// A table's members as read: a member's value is a number, or none when it is anything else.
using PassmarkTable = std::map<std::string, std::optional<double>>;

class IPassmarksDatabase {
public:
    virtual ~IPassmarksDatabase() = default;
    // -1 when the model is not listed or its value is not a number; otherwise the score, truncated
    // (and held within the range of int).
    virtual int GetPassmark(const std::string& rawModel) = 0;
    virtual const PassmarkTable& GetAllPassmarks() = 0;
    virtual const PassmarkDatabaseConfiguration& GetConfiguration() = 0;
};

class PassmarksDatabase final : public IPassmarksDatabase {
public:
    // Reads the table named by the configuration's File now; a missing resource, or text that is
    // not a JSON object, is an empty table.
    PassmarksDatabase(PassmarkDatabaseConfiguration databaseConfiguration, const TextResourceLoader& loader);
    int GetPassmark(const std::string& rawModel) override;
    const PassmarkTable& GetAllPassmarks() override { return passmarks; }
    const PassmarkDatabaseConfiguration& GetConfiguration() override { return databaseConfiguration; }

private:
    PassmarkDatabaseConfiguration databaseConfiguration;
    PassmarkTable passmarks;
};

using PrioritizedDatabases = std::vector<std::shared_ptr<IPassmarksDatabase>>;

class PassmarkDatabasesFactory {
public:
    PassmarkDatabasesFactory(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<TieredPerformanceConfig>> configGetter,
                             TextResourceLoader loader)
        : configGetter(std::move(configGetter)), loader(std::move(loader)) {}
    // One table per configuration of the current platform, in its order, which is the priority.
    PrioritizedDatabases CreatePrioritizedDatabases();

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<TieredPerformanceConfig>> configGetter;
    TextResourceLoader loader;
};

struct DevicePassmarkQueryResult {
    int Passmark = -1;
    int LowThreshold = -1;
    int HighThreshold = -1;
    std::string DatabaseName = Tier::NO_DATABASE;
};

class DevicePassmarkQuery {
public:
    DevicePassmarkQuery(std::string deviceModel, const PrioritizedDatabases& databases) : deviceModel(std::move(deviceModel)), databases(databases) {}
    // The first table that knows the model, or passmark -1, thresholds -1 and "None".
    DevicePassmarkQueryResult Execute() const;

private:
    std::string deviceModel;
    const PrioritizedDatabases& databases;
};

class IPassmarkTierSelector {
public:
    virtual ~IPassmarkTierSelector() = default;
    virtual Tier SelectTier(const std::string& rawModel) = 0;
};

// High at or above the upper threshold, Low at or below the lower one, Normal for any other
// positive score, else None; a threshold below 1 switches its rule off.
class PassmarkTierSelector final : public IPassmarkTierSelector {
public:
    explicit PassmarkTierSelector(PrioritizedDatabases passmarksDatabases) : passmarksDatabases(std::move(passmarksDatabases)) {}
    Tier SelectTier(const std::string& rawModel) override;

private:
    PrioritizedDatabases passmarksDatabases;
};

// The fallback table's members: a value is its text, or none when it is not text.
using RawModelToTierTable = std::map<std::string, std::optional<std::string>>;

class IFallbackDatabase {
public:
    virtual ~IFallbackDatabase() = default;
    virtual const RawModelToTierTable& GetRawModelsToTiers() = 0;
};

class FallbackDatabase final : public IFallbackDatabase {
public:
    static constexpr const char* RESOURCE_NAME = "RawModelToTier";
    // Reads "RawModelToTier" now; missing or not a JSON object, it is empty.
    explicit FallbackDatabase(const TextResourceLoader& loader);
    const RawModelToTierTable& GetRawModelsToTiers() override { return rawModelsToTiers; }

private:
    RawModelToTierTable rawModelsToTiers;
};

class IFallbackTierSelector {
public:
    virtual ~IFallbackTierSelector() = default;
    virtual Tier::TierType SelectTier(const std::string& rawModel) = 0;
};

// "low" and "high" in any letter case give Low and High; anything else ("normal" too) gives None.
class FallbackTierSelector final : public IFallbackTierSelector {
public:
    explicit FallbackTierSelector(std::shared_ptr<IFallbackDatabase> database) : database(std::move(database)) {}
    Tier::TierType SelectTier(const std::string& rawModel) override;

private:
    std::shared_ptr<IFallbackDatabase> database;
};

}  // namespace VantrelModules::TieredPerformance
