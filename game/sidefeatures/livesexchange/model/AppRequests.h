// Social-network app requests kept on the device until they are consumed, and the retriever that
// turns stored life requests into inbox lives once at start-up. Nothing here fetches or sends a
// request; the store is only drained.
#pragma once

#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/accounts/external/DetachedFacebookAccount.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::FacebookAppRequests {

using FacebookUser = DetachedFacebookAccount::FacebookUser;

// The payload: the sender's cloud id ("c"), what the request carries ("t") and the sender's name ("s").
struct AppRequestData {
    std::optional<std::string> SenderCloudId;
    std::optional<std::string> Type;
    std::optional<std::string> FromName;
    bool IsValid() const { return SenderCloudId && !SenderCloudId->empty() && Type && !Type->empty(); }
    std::string ToString() const;
};

class AppRequest {
public:
    std::optional<std::string> Id;                 // "id"; requests are equal by it
    std::optional<std::string> CreatedTime;        // "created_time": a date text or Unix seconds
    std::optional<std::string> RawAppRequestData;  // "data": the payload's JSON text
    std::optional<FacebookUser> From;              // "from"
    std::optional<std::string> Message;            // "message"
    std::optional<FacebookUser> To;                // "to"

    // Decoded once and remembered; none for an empty payload, an empty object for one that does not decode.
    const std::optional<AppRequestData>& Data() const;
    // std::invalid_argument "Incoming value cannot be parsed to DateTime!" when neither form reads.
    runtime::util::DateTime TimeOfCreation() const;
    std::string ToString() const;
    friend bool operator==(const AppRequest& a, const AppRequest& b) { return a.Id == b.Id; }

private:
    mutable bool decoded_ = false;
    mutable std::optional<AppRequestData> data_;
};

struct StoredAppRequests {
    std::vector<AppRequest> Requests;  // "Requests", in arrival order
};

// Compact JSON text of the stored form, and back; none for text that is not that form.
std::string EncodeStoredAppRequests(const StoredAppRequests& stored);
std::optional<StoredAppRequests> DecodeStoredAppRequests(const std::string& text);

// The requests awaiting consumption, loaded once from the object store.
class PendingConsumptionAppRequests {
public:
    static constexpr std::string_view kDomain = "FacebookRequests";
    static constexpr std::string_view kKey = "ConsumeIds";
    // The signed stored preference of the game.
    static std::shared_ptr<VantrelPrefs::ILocalStorageObject<StoredAppRequests>> DefaultStore();

    explicit PendingConsumptionAppRequests(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StoredAppRequests>> store);

    // Ignored when an equal request is held; otherwise appended and saved.
    void Add(const AppRequest& request);
    bool Contains(const AppRequest& request) const;
    // Removes the first equal request and saves; writes nothing when none was held.
    void Remove(const AppRequest& request);
    std::vector<AppRequest> GetAll() const { return stored_.Requests; }

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<StoredAppRequests>> store_;
    StoredAppRequests stored_;
};

}  // namespace VantrelModules::FacebookAppRequests

namespace VantrelModules::VantrelPrefs {
template <>
struct JsonObjectCodec<FacebookAppRequests::StoredAppRequests> {
    static std::string Encode(const FacebookAppRequests::StoredAppRequests& data) { return FacebookAppRequests::EncodeStoredAppRequests(data); }
    static std::optional<FacebookAppRequests::StoredAppRequests> Decode(const std::string& text) {
        return FacebookAppRequests::DecodeStoredAppRequests(text);
    }
};
}  // namespace VantrelModules::VantrelPrefs

namespace VantrelModules::LivesExchange {

class ILivesExchangeManager;

class FacebookInboxDataRetriever {
public:
    // Over the game's signed store unless another is handed in.
    explicit FacebookInboxDataRetriever(std::shared_ptr<ILivesExchangeManager> manager,
                                        std::shared_ptr<VantrelPrefs::ILocalStorageObject<FacebookAppRequests::StoredAppRequests>> store = nullptr);
    // Every stored "life" or "tournamentLife" request becomes one "Life" sent by someone; every
    // request is removed from the store, last first.
    void TryToMergeFacebookInboxDataToLivesExchangeInbox();

private:
    std::shared_ptr<ILivesExchangeManager> manager_;
    FacebookAppRequests::PendingConsumptionAppRequests pending_;
};

}  // namespace VantrelModules::LivesExchange
