/*
 * Downloads the friends and their public settings, turns the answer into two plain lists and keeps
 * these as stored JSON. Synchronize only fetches an answer; OnNewData converts it, saves both
 * lists and raises the event, and UpdateFriendDataNow runs the two steps back to back. The state
 * handler is the shared point: the downloader writes to it and cache readers take its current
 * lists. After loading, a list is replaced, not edited, and each change saves the whole state
 * through the codec at the end of the file. The builder joins these pieces and registers the
 * downloader with the synchronizer.
 */
#include "services/sync/cloud/friends/FriendsSynchronization.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::FriendsSynchronization {

// The load goes through this->localStorageObject because the parameter of the same name has
// already been moved from and is null by then. It also relies on the header declaring
// localStorageObject before state, since members are initialised in declaration order.
PersistedStateHandler::PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableState>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), state(this->localStorageObject->Load()) {
    // The getters hand these pointers out as they are and the loop below dereferences one, so a
    // loaded state with a null list gets an empty one here.
    if (!state.FriendsSettings) state.FriendsSettings = std::make_shared<FriendSettings>();
    if (!state.CloudUsers) state.CloudUsers = std::make_shared<FriendUsers>();
    FriendUsers& users = *state.CloudUsers;
    // Walks from the back, so an erase shifts only entries that were already checked. With
    // external ids "a", none, "", "b", index 3 stays, 2 and 1 are erased and 0 stays, leaving "a"
    // and "b". The test comes before the decrement, so an empty list never enters the body and the
    // unsigned index is not used after wrapping.
    for (std::size_t i = users.size(); i-- > 0;) {
        if (!users[i].ExternalId || users[i].ExternalId->empty()) users.erase(users.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// A new list each time, so that a caller holding the old one keeps a consistent copy.
void PersistedStateHandler::SetFriendsSettings(FriendSettings settings) {
    // A settings change rewrites the users as well, because the two lists share one stored entry.
    state.FriendsSettings = std::make_shared<FriendSettings>(std::move(settings));
    localStorageObject->Save(state);
}

void PersistedStateHandler::SetFriendsUsers(FriendUsers users) {
    // Clears the secrets in this method's own copy before the list is shared or saved, so neither
    // a cache reader nor the storage object receives one, even if the caller filled it in.
    for (Api::CloudUser& user : users) user.AuthSecret.reset();
    state.CloudUsers = std::make_shared<FriendUsers>(std::move(users));
    localStorageObject->Save(state);
}

// Read through both of its interfaces by the account facade.
void FriendsDataDownloader::Describe(core::reflection::Registry& registry) {
    registry.Class<FriendsDataDownloader>().Implements<IFriendsEvents, IFriendsDataDownloader>();
}

// Touches no stored state: each early exit just leaves the result unset, so a failed download
// keeps the lists from the last good one.
Fibers::Coroutine FriendsDataDownloader::Synchronize(Fibers::EnumeratorResult<std::shared_ptr<Api::GetFriendsDataResult>> result) {
    Api::CloudRequestFor<Api::GetFriendsDataResult> request = requestFactory->CreateGetFriendsDataRequest(
        std::make_shared<Api::NullParameters>(), VantrelCloud::RequestManagement::RequestPriority::Default);
    co_yield request->Execute();
    auto response = request->GetResponse();
    // The order of the tests matters: the response must exist before it is asked for success, and
    // the optional result must hold something before the next line dereferences it. The pointer
    // inside may still be null, hence the second check.
    if (!response || !response->WasSuccessful() || !response->GetResult()) co_return;
    std::shared_ptr<Api::GetFriendsDataResult> answer = *response->GetResult();
    if (!answer) co_return;
    const bool noFriends = !answer->Friends || answer->Friends->empty();
    const bool noSettings = !answer->Settings || answer->Settings->empty();
    // The answer is dropped only when both parts are missing or empty. With 3 friends and 0
    // settings it goes through, and OnNewData then saves three users and an empty settings list.
    if (noFriends && noSettings) co_return;
    result.Set(answer);
}

// Builds both lists in full before it touches the state. A null answer, or one part missing,
// counts as empty, so the matching stored list is emptied and the event is still raised.
void FriendsDataDownloader::OnNewData(std::shared_ptr<Api::GetFriendsDataResult> answer) {
    FriendUsers users;
    FriendSettings settings;
    if (answer && answer->Friends) {
        for (const auto& friendRecord : *answer->Friends) {
            // The records are pointers and a null one is skipped, so the list can come out shorter
            // than the answer's.
            if (!friendRecord) continue;
            Api::CloudUser user;
            user.CloudId = friendRecord->Id;
            user.ExternalId = friendRecord->ExternalId;
            user.DisplayName = friendRecord->DisplayName;
            user.AccountType = friendRecord->AccountType;
            user.PushEnabled = friendRecord->PushEnabled;
            users.push_back(std::move(user));  // the friend's secret stays behind
        }
    }
    if (answer && answer->Settings) {
        for (const auto& record : *answer->Settings) {
            if (!record) continue;
            ::Vantrel::UserSettingsForCloudUser entry;
            entry.CloudId = record->UserId;  // the friend's user id, not the record's own "_id"
            entry.PublicSettings = record->PublicSettings;
            entry.Version = record->Version;
            settings.push_back(std::move(entry));
        }
    }
    // Both lists are set before the event, so a listener that reads the cache finds friends and
    // settings from the same answer. Each setter saves, so for a moment the store holds the new
    // friends beside the old settings.
    stateHandler->SetFriendsUsers(std::move(users));
    stateHandler->SetFriendsSettings(std::move(settings));
    friendsAndSettingsSynchronized.Invoke();
}

// Calls this object's own Synchronize and OnNewData, so the answer does not pass through the
// synchronizer's buffer or wait for a delivery. Without a result the lists stay as they were and
// no event is raised.
Fibers::Coroutine FriendsDataDownloader::UpdateFriendDataNow() {
    // Passed by value yet read back afterwards: copies of an EnumeratorResult share one slot, and
    // the pointer in it stays null until Set is called.
    Fibers::EnumeratorResult<std::shared_ptr<Api::GetFriendsDataResult>> result;
    co_yield Synchronize(result);
    if (result.value()) OnNewData(result.value());
}

// Goes through the setters so that the stored entry is emptied along with the cached lists. A
// reader that already holds an older list keeps it unchanged.
void FriendsDataDownloader::ResetData() {
    stateHandler->SetFriendsSettings({});
    stateHandler->SetFriendsUsers({});
}

void FriendsSynchronizationSystem::Describe(core::reflection::Registry& registry) {
    // The members are given by pointer, so renaming one stops the build here, but the quoted names
    // are plain text and have to be changed by hand.
    registry.Class<FriendsSynchronizationSystem>()
        .Implements<Foundation::ISystem>()
        .Field("friendsCache", &FriendsSynchronizationSystem::friendsCache)
        .Field("friendsEvents", &FriendsSynchronizationSystem::friendsEvents)
        .Field("friendsDataDownloader", &FriendsSynchronizationSystem::friendsDataDownloader);
}

void FriendsSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The type list must match the builder's constructor in number and order: request factory
    // first, then synchronizer.
    Foundation::RegisterSystemBuilder<FriendsSynchronizationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Api::IRequestFactory>, std::shared_ptr<CloudSynchronization::ICloudSynchronizer>>();
}

std::shared_ptr<Foundation::ISystem> FriendsSynchronizationSystemBuilder::Build() { return BuildSystem(); }

// Reads the store as a side effect, because the state handler loads in its constructor. Each call
// makes and registers another downloader with its own handler, so one call per synchronizer is the
// normal use.
std::shared_ptr<FriendsSynchronizationSystem> FriendsSynchronizationSystemBuilder::BuildSystem() {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    auto stateHandler = std::make_shared<PersistedStateHandler>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableState>>(text));
    auto downloader = std::make_shared<FriendsDataDownloader>(requestFactory, stateHandler, cloudSynchronizer);
    // The sorter places higher priorities first within an authentication mode, so with 0 this
    // entry runs after User entries of priority 1 or more, and in registration order among those
    // that also have 0.
    cloudSynchronizer->RegisterCloudSynchronizable(downloader, 0);
    auto system = std::make_shared<FriendsSynchronizationSystem>();
    // The same handler the downloader writes to, seen through its read-only interface, so a
    // replaced list shows up at the next read.
    system->friendsCache = stateHandler;
    system->friendsEvents = downloader;
    system->friendsDataDownloader = downloader;
    return system;
}

}  // namespace VantrelModules::FriendsSynchronization

