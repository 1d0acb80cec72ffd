#include "services/accounts/profile/Profile.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/storage/Resources.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::ProfileSynchronization {

namespace Api = VantrelCloud::Api;
using VantrelCloud::RequestManagement::RequestPriority;

const std::shared_ptr<const AvatarFeatures> AvatarFeatures::Null = std::make_shared<const AvatarFeatures>();
const std::shared_ptr<const Avatar> Avatar::Null = std::make_shared<const Avatar>();
const ProfilePtr Profile::Null = std::make_shared<Profile>(ProfileData::Null());

std::string Profile::ToString() const {
    if (data.Id.empty() || data.Name.empty()) return "Invalid profile";
    return "'" + data.Name + " (ID: " + data.Id + ")'";
}

namespace {

std::string TextOf(const std::optional<std::string>& text) { return text.value_or(std::string()); }

std::shared_ptr<const AvatarFeatures> FeaturesOf(const JSON::HashtablePtr& features) {
    if (!features) return AvatarFeatures::Null;
    auto read = std::make_shared<AvatarFeatures>();
    read->Frame = features->getString("frame");
    return read;
}

}  // namespace

AvatarPtr FromWire(const std::shared_ptr<Api::AvatarDTO>& wire) {
    if (!wire) return Avatar::Null;
    auto avatar = std::make_shared<Avatar>();
    avatar->Id = TextOf(wire->Value);
    avatar->Type = TextOf(wire->Type);
    avatar->Features = wire->Features ? wire->Features : JSON::Hashtable::Make();
    avatar->DefaultFeatures = FeaturesOf(wire->Features);
    return avatar;
}

ProfileData FromWire(const Api::ProfileDTO& wire) {
    ProfileData data;
    data.Id = TextOf(wire.Id);
    data.Name = TextOf(wire.UserName);
    data.Avatar = FromWire(wire.Avatar);
    data.Country = TextOf(wire.Country);
    data.UserId = TextOf(wire.UserId);
    data.DeviceId = TextOf(wire.DeviceId);
    data.PublicData = wire.PublicData ? wire.PublicData : JSON::Hashtable::Make();
    return data;
}

LocalProfileCache::LocalProfileCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<ProfileData>> storage) : storage(std::move(storage)) {
    ProfileData loaded = this->storage->Load();
    if (loaded.Id.empty()) {
        SetProfile(Profile::Null);
    } else {
        profile = std::make_shared<Profile>(std::move(loaded));
    }
}

bool LocalProfileCache::HasValidProfile() { return profile != Profile::Null && !profile->Id().empty(); }

void LocalProfileCache::SetProfile(ProfilePtr profile) {
    this->profile = profile ? std::move(profile) : Profile::Null;
    storage->Save(this->profile->GetProfileData());
}

bool CloudProfileCache::HasValidProfile() { return profile != Profile::Null && !profile->Id().empty(); }

std::shared_ptr<DefaultProfileData> DefaultProfileData::Load(std::shared_ptr<Random::IRandom> random) {
    const auto asset = engine::Resources::LoadText(kResourceName);
    if (!asset) return nullptr;
    const JSON::HashtablePtr table = JSON::MiniJSON::jsonDecode(asset->text).tryHashtable();
    if (!table) return nullptr;
    auto texts = [&](const char* key) {
        std::vector<std::string> out;
        if (const auto list = table->get(key).tryArrayList()) {
            for (const auto& value : *list) {
                if (const std::string* text = value.tryString()) out.push_back(*text);
            }
        }
        return out;
    };
    return std::make_shared<DefaultProfileData>(table->getString("defaultProfileAvatarType", "game"), texts("defaultProfileAvatarIds"),
                                                texts("defaultProfileNames"), std::move(random));
}

std::string DefaultProfileData::Draw(const std::vector<std::string>& from) {
    if (from.empty()) return {};
    const int index = random ? random->Range(0, static_cast<int>(from.size())) : 0;
    return from[static_cast<std::size_t>(index) % from.size()];
}

AvatarPtr DefaultProfileData::GetDefaultProfileAvatar() {
    auto avatar = std::make_shared<Avatar>();
    avatar->Type = avatarType;
    avatar->Id = Draw(avatarIds);
    avatar->Features = nullptr;
    return avatar;
}

