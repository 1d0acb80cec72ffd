// The player's public profile as the device keeps it: the records, the stored local copy and the
// in-memory copy of the last cloud answer, the three profile requests, the commands that run them
// and keep both copies and the analytics in step, and the default profile of a new player.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "core/reflection/fwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/random/IRandom.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::ProfileSynchronization {

struct AvatarFeatures {
    std::string Frame;  // "frame"
    static const std::shared_ptr<const AvatarFeatures> Null;
};

struct Avatar {
    std::string Id;                                                   // "_id"
    std::string Type;                                                 // "type": "game" or "facebook"
    JSON::HashtablePtr Features = JSON::Hashtable::Make();            // "features"; none when a caller gives none
    std::shared_ptr<const AvatarFeatures> DefaultFeatures = AvatarFeatures::Null;  // not stored
    static const std::shared_ptr<const Avatar> Null;
};
using AvatarPtr = std::shared_ptr<const Avatar>;

struct ProfileData {
    std::string Id;  // empty: no profile
    std::string Name;
    AvatarPtr Avatar = Avatar::Null;
    std::string Country;
    std::string UserId;
    std::string DeviceId;
    JSON::HashtablePtr PublicData = JSON::Hashtable::Make();
    // A fresh empty record each time, so that nobody changes the one everybody compares with.
    static ProfileData Null() { return ProfileData{}; }
};

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& Name() const = 0;
    virtual AvatarPtr GetAvatar() const = 0;
    virtual const std::string& Country() const = 0;
    virtual JSON::HashtablePtr PublicData() const = 0;
    virtual const std::string& UserId() const = 0;
    virtual const std::string& DeviceId() const = 0;
    virtual ProfileData& GetProfileData() = 0;
    virtual std::string ToString() const = 0;
};
using ProfilePtr = std::shared_ptr<IProfile>;

class Profile final : public IProfile {
public:
    explicit Profile(ProfileData data) : data(std::move(data)) {}
    // The one shared "no profile", compared by identity.
    static const ProfilePtr Null;

    const std::string& Id() const override { return data.Id; }
    const std::string& Name() const override { return data.Name; }
    AvatarPtr GetAvatar() const override { return data.Avatar; }
    const std::string& Country() const override { return data.Country; }
    JSON::HashtablePtr PublicData() const override { return data.PublicData; }
    const std::string& UserId() const override { return data.UserId; }
    const std::string& DeviceId() const override { return data.DeviceId; }
    ProfileData& GetProfileData() override { return data; }
    // "'Star (ID: 12)'"; "Invalid profile" without an id or a name.
    std::string ToString() const override;

private:
    ProfileData data;
};

// The wire records' reading: a missing "publicData" is an empty table, a missing avatar Avatar::Null.
ProfileData FromWire(const VantrelCloud::Api::ProfileDTO& wire);
AvatarPtr FromWire(const std::shared_ptr<VantrelCloud::Api::AvatarDTO>& wire);

class IProfileCache {
public:
    virtual ~IProfileCache() = default;
    // Not Profile::Null and with an id.
    virtual bool HasValidProfile() = 0;
    virtual ProfilePtr GetProfile() = 0;
    virtual void SetProfile(ProfilePtr profile) = 0;
    virtual void Clear() = 0;
};

// Loaded once, when made; every change is stored at once. A stored record without an id reads as
// no profile (and is stored as the empty profile).
class LocalProfileCache final : public IProfileCache {
public:
    static constexpr const char* kDomain = "ProfileSynchronization";
    static constexpr const char* kKey = "localProfileStorage";
    explicit LocalProfileCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<ProfileData>> storage);
    bool HasValidProfile() override;
    ProfilePtr GetProfile() override { return profile; }
    void SetProfile(ProfilePtr profile) override;
    void Clear() override { SetProfile(Profile::Null); }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<ProfileData>> storage;
    ProfilePtr profile;
};

