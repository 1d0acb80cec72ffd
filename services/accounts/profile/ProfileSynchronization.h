// Keeps the player's public profile in step between the device and the game web service, and the
// one front the game reaches it through. The cloud decides: after a synchronisation the local
// profile is the service's, with freshly assembled public data; name and avatar change only
// through the explicit create and update requests.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "engine/scene/Event.h"
#include "runtime/util/random/IRandom.h"
#include "services/accounts/profile/Profile.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::ProfileSynchronization {

using VantrelCloud::RequestManagement::AuthenticationMode;

class IProfileSynchronizer {
public:
    virtual ~IProfileSynchronizer() = default;
    // Synchronises whether or not a local profile exists, and applies the outcome at once.
    [[nodiscard]] virtual Fibers::Coroutine SynchronizeAndApply(Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    // Whether the service said, in this run, that it has no profile for the player.
    virtual bool CloudHasNoProfile() = 0;
};

// Device-signed, once per session, priority 0.
class ProfileSynchronizer final : public CloudSynchronization::CloudSynchronizable<ProfilePtr>, public IProfileSynchronizer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.ProfileSynchronizer";
    ProfileSynchronizer(std::shared_ptr<IPublicDataProvider> publicData, std::shared_ptr<IProfileCommandFactory> commands,
                        std::shared_ptr<IProfileCache> localCache, std::shared_ptr<IProfileCache> cloudCache,
                        std::shared_ptr<IProfileCloud> cloud)
        : publicData(std::move(publicData)), commands(std::move(commands)), localCache(std::move(localCache)),
          cloudCache(std::move(cloudCache)), cloud(std::move(cloud)) {}

    using CloudSynchronizable::OnNewData;
    using CloudSynchronizable::Synchronize;

    AuthenticationMode GetAuthenticationMode() override { return AuthenticationMode::Device; }
    // Nothing without a local profile: a fresh install adopts or creates one through the access.
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<ProfilePtr> result) override;
    void OnNewData(ProfilePtr profileFromCloud) override;
    Fibers::Coroutine SynchronizeAndApply(Fibers::EnumeratorResult<ProfilePtr> result) override;
    bool CloudHasNoProfile() override { return cloudHasNoProfile; }

private:
    Fibers::Coroutine SynchronizeInternal(Fibers::EnumeratorResult<ProfilePtr> result);
    // Profile::Null when the cloud's public data is already the device's.
    Fibers::Coroutine UpdatePublicDataIfNecessary(ProfilePtr cloudProfile, Fibers::EnumeratorResult<ProfilePtr> result);

    std::shared_ptr<IPublicDataProvider> publicData;
    std::shared_ptr<IProfileCommandFactory> commands;
    std::shared_ptr<IProfileCache> localCache;
    std::shared_ptr<IProfileCache> cloudCache;
    std::shared_ptr<IProfileCloud> cloud;
    bool cloudHasNoProfile = false;
};

class IProfileAccess {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.IProfileAccess";
    virtual ~IProfileAccess() = default;
    virtual bool HasValidLocalProfile() = 0;
    // Profile::Null when there is none.
    virtual ProfilePtr GetLocalProfile() = 0;
    // The next synchronisation asks the service again.
    virtual void ClearCachedCloudProfile() = 0;
    // Both copies; the stored one becomes the empty profile.
    virtual void ClearCache() = 0;
    // Each coroutine outlives nothing it was given; the access outlives them.
    [[nodiscard]] virtual Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine SetProfileInformation(std::optional<std::string> profileName, AvatarPtr avatar,
                                                                  Fibers::EnumeratorResult<bool> result) = 0;
    // Raised after every Synchronize, also a failed one.
    virtual engine::EventView<> ProfileSynchronized() = 0;
};

class ProfileAccess final : public IProfileAccess {
public:
    ProfileAccess(std::shared_ptr<IProfileSynchronizer> synchronizer, std::shared_ptr<IProfileCommandFactory> commands,
                  std::shared_ptr<IProfileCache> localCache, std::shared_ptr<IProfileCache> cloudCache)
        : synchronizer(std::move(synchronizer)), commands(std::move(commands)), localCache(std::move(localCache)),
          cloudCache(std::move(cloudCache)) {}
    bool HasValidLocalProfile() override { return localCache->HasValidProfile(); }
    ProfilePtr GetLocalProfile() override { return localCache->GetProfile(); }
    void ClearCachedCloudProfile() override { cloudCache->Clear(); }
    void ClearCache() override {
        localCache->Clear();
        cloudCache->Clear();
    }
    // Adopts the cloud's profile, else creates a default one, but only when the service said it
    // has none: a failed look-up creates nothing.
    Fibers::Coroutine EnsureProfileExists(Fibers::EnumeratorResult<ProfilePtr> result) override;
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<ProfilePtr> result) override;
    // Updates a valid local profile, else creates one; true when the service answered with a profile.
    Fibers::Coroutine SetProfileInformation(std::optional<std::string> profileName, AvatarPtr avatar,
                                            Fibers::EnumeratorResult<bool> result) override;
    engine::EventView<> ProfileSynchronized() override { return profileSynchronized.View(); }

private:
    std::shared_ptr<IProfileSynchronizer> synchronizer;
    std::shared_ptr<IProfileCommandFactory> commands;
    std::shared_ptr<IProfileCache> localCache;
    std::shared_ptr<IProfileCache> cloudCache;
    engine::Event<> profileSynchronized;
};

class ProfileSynchronizationSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.ProfileSynchronizationSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IPublicDataProvider> PublicDataProvider;
    std::shared_ptr<IProfileAccess> ProfileAccess;
};

class ProfileSynchronizationSystemBuilder final : public Foundation::SystemBuilderFor<ProfileSynchronizationSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.ProfileSynchronizationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    ProfileSynchronizationSystemBuilder(std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                                        std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory,
                                        std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                                        // The default profile's draws; the engine's source when none is given.
                                        std::shared_ptr<Random::IRandom> random = nullptr)
        : cloudSynchronizer(std::move(cloudSynchronizer)), requestFactory(std::move(requestFactory)), analytics(std::move(analytics)),
          random(std::move(random)) {}
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<ProfileSynchronizationSystem> BuildSystem();

private:
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<Random::IRandom> random;
};

void RegisterAccountsProfileTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::ProfileSynchronization