std::shared_ptr<Api::CreateOrUpdateProfileParameters> ProfileCloud::CreateParameters(const std::optional<std::string>& name,
                                                                                      const AvatarPtr& avatar) {
    publicData->RecreateData();
    auto parameters = std::make_shared<Api::CreateOrUpdateProfileParameters>();
    parameters->UserName = name;
    if (avatar) {
        auto wire = std::make_shared<Api::AvatarDTO>();
        wire->Type = avatar->Type;
        wire->Value = avatar->Id;
        wire->Features = avatar->Features;
        parameters->Avatar = std::move(wire);
    }
    parameters->PublicData = publicData->GetCachedData();
    return parameters;
}

namespace {

// Profile::Null unless the answer carries a profile with an id.
template <class Request>
ProfilePtr ProfileOf(const Request& request) {
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful() || !response->GetResult() || !*response->GetResult()) return Profile::Null;
    const auto& wire = (*response->GetResult())->Profile;
    if (!wire || !wire->Id || wire->Id->empty()) return Profile::Null;
    return std::make_shared<Profile>(FromWire(*wire));
}

}  // namespace

Fibers::Coroutine ProfileCloud::GetProfile(Fibers::EnumeratorResult<ProfilePtr> result) {
    result.Set(Profile::Null);
    lastGetFoundNoProfile = false;
    auto request = requestFactory->CreateGetProfileRequest(std::make_shared<Api::NullParameters>(), RequestPriority::Default);
    co_yield request->Execute();
    result.Set(ProfileOf(request));
    // Only an answer of the service itself that names no profile says there is none; a failed
    // request says nothing, and creating on it would give the player a second profile.
    const auto response = request->GetResponse();
    lastGetFoundNoProfile = result.value() == Profile::Null && response && response->WasSuccessful() && response->GetResult() &&
                            *response->GetResult() && !(*response->GetResult())->Profile;
}

Fibers::Coroutine ProfileCloud::CreateProfile(std::optional<std::string> name, AvatarPtr avatar, Fibers::EnumeratorResult<ProfilePtr> result) {
    result.Set(Profile::Null);
    auto request = requestFactory->CreateCreateProfileRequest(CreateParameters(name, avatar), RequestPriority::Default);
    co_yield request->Execute();
    result.Set(ProfileOf(request));
}

Fibers::Coroutine ProfileCloud::UpdateProfile(std::optional<std::string> name, AvatarPtr avatar, Fibers::EnumeratorResult<ProfilePtr> result) {
    result.Set(Profile::Null);
    auto request = requestFactory->CreateUpdateProfileRequest(CreateParameters(name, avatar), RequestPriority::Default);
    co_yield request->Execute();
    result.Set(ProfileOf(request));
}

namespace Analytics {

namespace {

template <class Event>
void DescribeEvent(core::reflection::Registry& registry) {
    registry.Class<Event>()
        .template Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(Event::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{ProfileEventBase::kCategory});
}

template <class Event>
void Log(VantrelModules::Analytics::IAnalytics& analytics, const std::string& profileId, const AvatarPtr& avatar) {
    Event event;
    event.ProfileId = profileId;
    event.ProfileAvatarType = avatar ? avatar->Type : std::string();
    analytics.LogEvent(event);
}

}  // namespace

std::vector<VantrelModules::Analytics::EventParam> ProfileEventBase::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "ProfileId", ProfileId);
    Add(params, "ProfileAvatarType", ProfileAvatarType);
    return params;
}

void ProfileCreatedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ProfileCreatedEvent>(registry); }
void ProfileEditedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<ProfileEditedEvent>(registry); }

void AnalyticsReporter::ProfileCreated(const std::string& profileId, const AvatarPtr& avatar) {
    Log<ProfileCreatedEvent>(*analytics, profileId, avatar);
}
void AnalyticsReporter::ProfileUpdated(const std::string& profileId, const AvatarPtr& avatar) {
    Log<ProfileEditedEvent>(*analytics, profileId, avatar);
}

}  // namespace Analytics

namespace {

class GetProfileCommand final : public IProfileCommand {
public:
    explicit GetProfileCommand(std::shared_ptr<IProfileCloud> cloud) : cloud(std::move(cloud)) {}
    Fibers::Coroutine Execute(Fibers::EnumeratorResult<ProfilePtr> result) override { co_yield cloud->GetProfile(result); }

private:
    std::shared_ptr<IProfileCloud> cloud;
};

// Creation and update differ in the request and the event only.
class StoringProfileCommand final : public IProfileCommand {
public:
    StoringProfileCommand(bool create, std::optional<std::string> name, AvatarPtr avatar, std::shared_ptr<IProfileCloud> cloud,
                          std::shared_ptr<IProfileCache> localCache, std::shared_ptr<IProfileCache> cloudCache,
                          std::shared_ptr<Analytics::IAnalyticsReporter> reporter)
        : create(create), name(std::move(name)), avatar(std::move(avatar)), cloud(std::move(cloud)), localCache(std::move(localCache)),
          cloudCache(std::move(cloudCache)), reporter(std::move(reporter)) {}

