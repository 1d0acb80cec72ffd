// The "slides-and-ladders" feature type: the handler the feature manager drives, with the merge of
// the instance record, the notifications, the time left, and the providers the model reads the
// active instance and the section through.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Event.h"
#include "game/map/features/mapfeature/MapFeatureHandler.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class IMapStreamerCollection;
}
namespace levels {
class ILevelDatabaseCollection;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// Stores the player data after a change (the game saves the user settings locally).
class ISlidesAndLaddersSave {
public:
    virtual ~ISlidesAndLaddersSave() = default;
    virtual void Save() = 0;
};

class ISlidesAndLaddersHandler {
public:
    virtual ~ISlidesAndLaddersHandler() = default;
    // The active instance's records; none while no instance runs.
    virtual std::shared_ptr<SlidesAndLaddersInstanceCustomData> InstanceCustomData() = 0;
    virtual std::shared_ptr<SlidesAndLaddersMetaData> MetaData() = 0;

    // The custom data or the metadata by class; none for any other class.
    template <class T>
    std::shared_ptr<T> GetDataInstance() {
        if constexpr (std::is_same_v<T, SlidesAndLaddersInstanceCustomData>) return InstanceCustomData();
        else if constexpr (std::is_same_v<T, SlidesAndLaddersMetaData>) return MetaData();
        else return nullptr;
    }
};

// Reads the active instance's record anew on every call.
template <class T>
class FeatureDataProvider final : public IDataProvider<T> {
public:
    explicit FeatureDataProvider(std::weak_ptr<ISlidesAndLaddersHandler> handler) : handler_(std::move(handler)) {}
    std::shared_ptr<T> Get() override {
        const auto handler = handler_.lock();
        return handler ? handler->template GetDataInstance<T>() : nullptr;
    }

private:
    std::weak_ptr<ISlidesAndLaddersHandler> handler_;
};

// The current section on every call.
template <class T>
class ConfigProvider final : public IDataProvider<T> {
public:
    explicit ConfigProvider(std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<T>> getter) : getter_(std::move(getter)) {}
    std::shared_ptr<T> Get() override { return getter_ ? getter_->Get() : nullptr; }

private:
    std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<T>> getter_;
};

// What the event's map view reads: the maps' level databases and settings, and the account's
// synchronisations of friends and settings.
// Port: filled by game/boot/liveevents/SlidesAndLaddersAdapters.h (SlidesAndLaddersMapViewProvider);
// none in tests of the model.
class ISlidesAndLaddersMapViewProvider {
public:
    virtual ~ISlidesAndLaddersMapViewProvider() = default;
    virtual std::shared_ptr<levels::ILevelDatabaseCollection> LevelDatabaseCollection() = 0;
    virtual std::shared_ptr<MapStreaming::IMapStreamerCollection> MapStreamerCollection() = 0;
    // The callback runs after every synchronisation while the returned subscription lives; an
    // empty subscription where there is no account.
    virtual engine::Subscription SubscribeToFriendsAndSettingsSynced(std::function<void()> callback) = 0;
};

struct SlidesAndLaddersHandlerServices {
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    std::shared_ptr<ISlidesAndLaddersSave> save;
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The event's map side; asked for only when the player switches maps.
    std::shared_ptr<MapFeature::IMapFeatureProvider> mapFeatureProvider;
    // The maps' settings for the event's views and what its map view reads; both optional (a
    // headless run streams no map).
    std::shared_ptr<MapStreaming::IMapStreamerCollection> mapStreamerCollection;
    std::shared_ptr<ISlidesAndLaddersMapViewProvider> mapViewProvider;
};

// Lifetime: the feature manager keeps the handler for the run and outlives nothing of it here;
// the handler holds the manager by reference as every map feature does.
class SlidesAndLaddersHandler final
    : public MapFeature::MapFeatureHandlerOf<SlidesAndLaddersInstanceCustomData, SlidesAndLaddersMetaData, SlidesAndLaddersTypeCustomData>,
      public FM::IFeatureNotifications,
      public ISlidesAndLaddersHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersHandler";
    static constexpr const char* DisplayName = "Slides and Ladders 🎲";
    static constexpr const char* VersionDescription = "Use Rewards to set the rewards for completing this challenge.";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service (the map side may come later).
    explicit SlidesAndLaddersHandler(SlidesAndLaddersHandlerServices services);

    std::shared_ptr<SlidesAndLaddersInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<SlidesAndLaddersInstanceCustomData>();
    }
    std::shared_ptr<SlidesAndLaddersTypeCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<SlidesAndLaddersTypeCustomData>();
    }
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    std::string FeatureType() const override { return std::string(kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 1; }
    // std::logic_error: there is no older version to come from.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& timeLeft, const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    std::string GetTimeLeftAsText() override;

    std::shared_ptr<SlidesAndLaddersInstanceCustomData> InstanceCustomData() override;
    std::shared_ptr<SlidesAndLaddersMetaData> MetaData() override;
    // The active instance's id; none without one.
    std::optional<std::string> ActiveInstanceId();
    // Stabilised whole seconds to the active instance's end; −1 without one.
    int SecondsLeft();
    std::shared_ptr<PersistableState> GetPersistableState();
    const std::shared_ptr<ISlidesAndLaddersLevelDatabase>& LevelDatabase() const { return services_.levelDatabase; }
    std::vector<ItemAmount> GetFeatureRewards();
    void DeactivateFeature();
    void Save();
    // The maps' settings the event's views stream the event map with; none when none was given.
    const std::shared_ptr<MapStreaming::IMapStreamerCollection>& MapStreamerCollection() const { return services_.mapStreamerCollection; }
    const std::shared_ptr<ISlidesAndLaddersMapViewProvider>& MapViewProvider() const { return services_.mapViewProvider; }
    void SetMapFeatureProvider(std::shared_ptr<MapFeature::IMapFeatureProvider> provider) { services_.mapFeatureProvider = std::move(provider); }

protected:
    MapFeature::IMapFeatureProvider& MapFeatureProvider() override;
    // The record with the more claimed chests wins, on a tie the one further along (the local one
    // when even), and the merged record takes all of the winner's progress.
    void MergeFeatureInstanceStatesImplementor(SlidesAndLaddersInstanceCustomData& toMerge, const SlidesAndLaddersInstanceCustomData* current,
                                               const SlidesAndLaddersInstanceCustomData* cloud) override;
    void MergeFeatureTypeStateImplementor(SlidesAndLaddersTypeCustomData&, const SlidesAndLaddersTypeCustomData*,
                                          const SlidesAndLaddersTypeCustomData*) override {}

private:
    SlidesAndLaddersHandlerServices services_;
    // The run's store, which outlives the handler; held weakly so no ring forms through it.
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
};

// The event's stored classes and its handler, for the type registry.
void RegisterSlidesAndLaddersTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