using VantrelModules::FriendsSynchronization::FriendSettings;
using VantrelModules::FriendsSynchronization::FriendUsers;
using VantrelModules::FriendsSynchronization::PersistableState;

namespace {

namespace JSON = VantrelModules::JSON;

}  // namespace

// A null list is written as an empty array, so both top-level keys are present in the text. Key
// names here must match those in Decode.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Encode(const PersistableState& data) {
    auto settings = JSON::ArrayList::Make();
    if (data.FriendsSettings) {
        for (const auto& entry : *data.FriendsSettings) {
            auto item = JSON::Hashtable::Make();
            // In the stored text "_id" is the friend's user id, unlike in a downloaded settings
            // record, where "_id" belongs to the record itself.
            JSON::SetOptionalText(*item, "_id", entry.CloudId);
            // Left out when null rather than written as a null value.
            if (entry.PublicSettings) item->set("publicSettings", entry.PublicSettings);
            item->set("version", entry.Version);
            settings->push_back(JSON::JsonValue(item));
        }
    }
    auto users = JSON::ArrayList::Make();
    if (data.CloudUsers) {
        for (const auto& user : *data.CloudUsers) {
            auto item = JSON::Hashtable::Make();
            JSON::SetOptionalText(*item, "_id", user.CloudId);
            JSON::SetOptionalText(*item, "externalId", user.ExternalId);
            JSON::SetOptionalText(*item, "accountType", user.AccountType);
            JSON::SetOptionalText(*item, "displayName", user.DisplayName);
            item->set("pushEnabled", user.PushEnabled);
            users->push_back(JSON::JsonValue(item));
        }
    }
    return JSON::MiniJSON::jsonEncode(
        JSON::JsonValue(JSON::Hashtable::Make({{"friendsSettings", settings}, {"friendsUsers", users}})));
}

