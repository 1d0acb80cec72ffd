/*
 * Brings the stored local profile and the cloud profile in step. A synchronization looks the
 * profile up in the cloud unless this run already holds a valid answer, creates it from the local
 * copy when the service says there is none, and sends an update when the published data differ.
 * OnNewData then writes the outcome into the local cache, whose validity ProfileAccess uses to
 * choose between returning, synchronizing, creating and updating. BuildSystem gives the commands,
 * the synchronizer and the access object the same two caches, so each sees what the others stored.
 */
#include "services/accounts/profile/ProfileSynchronization.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/HashtableDifference.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/random/EngineRandom.h"

namespace VantrelModules::ProfileSynchronization {

namespace {
// Compares by identity: a separate Profile object with an empty id would pass, so "none" must be
// handed on as Profile::Null or a null pointer.
bool IsProfile(const ProfilePtr& profile) { return profile && profile != Profile::Null; }
}  // namespace

// Without a valid local profile nothing is requested and `result` keeps what the caller put in it.
// This path does not call OnNewData; SynchronizeAndApply does.
Fibers::Coroutine ProfileSynchronizer::Synchronize(Fibers::EnumeratorResult<ProfilePtr> result) {
    if (!localCache->HasValidProfile()) co_return;
    co_yield SynchronizeInternal(result);
}

Fibers::Coroutine ProfileSynchronizer::SynchronizeInternal(Fibers::EnumeratorResult<ProfilePtr> result) {
    result.Set(Profile::Null);
    if (!cloudCache->HasValidProfile()) {
        // Cleared before the request, so an earlier "none" cannot be read as the answer to this
        // look-up.
        cloudHasNoProfile = false;
        Fibers::EnumeratorResult<ProfilePtr> fetched(Profile::Null);
        const std::shared_ptr<IProfileCommand> get = commands->CreateGetProfileCommand();
        co_yield get->Execute(fetched);
        cloudCache->SetProfile(fetched.value());
        // An invalid cache alone could also mean a failed request, so the service's own answer is
        // needed as well.
        cloudHasNoProfile = !cloudCache->HasValidProfile() && cloud->LastGetFoundNoProfile();
    }
    if (!cloudCache->HasValidProfile()) {
        // A look-up that failed says nothing about the cloud: creating then would give the player
        // a second profile. Only the service's own "none" makes the local profile a new one.
        if (localCache->HasValidProfile() && cloudHasNoProfile) {
            const ProfilePtr local = localCache->GetProfile();
            const std::shared_ptr<IProfileCommand> create = commands->CreateProfileCreationCommand(local->Name(), local->GetAvatar());
            co_yield create->Execute(result);
            if (IsProfile(result.value())) cloudHasNoProfile = false;
        }
        co_return;
    }
    const ProfilePtr cloudProfile = cloudCache->GetProfile();
    // Set before the update is tried: if that fails, the caller still gets the profile the cloud
    // returned.
    result.Set(cloudProfile);
    Fibers::EnumeratorResult<ProfilePtr> updated(Profile::Null);
    co_yield UpdatePublicDataIfNecessary(cloudProfile, updated);
    if (IsProfile(updated.value())) result.Set(updated.value());
}

// Leaves `result` at Profile::Null when the tables already agree. With an empty local table, a
// cloud table {"a": 1} leads to one update request, while an empty or null one leads to none.
Fibers::Coroutine ProfileSynchronizer::UpdatePublicDataIfNecessary(ProfilePtr cloudProfile, Fibers::EnumeratorResult<ProfilePtr> result) {
    result.Set(Profile::Null);
    publicData->RecreateData();
    const JSON::HashtablePtr cloudData = cloudProfile->PublicData() ? cloudProfile->PublicData() : JSON::Hashtable::Make();
    const JSON::HashtablePtr localData = publicData->GetCachedData() ? publicData->GetCachedData() : JSON::Hashtable::Make();
    // Both directions: a key only the cloud still has is a difference too.
    if (!Vantrel::HashtableDifference::AnyDifference(*cloudData, *localData) &&
        !Vantrel::HashtableDifference::AnyDifference(*localData, *cloudData)) {
        co_return;
    }
    // No name and no avatar are given, so the request carries neither of them.
    const std::shared_ptr<IProfileCommand> update = commands->CreateProfileUpdateCommand(std::nullopt, nullptr);
    co_yield update->Execute(result);
}

// With no profile from the cloud, an existing local one is kept and only its public data are
// refreshed.
void ProfileSynchronizer::OnNewData(ProfilePtr profileFromCloud) {
    if (IsProfile(profileFromCloud)) {
        localCache->SetProfile(profileFromCloud);
    } else if (!localCache->HasValidProfile()) {
        return;
    }
    const ProfilePtr local = localCache->GetProfile();
    publicData->RecreateData();
    local->GetProfileData().PublicData = publicData->GetCachedData();
    // The line above changes the record in place, past the cache; setting the profile again is
    // what stores it.
    localCache->SetProfile(local);
}

Fibers::Coroutine ProfileSynchronizer::SynchronizeAndApply(Fibers::EnumeratorResult<ProfilePtr> result) {
    co_yield SynchronizeInternal(result);
    OnNewData(result.value());
}

Fibers::Coroutine ProfileAccess::Synchronize(Fibers::EnumeratorResult<ProfilePtr> result) {
    co_yield synchronizer->SynchronizeAndApply(result);
    // Runs whatever the outcome, but only after OnNewData, so the local cache is already current.
    profileSynchronized();
}

// Creates a default profile only when neither the device nor the cloud has one. After a failed
// look-up it gives Profile::Null, and a later call can try again.
Fibers::Coroutine ProfileAccess::EnsureProfileExists(Fibers::EnumeratorResult<ProfilePtr> result) {
    if (localCache->HasValidProfile()) {
        result.Set(localCache->GetProfile());
        co_return;
    }
    co_yield Synchronize(result);
    if (localCache->HasValidProfile()) co_return;
    if (!synchronizer->CloudHasNoProfile()) {
        result.Set(Profile::Null);
        co_return;
    }
    const std::shared_ptr<IProfileCommand> create = commands->CreateDefaultProfileCreationCommand();
    co_yield create->Execute(result);
}

Fibers::Coroutine ProfileAccess::SetProfileInformation(std::optional<std::string> profileName, AvatarPtr avatar,
                                                       Fibers::EnumeratorResult<bool> result) {
    // The local cache alone decides here; the cloud is not asked first.
    const std::shared_ptr<IProfileCommand> command = localCache->HasValidProfile()
                                                         ? commands->CreateProfileUpdateCommand(std::move(profileName), std::move(avatar))
                                                         : commands->CreateProfileCreationCommand(std::move(profileName), std::move(avatar));
    // Starts as Profile::Null, so a command that sets nothing counts as a failure.
    Fibers::EnumeratorResult<ProfilePtr> answered(Profile::Null);
    co_yield command->Execute(answered);
    result.Set(IsProfile(answered.value()));
}

void ProfileSynchronizationSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<ProfileSynchronizationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("PublicDataProvider", &ProfileSynchronizationSystem::PublicDataProvider)
        .Field("ProfileAccess", &ProfileSynchronizationSystem::ProfileAccess);
}

void ProfileSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ProfileSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<CloudSynchronization::ICloudSynchronizer>, std::shared_ptr<VantrelCloud::Api::IRequestFactory>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

std::shared_ptr<ProfileSynchronizationSystem> ProfileSynchronizationSystemBuilder::BuildSystem() {
    auto provider = std::make_shared<PublicDataProvider>();
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(analytics);
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(LocalProfileCache::kDomain, LocalProfileCache::kKey);
    auto localCache = std::make_shared<LocalProfileCache>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<ProfileData>>(std::move(text)));
    auto cloudCache = std::make_shared<CloudProfileCache>();
    auto cloud = std::make_shared<ProfileCloud>(requestFactory, provider);
    // Load gives none when the asset is missing; the default creation command then works with an
    // empty name and no avatar.
    auto defaults = DefaultProfileData::Load(random ? random : std::make_shared<Random::EngineRandom>());
    auto commands = std::make_shared<ProfileCommandFactory>(cloud, localCache, cloudCache, reporter, defaults);
    auto synchronizer = std::make_shared<ProfileSynchronizer>(provider, commands, localCache, cloudCache, cloud);
    cloudSynchronizer->RegisterCloudSynchronizable(synchronizer, 0);
    auto system = std::make_shared<ProfileSynchronizationSystem>();
    system->PublicDataProvider = provider;
    system->ProfileAccess = std::make_shared<ProfileAccess>(synchronizer, commands, localCache, cloudCache);
    return system;
}

void RegisterAccountsProfileTypes(core::reflection::Registry& registry) {
    registry.Interface<IProfileAccess>(IProfileAccess::QualifiedName);
    Analytics::ProfileCreatedEvent::Describe(registry);
    Analytics::ProfileEditedEvent::Describe(registry);
    ProfileSynchronizationSystem::Describe(registry);
    ProfileSynchronizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::ProfileSynchronization