// The last answer of this run only.
class CloudProfileCache final : public IProfileCache {
public:
    bool HasValidProfile() override;
    ProfilePtr GetProfile() override { return profile; }
    void SetProfile(ProfilePtr profile) override { this->profile = profile ? std::move(profile) : Profile::Null; }
    void Clear() override { profile = Profile::Null; }

private:
    ProfilePtr profile = Profile::Null;
};

class IDefaultProfileFactory {
public:
    virtual ~IDefaultProfileFactory() = default;
    virtual std::string GetDefaultProfileName() = 0;
    virtual AvatarPtr GetDefaultProfileAvatar() = 0;
};

// The game's asset "DefaultProfileData": {"defaultProfileAvatarType", "defaultProfileAvatarIds",
// "defaultProfileNames"}.
class DefaultProfileData final : public IDefaultProfileFactory {
public:
    static constexpr const char* kResourceName = "DefaultProfileData";
    DefaultProfileData(std::string avatarType, std::vector<std::string> avatarIds, std::vector<std::string> names,
                       std::shared_ptr<Random::IRandom> random)
        : avatarType(std::move(avatarType)), avatarIds(std::move(avatarIds)), names(std::move(names)), random(std::move(random)) {}
    // None when the resource is missing or is not such an object.
    static std::shared_ptr<DefaultProfileData> Load(std::shared_ptr<Random::IRandom> random);
    // An empty list draws the empty text.
    std::string GetDefaultProfileName() override { return Draw(names); }
    // Without a features table: the request then sends "features" null.
    AvatarPtr GetDefaultProfileAvatar() override;

private:
    std::string Draw(const std::vector<std::string>& from);
    std::string avatarType;
    std::vector<std::string> avatarIds;
    std::vector<std::string> names;
    std::shared_ptr<Random::IRandom> random;
};

class IPublicDataProvider {
public:
    virtual ~IPublicDataProvider() = default;
    virtual void RecreateData() = 0;
    virtual JSON::HashtablePtr GetCachedData() = 0;
};

// What this game publishes: nothing, so always an empty table.
class PublicDataProvider final : public IPublicDataProvider {
public:
    void RecreateData() override { cached = JSON::Hashtable::Make(); }
    JSON::HashtablePtr GetCachedData() override { return cached; }

private:
    JSON::HashtablePtr cached = JSON::Hashtable::Make();
};