    Fibers::Coroutine Execute(Fibers::EnumeratorResult<ProfilePtr> result) override {
        if (create) {
            co_yield cloud->CreateProfile(name, avatar, result);
        } else {
            co_yield cloud->UpdateProfile(name, avatar, result);
        }
        const ProfilePtr profile = result.value();
        if (!profile || profile == Profile::Null) co_return;
        localCache->SetProfile(profile);
        cloudCache->SetProfile(profile);
        if (create) {
            reporter->ProfileCreated(profile->Id(), profile->GetAvatar());
        } else {
            reporter->ProfileUpdated(profile->Id(), profile->GetAvatar());
        }
    }

private:
    bool create;
    std::optional<std::string> name;
    AvatarPtr avatar;
    std::shared_ptr<IProfileCloud> cloud;
    std::shared_ptr<IProfileCache> localCache;
    std::shared_ptr<IProfileCache> cloudCache;
    std::shared_ptr<Analytics::IAnalyticsReporter> reporter;
};

}  // namespace

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateGetProfileCommand() { return std::make_shared<GetProfileCommand>(cloud); }

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateDefaultProfileCreationCommand() {
    std::optional<std::string> name = defaults ? std::optional<std::string>(defaults->GetDefaultProfileName()) : std::nullopt;
    AvatarPtr avatar = defaults ? defaults->GetDefaultProfileAvatar() : nullptr;
    return CreateProfileCreationCommand(std::move(name), std::move(avatar));
}

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateProfileCreationCommand(std::optional<std::string> name, AvatarPtr avatar) {
    return std::make_shared<StoringProfileCommand>(true, std::move(name), std::move(avatar), cloud, localCache, cloudCache, reporter);
}

std::shared_ptr<IProfileCommand> ProfileCommandFactory::CreateProfileUpdateCommand(std::optional<std::string> name, AvatarPtr avatar) {
    return std::make_shared<StoringProfileCommand>(false, std::move(name), std::move(avatar), cloud, localCache, cloudCache, reporter);
}

}  // namespace VantrelModules::ProfileSynchronization

namespace PS = VantrelModules::ProfileSynchronization;
namespace JSON = VantrelModules::JSON;

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PS::ProfileData>::Encode(const PS::ProfileData& data) {
    auto avatar = JSON::Hashtable::Make();
    const PS::AvatarPtr stored = data.Avatar ? data.Avatar : PS::Avatar::Null;
    avatar->set("_id", stored->Id);
    avatar->set("type", stored->Type);
    avatar->set("features", stored->Features ? JSON::JsonValue(stored->Features) : JSON::JsonValue());
    auto table = JSON::Hashtable::Make();
    table->set("_id", data.Id);
    table->set("name", data.Name);
    table->set("avatar", JSON::JsonValue(avatar));
    table->set("country", data.Country);
    table->set("userId", data.UserId);
    table->set("deviceId", data.DeviceId);
    table->set("publicData", data.PublicData ? JSON::JsonValue(data.PublicData) : JSON::JsonValue());
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<PS::ProfileData> VantrelModules::VantrelPrefs::JsonObjectCodec<PS::ProfileData>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto decoded = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = decoded ? decoded->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    PS::ProfileData data;
    data.Id = table->getString("_id");
    data.Name = table->getString("name");
    data.Country = table->getString("country");
    data.UserId = table->getString("userId");
    data.DeviceId = table->getString("deviceId");
    if (const auto publicData = table->get("publicData").tryHashtable()) data.PublicData = publicData;
    if (const auto avatar = table->get("avatar").tryHashtable()) {
        auto read = std::make_shared<PS::Avatar>();
        read->Id = avatar->getString("_id");
        read->Type = avatar->getString("type");
        read->Features = avatar->get("features").tryHashtable();
        if (!read->Features) read->Features = JSON::Hashtable::Make();
        read->DefaultFeatures = PS::AvatarFeatures::Null;
        if (!read->Features->empty()) {
            auto features = std::make_shared<PS::AvatarFeatures>();
            features->Frame = read->Features->getString("frame");
            read->DefaultFeatures = features;
        }
        data.Avatar = read;
    }
    return data;
}
