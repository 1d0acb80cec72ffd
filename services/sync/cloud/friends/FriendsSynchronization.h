// The signed-in player's friends and each friend's public settings: downloaded in new-session runs
// (or at once when the accounts ask), kept in a signed stored preference, read by the settings store.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/sync/settings/IFriendsCache.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::FriendsSynchronization {

namespace Api = VantrelCloud::Api;
using VantrelCloud::RequestManagement::AuthenticationMode;
using FriendUsers = std::vector<Api::CloudUser>;
using FriendSettings = std::vector<::Vantrel::UserSettingsForCloudUser>;

// Written as {"friendsSettings": [...], "friendsUsers": [...]}; a friend's "authSecret" is never written.
struct PersistableState {
    std::shared_ptr<FriendSettings> FriendsSettings = std::make_shared<FriendSettings>();
    std::shared_ptr<FriendUsers> CloudUsers = std::make_shared<FriendUsers>();
};

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    // Each setter replaces its list and saves the whole state at once.
    virtual void SetFriendsSettings(FriendSettings settings) = 0;
    virtual std::shared_ptr<const FriendSettings> GetFriendsData() = 0;
    virtual void SetFriendsUsers(FriendUsers users) = 0;
    virtual std::shared_ptr<const FriendUsers> GetFriendsUsers() = 0;
};

// Loads once, when made (a missing or tampered entry reads as two empty lists), and drops every
// friend without an external id from what it hands out; the cleaned list is saved with the next change.
class PersistedStateHandler final : public IPersistedStateHandler, public ::Vantrel::IFriendsCache {
public:
    explicit PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> localStorageObject);

    void SetFriendsSettings(FriendSettings settings) override;
    std::shared_ptr<const FriendSettings> GetFriendsData() override { return state.FriendsSettings; }
    void SetFriendsUsers(FriendUsers users) override;
    std::shared_ptr<const FriendUsers> GetFriendsUsers() override { return state.CloudUsers; }

    std::shared_ptr<const FriendUsers> GetFriendsCloudUser() override { return state.CloudUsers; }
    std::shared_ptr<const FriendSettings> GetFriendsSettings() override { return state.FriendsSettings; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> localStorageObject;
    PersistableState state;
};

class IFriendsEvents {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FriendsSynchronization.IFriendsEvents";
    virtual ~IFriendsEvents() = default;
    virtual engine::EventView<> FriendsAndSettingsSynchronized() = 0;
};

class IFriendsDataDownloader {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FriendsSynchronization.IFriendsDataDownloader";
    virtual ~IFriendsDataDownloader() = default;
    // Downloads and applies at once, outside any run and whatever the user-authenticated switch
    // says. The downloader outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine UpdateFriendDataNow() = 0;
    // Empties both lists; raises nothing.
    virtual void ResetData() = 0;
};

class FriendsDataDownloader final : public CloudSynchronization::CloudSynchronizable<std::shared_ptr<Api::GetFriendsDataResult>>,
                                    public IFriendsEvents,
                                    public IFriendsDataDownloader {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FriendsSynchronization.FriendsDataDownloader";
    static void Describe(core::reflection::Registry& registry);

    FriendsDataDownloader(std::shared_ptr<Api::IRequestFactory> requestFactory,
                          std::shared_ptr<IPersistedStateHandler> stateHandler,
                          std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
        : requestFactory(std::move(requestFactory)), stateHandler(std::move(stateHandler)),
          cloudSynchronizer(std::move(cloudSynchronizer)) {}

    // The untyped faces stay visible beside the typed ones.
    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::User; }
    // No result for a failed download or an answer with neither friends nor settings.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::shared_ptr<Api::GetFriendsDataResult>> result) override;
    // Replaces both lists (nothing is merged) and raises FriendsAndSettingsSynchronized.
    void OnNewData(std::shared_ptr<Api::GetFriendsDataResult> answer) override;

    engine::EventView<> FriendsAndSettingsSynchronized() override { return engine::EventView<>(friendsAndSettingsSynchronized); }
    Fibers::Coroutine UpdateFriendDataNow() override;
    void ResetData() override;

private:
    engine::Event<> friendsAndSettingsSynchronized;
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<IPersistedStateHandler> stateHandler;
    // Weak: the synchronizer holds this entry, and a strong hold back would keep both alive for good.
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
};

class FriendsSynchronizationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FriendsSynchronization.FriendsSynchronizationSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<::Vantrel::IFriendsCache> friendsCache;
    std::shared_ptr<IFriendsEvents> friendsEvents;
    std::shared_ptr<IFriendsDataDownloader> friendsDataDownloader;
};

class FriendsSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<FriendsSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName =
        "VantrelModules.FriendsSynchronization.FriendsSynchronizationSystemBuilder";
    static constexpr const char* STORAGE_DOMAIN = "UserSettings";
    static constexpr const char* STORAGE_KEY = "FriendData";
    static void Describe(core::reflection::Registry& registry);

    FriendsSynchronizationSystemBuilder(std::shared_ptr<Api::IRequestFactory> requestFactory,
                                        std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
        : requestFactory(std::move(requestFactory)), cloudSynchronizer(std::move(cloudSynchronizer)) {}

    // Registers the downloader with the synchronizer at priority 0.
    std::shared_ptr<Foundation::ISystem> Build() override;
    std::shared_ptr<FriendsSynchronizationSystem> BuildSystem();

private:
    std::shared_ptr<Api::IRequestFactory> requestFactory;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
};

}  // namespace VantrelModules::FriendsSynchronization

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::FriendsSynchronization::PersistableState> {
    static std::string Encode(const VantrelModules::FriendsSynchronization::PersistableState& data);
    static std::optional<VantrelModules::FriendsSynchronization::PersistableState> Decode(const std::string& text);
};