class IProfileCloud {
public:
    virtual ~IProfileCloud() = default;
    // Each sets `result` to Profile::Null unless the service answered with a profile that has an
    // id. The cloud outlives the coroutines.
    [[nodiscard]] virtual Fibers::Coroutine GetProfile(Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine CreateProfile(std::optional<std::string> name, AvatarPtr avatar,
                                                          Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine UpdateProfile(std::optional<std::string> name, AvatarPtr avatar,
                                                          Fibers::EnumeratorResult<ProfilePtr> result) = 0;
    // Whether the last GetProfile was answered by the service with no profile (not a failure).
    virtual bool LastGetFoundNoProfile() = 0;
};

class ProfileCloud final : public IProfileCloud {
public:
    ProfileCloud(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory, std::shared_ptr<IPublicDataProvider> publicData)
        : requestFactory(std::move(requestFactory)), publicData(std::move(publicData)) {}
    Fibers::Coroutine GetProfile(Fibers::EnumeratorResult<ProfilePtr> result) override;
    Fibers::Coroutine CreateProfile(std::optional<std::string> name, AvatarPtr avatar, Fibers::EnumeratorResult<ProfilePtr> result) override;
    Fibers::Coroutine UpdateProfile(std::optional<std::string> name, AvatarPtr avatar, Fibers::EnumeratorResult<ProfilePtr> result) override;
    bool LastGetFoundNoProfile() override { return lastGetFoundNoProfile; }

    // The body of create and update: no "userName" and no "avatar" for none given.
    std::shared_ptr<VantrelCloud::Api::CreateOrUpdateProfileParameters> CreateParameters(const std::optional<std::string>& name,
                                                                                         const AvatarPtr& avatar);

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<IPublicDataProvider> publicData;
    bool lastGetFoundNoProfile = false;
};

namespace Analytics {

using VA = VantrelModules::Analytics::VantrelAnalytics;

class ProfileEventBase : public VantrelModules::Analytics::BasicEvent {
public:
    static constexpr std::string_view kCategory = "ProfileSynchronization";
    VA::RequiredParam<std::string> ProfileId;
    VA::RequiredParam<std::string> ProfileAvatarType;
    std::string_view Category() const override { return kCategory; }
    std::vector<VantrelModules::Analytics::EventParam> Params() const override;
};

class ProfileCreatedEvent final : public ProfileEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.Analytics.ProfileCreatedEvent";
    static constexpr VA::EventAttribute kEvent{"profileCreated", true};
    static void Describe(core::reflection::Registry& registry);
    VA::EventAttribute Attribute() const override { return kEvent; }
};

class ProfileEditedEvent final : public ProfileEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ProfileSynchronization.Analytics.ProfileEditedEvent";
    static constexpr VA::EventAttribute kEvent{"profileEdited", true};
    static void Describe(core::reflection::Registry& registry);
    VA::EventAttribute Attribute() const override { return kEvent; }
};

class IAnalyticsReporter {
public:
    virtual ~IAnalyticsReporter() = default;
    virtual void ProfileCreated(const std::string& profileId, const AvatarPtr& avatar) = 0;
    virtual void ProfileUpdated(const std::string& profileId, const AvatarPtr& avatar) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    explicit AnalyticsReporter(std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void ProfileCreated(const std::string& profileId, const AvatarPtr& avatar) override;
    void ProfileUpdated(const std::string& profileId, const AvatarPtr& avatar) override;

private:
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
};

}  // namespace Analytics

class IProfileCommand {
public:
    virtual ~IProfileCommand() = default;
    // The command outlives the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine Execute(Fibers::EnumeratorResult<ProfilePtr> result) = 0;
};

class IProfileCommandFactory {
public:
    virtual ~IProfileCommandFactory() = default;
    virtual std::shared_ptr<IProfileCommand> CreateGetProfileCommand() = 0;
    virtual std::shared_ptr<IProfileCommand> CreateDefaultProfileCreationCommand() = 0;
    virtual std::shared_ptr<IProfileCommand> CreateProfileCreationCommand(std::optional<std::string> name, AvatarPtr avatar) = 0;
    virtual std::shared_ptr<IProfileCommand> CreateProfileUpdateCommand(std::optional<std::string> name, AvatarPtr avatar) = 0;
};

class ProfileCommandFactory final : public IProfileCommandFactory {
public:
    ProfileCommandFactory(std::shared_ptr<IProfileCloud> cloud, std::shared_ptr<IProfileCache> localCache,
                          std::shared_ptr<IProfileCache> cloudCache, std::shared_ptr<Analytics::IAnalyticsReporter> reporter,
                          std::shared_ptr<IDefaultProfileFactory> defaults)
        : cloud(std::move(cloud)), localCache(std::move(localCache)), cloudCache(std::move(cloudCache)), reporter(std::move(reporter)),
          defaults(std::move(defaults)) {}
    std::shared_ptr<IProfileCommand> CreateGetProfileCommand() override;
    // Without default data the name is empty and there is no avatar.
    std::shared_ptr<IProfileCommand> CreateDefaultProfileCreationCommand() override;
    std::shared_ptr<IProfileCommand> CreateProfileCreationCommand(std::optional<std::string> name, AvatarPtr avatar) override;
    std::shared_ptr<IProfileCommand> CreateProfileUpdateCommand(std::optional<std::string> name, AvatarPtr avatar) override;

private:
    std::shared_ptr<IProfileCloud> cloud;
    std::shared_ptr<IProfileCache> localCache;
    std::shared_ptr<IProfileCache> cloudCache;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter;
    std::shared_ptr<IDefaultProfileFactory> defaults;
};

}  // namespace VantrelModules::ProfileSynchronization

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::ProfileSynchronization::ProfileData> {
    static std::string Encode(const VantrelModules::ProfileSynchronization::ProfileData& data);
    static std::optional<VantrelModules::ProfileSynchronization::ProfileData> Decode(const std::string& text);
};