// Gives no state for empty text, for text that does not parse and for JSON whose root is not an
// object. Damage further in is tolerated: {"friendsUsers": [5, {"externalId": "x"}]} yields one
// user, since 5 is not an object and is skipped, and an empty settings list, since that array is
// missing.
std::optional<PersistableState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableState>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    // The default member values already allocate both lists, which is why the loops below can push
    // into them without a null check.
    PersistableState state;
    if (const JSON::ArrayListPtr settings = table->getArrayList("friendsSettings")) {
        for (const JSON::JsonValue& value : *settings) {
            const JSON::HashtablePtr item = value.tryHashtable();
            if (!item) continue;
            ::Vantrel::UserSettingsForCloudUser entry;
            entry.CloudId = JSON::OptionalText(*item, "_id");
            entry.PublicSettings = item->getHashtable("publicSettings");
            entry.Version = item->getInt("version");
            state.FriendsSettings->push_back(std::move(entry));
        }
    }
    if (const JSON::ArrayListPtr users = table->getArrayList("friendsUsers")) {
        for (const JSON::JsonValue& value : *users) {
            const JSON::HashtablePtr item = value.tryHashtable();
            if (!item) continue;
            VantrelModules::VantrelCloud::Api::CloudUser user;
            user.CloudId = JSON::OptionalText(*item, "_id");
            user.ExternalId = JSON::OptionalText(*item, "externalId");
            user.AccountType = JSON::OptionalText(*item, "accountType");
            user.DisplayName = JSON::OptionalText(*item, "displayName");
            user.PushEnabled = item->getBool("pushEnabled");
            state.CloudUsers->push_back(std::move(user));  // a stored secret, should one be there, is not read
        }
    }
    return state;
}
