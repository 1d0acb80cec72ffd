// Level attempts per map entity: an attempt counts at its first shot, and only the latest level
// of each map instance keeps a count, in the user settings "ma".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/seasonpass/saga/SeasonPassForSaga.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/UserSettingsGetter.h"

namespace VantrelModules::SeasonPass {

// A map and the identity of its current instance; none is kept apart from the empty text.
struct MapEntity {
    std::string Type;
    std::optional<std::string> GUID;
    friend bool operator==(const MapEntity&, const MapEntity&) = default;
};

// The compact JSON object {"type":..,"guid":..} in that order, and back (none when the key is
// not such an object).
std::string EncodeMapEntityKey(const MapEntity& entity);
std::optional<MapEntity> DecodeMapEntityKey(std::string_view key);

struct MapEntityAttempts {
    std::int32_t LatestLevelHumanNumber = -1;        // "latestLevelHumanNumber"
    std::int32_t LatestLevelNumberOfAttempts = 0;    // "latestLevelAttempts"
    std::vector<std::int32_t> AlreadyCompletedLevels;  // "alreadyCompletedLevels"
    friend bool operator==(const MapEntityAttempts&, const MapEntityAttempts&) = default;
};

class LevelAttemptsState : public Vantrel::IPersistableState<LevelAttemptsState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.LevelAttempts.PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"ma", false}; }
    // Written by hand so that the keys and the property order stay as earlier builds wrote them.
    static Vantrel::SettingsDescriptor Descriptor();
    JSON::JsonValue ToTree() const;
    static std::shared_ptr<LevelAttemptsState> FromTree(const JSON::JsonValue& tree);

    // Per key: the same latest level keeps the larger count, another level is taken over; the
    // completed levels are the union in first-seen order. The last cloud copy plays no part.
    void MergeFromOther(const LevelAttemptsState& newest, const LevelAttemptsState* last) override;

    std::map<std::string, MapEntityAttempts> Data;  // "mapEntityAttemptsData"
};

class IMapEntityDataProvider {
public:
    virtual ~IMapEntityDataProvider() = default;
    virtual std::string MapType() = 0;
    virtual bool ShouldStoreAlreadyCompletedLevels() = 0;
    virtual std::optional<std::string> GetCurrentGUID() = 0;
};

class IMapEntityDataProviderRegistry {
public:
    virtual ~IMapEntityDataProviderRegistry() = default;
    virtual void RegisterDataProvider(std::shared_ptr<IMapEntityDataProvider> provider) = 0;
    virtual MapEntity GetMapEntity(const LevelFacts& level) = 0;
    virtual bool ShouldStoreAlreadyCompletedLevels(const MapEntity& entity) = 0;
};

class MapEntityDataProviderRegistry final : public IMapEntityDataProviderRegistry {
public:
    static constexpr std::string_view NoInstances = "no_instances";
    void RegisterDataProvider(std::shared_ptr<IMapEntityDataProvider> provider) override { providers.push_back(std::move(provider)); }
    MapEntity GetMapEntity(const LevelFacts& level) override;
    bool ShouldStoreAlreadyCompletedLevels(const MapEntity& entity) override;

private:
    std::shared_ptr<IMapEntityDataProvider> Find(const std::string& mapType);
    std::vector<std::shared_ptr<IMapEntityDataProvider>> providers;
};

class IMapEntityExcludedMapTypesRegistry {
public:
    virtual ~IMapEntityExcludedMapTypesRegistry() = default;
    virtual void RegisterMapTypeAsExcluded(std::string mapType) = 0;
    virtual bool IsExcluded(const MapEntity& entity) = 0;
};

class MapEntityExcludedMapTypesRegistry final : public IMapEntityExcludedMapTypesRegistry {
public:
    void RegisterMapTypeAsExcluded(std::string mapType) override { excluded.push_back(std::move(mapType)); }
    bool IsExcluded(const MapEntity& entity) override;

private:
    std::vector<std::string> excluded;
};

// Raises FirstMoveUsed once per attempt, at the first positive MovesUsed of the attempt that
// started last; a newer attempt replaces the watched one.
class FirstMoveUsedOnLevelListener {
public:
    explicit FirstMoveUsedOnLevelListener(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents);
    engine::EventView<levels::LevelProxy> FirstMoveUsed() { return firstMoveUsed; }

private:
    void Watch(const std::shared_ptr<PuzzleCore::LevelPlaying::ILevelAttempt>& attempt);
    engine::Event<levels::LevelProxy> firstMoveUsed;
    engine::Subscription created;
    engine::Subscription moves;
};

class ISeasonPassLevelAttempts {
public:
    virtual ~ISeasonPassLevelAttempts() = default;
    virtual bool ShouldCountAttemptsOnLevel(const levels::LevelProxy& level) = 0;
    // The attempts counted so far at that level: 0 when the map instance's latest level is
    // another one, so the next attempt there is its first.
    virtual int GetNumberOfAttempts(const levels::LevelProxy& level) = 0;
    virtual void Clear() = 0;
};

class SeasonPassLevelAttempts final : public ISeasonPassLevelAttempts {
public:
    SeasonPassLevelAttempts(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                            std::shared_ptr<Vantrel::IUserSettingsGetter<LevelAttemptsState>> state,
                            std::shared_ptr<IMapEntityDataProviderRegistry> providers,
                            std::shared_ptr<IMapEntityExcludedMapTypesRegistry> excluded, std::shared_ptr<ILevelReader> reader,
                            FirstMoveUsedOnLevelListener& listener);
    bool ShouldCountAttemptsOnLevel(const levels::LevelProxy& level) override { return ShouldCount(reader->Read(level)); }
    int GetNumberOfAttempts(const levels::LevelProxy& level) override;
    void Clear() override;

private:
    bool ShouldCount(const LevelFacts& level);
    void CountAttempt(const levels::LevelProxy& level);
    std::map<std::string, MapEntityAttempts>& Data();

    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<Vantrel::IUserSettingsGetter<LevelAttemptsState>> state;
    std::shared_ptr<IMapEntityDataProviderRegistry> providers;
    std::shared_ptr<IMapEntityExcludedMapTypesRegistry> excluded;
    std::shared_ptr<ILevelReader> reader;
    engine::Subscription firstMove;
};

// The level attempts with the registries the game's client fills (map-entity providers, excluded
// map types); built once at start-up, the listener first.
struct SeasonPassLevelAttemptsSystem {
    std::unique_ptr<FirstMoveUsedOnLevelListener> Listener;
    std::shared_ptr<ISeasonPassLevelAttempts> LevelAttempts;
    std::shared_ptr<IMapEntityDataProviderRegistry> DataProviders;
    std::shared_ptr<IMapEntityExcludedMapTypesRegistry> ExcludedMapTypes;
};

SeasonPassLevelAttemptsSystem BuildSeasonPassLevelAttempts(PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents,
                                                           std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                           Vantrel::IUserSettingsGetterFactory& getters, std::shared_ptr<ILevelReader> reader);

}  // namespace VantrelModules::SeasonPass
