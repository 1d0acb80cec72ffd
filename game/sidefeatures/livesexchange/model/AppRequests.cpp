/*
 * Converts stored social-network requests to and from JSON text and turns the life requests among
 * them into inbox lives. PendingConsumptionAppRequests loads the whole list at construction; each
 * change edits the list in memory and then writes all of it back through the store. The retriever
 * walks a copy of that list, asks each request for its decoded payload, adds a life through the
 * manager where the type calls for one, and then removes the request. Encoder and decoder must use
 * the same key names, because a key not found on reading becomes an absent text rather than an
 * error.
 */
#include "game/sidefeatures/livesexchange/model/AppRequests.h"

#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace VantrelModules::FacebookAppRequests {

using JSON::JsonValue;
using runtime::util::DateTime;

namespace {

// The tick count of 1 January 1970 UTC, the starting point to which TimeOfCreation adds a number
// of seconds.
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// An absent text is written as null and an empty one as "", so the two stay distinct in the stored
// form.
JsonValue Text(const std::optional<std::string>& text) { return text ? JsonValue(*text) : JsonValue(nullptr); }

// A missing key and a value that is not a string both give nullopt, so one field of the wrong kind
// does not fail the whole load.
std::optional<std::string> ReadText(const JSON::Hashtable& table, std::string_view key) {
    const JsonValue* value = table.find(key);
    if (!value) return std::nullopt;
    if (const std::string* text = value->tryString()) return *text;
    return std::nullopt;
}

JsonValue EncodeUser(const std::optional<FacebookUser>& user) {
    if (!user) return JsonValue(nullptr);
    return JsonValue(JSON::Hashtable::Make({{"name", Text(user->Name)},
                                            {"first_name", Text(user->FirstName)},
                                            {"last_name", Text(user->LastName)},
                                            {"username", Text(user->Username)},
                                            {"gender", Text(user->Gender)},
                                            {"id", Text(user->Id)},
                                            {"installed", JsonValue(user->Installed)},
                                            {"email", Text(user->Email)}}));
}

// Without a table under the key the user is absent as a whole; with one, a user is returned even
// if its text fields are all absent.
std::optional<FacebookUser> DecodeUser(const JSON::Hashtable& table, std::string_view key) {
    const JSON::HashtablePtr user = table.getHashtable(key);
    if (!user) return std::nullopt;
    FacebookUser decoded;
    decoded.Name = ReadText(*user, "name");
    decoded.FirstName = ReadText(*user, "first_name");
    decoded.LastName = ReadText(*user, "last_name");
    decoded.Username = ReadText(*user, "username");
    decoded.Gender = ReadText(*user, "gender");
    decoded.Id = ReadText(*user, "id");
    decoded.Installed = user->getBool("installed");
    decoded.Email = ReadText(*user, "email");
    return decoded;
}

}  // namespace

std::string AppRequestData::ToString() const {
    return "AppRequestData of type '" + Type.value_or("") + "' sent from '" + FromName.value_or("") + "' (ID: '" + SenderCloudId.value_or("") +
           "').";
}

// The flag is set before any parsing, so an empty or unreadable payload is also settled by the
// first call. RawAppRequestData must be in place by then: a later change to it is not picked up.
// Copies of the request carry the remembered result along.
const std::optional<AppRequestData>& AppRequest::Data() const {
    if (decoded_) return data_;
    decoded_ = true;
    if (!RawAppRequestData || RawAppRequestData->empty()) return data_;
    // The payload {"c":"42","t":"life"} gives sender id "42", type "life" and no name. When the
    // text yields no table, the object is stored with its three fields absent, so callers get a
    // value whose Type matches nothing.
    AppRequestData data;
    if (const JSON::HashtablePtr table = JSON::MiniJsonExtensions::hashtableFromJson(*RawAppRequestData)) {
        data.SenderCloudId = ReadText(*table, "c");
        data.Type = ReadText(*table, "t");
        data.FromName = ReadText(*table, "s");
    }
    data_ = std::move(data);
    return data_;
}

// A date text is tried first and a whole number of seconds second; an absent time is treated as an
// empty text and ends in the exception.
DateTime AppRequest::TimeOfCreation() const {
    const std::string text = CreatedTime.value_or("");
    if (const auto date = DateTime::TryParse(text)) return *date;
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars stops at the first character that is not part of the number, so the check on the
    // end rejects a text such as "12abc". A number too large for 64 bits is caught by the error
    // code. "86400" read as seconds gives 2 January 1970, midnight UTC.
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        // A count that fits 64 bits can still lie beyond the dates DateTime holds. That
        // out_of_range is swallowed here so that callers meet the same invalid_argument as for
        // unreadable text.
        try {
            return DateTime(kUnixEpochTicks, runtime::util::DateTimeKind::Utc).AddSeconds(static_cast<double>(seconds));
        } catch (const std::out_of_range&) {
        }
    }
    throw std::invalid_argument("Incoming value cannot be parsed to DateTime!");
}

std::string AppRequest::ToString() const { return "AppRequest with Id = " + (Id ? "'" + *Id + "'" : std::string("NULL")); }

// Only the raw payload text is written, not its decoded form, so a loaded request decodes its
// payload afresh on the first call of Data.
std::string EncodeStoredAppRequests(const StoredAppRequests& stored) {
    auto list = JSON::ArrayList::Make();
    for (const AppRequest& request : stored.Requests)
        list->push_back(JsonValue(JSON::Hashtable::Make({{"id", Text(request.Id)},
                                                         {"created_time", Text(request.CreatedTime)},
                                                         {"data", Text(request.RawAppRequestData)},
                                                         {"from", EncodeUser(request.From)},
                                                         {"message", Text(request.Message)},
                                                         {"to", EncodeUser(request.To)}})));
    return JSON::MiniJsonExtensions::toJson(JsonValue(JSON::Hashtable::Make({{"Requests", JsonValue(list)}})));
}

// Text that is empty or yields no table gives nullopt, while a table without a "Requests" list
// gives a valid store with no requests.
std::optional<StoredAppRequests> DecodeStoredAppRequests(const std::string& text) {
    const JSON::HashtablePtr table = text.empty() ? nullptr : JSON::MiniJsonExtensions::hashtableFromJson(text);
    if (!table) return std::nullopt;
    StoredAppRequests stored;
    if (const JSON::ArrayListPtr list = table->getArrayList("Requests"))
        for (const JsonValue& entry : *list) {
            const JSON::HashtablePtr item = entry.tryHashtable();
            // An entry that is not an object is skipped and the others still load.
            if (!item) continue;
            AppRequest request;
            request.Id = ReadText(*item, "id");
            request.CreatedTime = ReadText(*item, "created_time");
            request.RawAppRequestData = ReadText(*item, "data");
            request.From = DecodeUser(*item, "from");
            request.Message = ReadText(*item, "message");
            request.To = DecodeUser(*item, "to");
            stored.Requests.push_back(std::move(request));
        }
    return stored;
}

std::shared_ptr<VantrelPrefs::ILocalStorageObject<StoredAppRequests>> PendingConsumptionAppRequests::DefaultStore() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<StoredAppRequests>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(std::string(kDomain), std::string(kKey)));
}

// stored_ is loaded through store_, so store_ has to be initialised first. The order of the
// declarations in the class decides that, and swapping the two members there would call Load on an
// unset pointer.
PendingConsumptionAppRequests::PendingConsumptionAppRequests(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StoredAppRequests>> store)
    : store_(store ? std::move(store) : DefaultStore()), stored_(store_->Load()) {}

void PendingConsumptionAppRequests::Add(const AppRequest& request) {
    if (Contains(request)) return;
    stored_.Requests.push_back(request);
    store_->Save(stored_);
}

// The match is by Id alone: a request with the same Id and another payload counts as held, and two
// requests without an Id equal each other.
bool PendingConsumptionAppRequests::Contains(const AppRequest& request) const {
    return std::find(stored_.Requests.begin(), stored_.Requests.end(), request) != stored_.Requests.end();
}

// Each removal that finds its request saves the remaining list at once, so draining three requests
// with different ids writes the store three times.
void PendingConsumptionAppRequests::Remove(const AppRequest& request) {
    const auto at = std::find(stored_.Requests.begin(), stored_.Requests.end(), request);
    if (at == stored_.Requests.end()) return;
    stored_.Requests.erase(at);
    store_->Save(stored_);
}

}  // namespace VantrelModules::FacebookAppRequests

namespace VantrelModules::LivesExchange {

FacebookInboxDataRetriever::FacebookInboxDataRetriever(
    std::shared_ptr<ILivesExchangeManager> manager, std::shared_ptr<VantrelPrefs::ILocalStorageObject<FacebookAppRequests::StoredAppRequests>> store)
    : manager_(std::move(manager)), pending_(std::move(store)) {
    if (!manager_) throw std::invalid_argument("FacebookInboxDataRetriever needs the lives exchange manager");
}

void FacebookInboxDataRetriever::TryToMergeFacebookInboxDataToLivesExchangeInbox() {
    // The walk needs its own copy, because Remove erases from the list inside pending_ and would
    // invalidate iterators into it.
    const std::vector<FacebookAppRequests::AppRequest> all = pending_.GetAll();
    for (auto request = all.rbegin(); request != all.rend(); ++request) {
        const auto& data = request->Data();
        // The life is added before the request is removed: if AddItemToInbox throws, the request
        // is still stored for a later run. Requests of another type, or without a payload, add
        // nothing but are removed too. Stored types "life", "other" and "tournamentLife" thus make
        // two calls of one life each and leave the list empty.
        if (data && (data->Type == "life" || data->Type == "tournamentLife")) manager_->AddItemToInbox(std::string(kLife), 1, ObtainType::SomeoneSent);
        pending_.Remove(*request);
    }
}

}  // namespace VantrelModules::LivesExchange
