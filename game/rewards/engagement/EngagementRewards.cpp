/*
 * Keeps pending reward ids on the device and settles them with the web service. A deep link puts
 * its id into the cache and raises an event; EngagementRewards later passes requests to the cloud
 * class and drops an id once the answer shows it is settled. The cloud coroutines set a failure
 * result first and replace it only after a complete answer, so each early exit reads as a failure
 * and leaves the id pending. The JSON codec at the end defines the stored form of the list.
 */
#include "game/rewards/engagement/EngagementRewards.h"

#include <algorithm>

#include "engine/console/StackTrace.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::EngagementRewards {

namespace Api = VantrelCloud::Api;
namespace RM = VantrelCloud::RequestManagement;

// The list is loaded through the member, because the parameter has been moved from by then. This
// relies on storage_ being declared before data_ in the class, so that order must stay.
PersistedRewardIdentifiersCache::PersistedRewardIdentifiersCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedRewardIdentifiers>> storage)
    : storage_(std::move(storage)), data_(storage_->Load()) {}

std::shared_ptr<PersistedRewardIdentifiersCache> PersistedRewardIdentifiersCache::OverStoredPreference() {
    // Written at once: an id received just before the app is killed is not to be lost.
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(std::string(kSection), std::string(kKey), VantrelPrefs::FlushPolicy::Immediate);
    // The signed preference holds plain text; the JSON storage object turns it into the list and
    // back with the JsonObjectCodec at the end of the file.
    return std::make_shared<PersistedRewardIdentifiersCache>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedRewardIdentifiers>>(std::move(text)));
}

std::vector<std::string> PersistedRewardIdentifiersCache::GetAll() const {
    std::vector<std::string> all;
    for (const PersistedRewardIdentifier& entry : data_.RewardIdentifiers) all.push_back(entry.RewardIdentifier);
    return all;
}

void PersistedRewardIdentifiersCache::Add(const std::string& identifier) {
    // Keeps ids unique and avoids a needless write: opening the same link twice leaves one entry
    // and saves once.
    if (Exists(identifier)) return;
    data_.RewardIdentifiers.push_back(PersistedRewardIdentifier{identifier});
    storage_->Save(data_);
}

void PersistedRewardIdentifiersCache::Remove(const std::string& identifier) {
    // Erases every equal entry, which also clears duplicates that came in with the stored text,
    // since decoding does not filter them.
    const std::size_t erased = std::erase_if(data_.RewardIdentifiers, [&](const PersistedRewardIdentifier& e) { return e.RewardIdentifier == identifier; });
    if (erased != 0) storage_->Save(data_);
}

bool PersistedRewardIdentifiersCache::Exists(const std::string& identifier) const { return Get(identifier).has_value(); }

// Hands out a copy of the first match, so a caller cannot change the cached list without saving
// it.
std::optional<PersistedRewardIdentifier> PersistedRewardIdentifiersCache::Get(const std::string& identifier) const {
    for (const PersistedRewardIdentifier& entry : data_.RewardIdentifiers) {
        if (entry.RewardIdentifier == identifier) return entry;
    }
    return std::nullopt;
}

EngagementRewardsCloud::EngagementRewardsCloud(std::shared_ptr<Api::IRequestFactory> requestFactory, std::shared_ptr<Analytics::IAnalytics> analytics)
    : requestFactory_(std::move(requestFactory)), analytics_(std::move(analytics)) {}

Fibers::Coroutine EngagementRewardsCloud::GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) {
    result.Set(EngagementReward{});
    auto parameters = std::make_shared<Api::EngagementRewardGetParameters>();
    parameters->RewardId = identifier;
    Api::CloudRequestFor<Api::EngagementRewardGetResult> request = requestFactory_->CreateEngagementRewardGetRequest(parameters, RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    // The last two tests check the result holder and then the pointer inside it, as the next line
    // goes through both.
    if (!response || !response->WasSuccessful() || !response->GetResult() || !*response->GetResult()) co_return;
    const std::shared_ptr<Api::EngagementRewardDTO> dto = (*response->GetResult())->Reward;
    if (!dto) co_return;
    EngagementReward reward;
    reward.Network = dto->Network.value_or("");
    for (const auto& prize : dto->Prizes.value_or(std::vector<std::shared_ptr<Api::EngagementRewardPrizeDTO>>{})) {
        if (!prize) continue;
        // Amounts of 0 and -5 are dropped, while 1 is kept.
        if (prize->Amount < 1) {
            // Added as it stands, a negative amount would take items from the player.
            if (analytics_) {
                // Only the report depends on having analytics; the prize is skipped either way.
                analytics_->LogEvent(Analytics::ClientErrorEvent("EngagementRewardInvalidPrizeAmount", engine::CaptureStackTrace(), std::nullopt,
                                                                 identifier, prize->GameEnum.value_or(""), std::to_string(prize->Amount)));
            }
            // Skips this prize alone: amounts of 100 and -5 leave a reward with the one prize of
            // 100.
            continue;
        }
        reward.Rewards.push_back(GameItems::GameItem{prize->Name.value_or(""), prize->GameEnum.value_or(""), prize->Amount});
    }
    if (reward.Rewards.empty()) co_return;
    // Any device id counts, this device's own included; only an absent or empty one means the
    // reward is still open.
    reward.ClaimedAlready = !dto->ClaimedByDeviceId.value_or("").empty();
    reward.CampaignId = dto->CampaignId.value_or("");
    reward.Success = true;
    // Published in one piece at the end, so a caller never sees a half-filled reward.
    result.Set(std::move(reward));
}

// Failed covers a request that was unsuccessful or came back without a result; once there is a
// result, its Claimed flag decides between Claimed and Refused.
Fibers::Coroutine EngagementRewardsCloud::ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) {
    result.Set(ClaimOutcome::Failed);
    auto parameters = std::make_shared<Api::EngagementRewardClaimParameters>();
    parameters->RewardId = identifier;
    Api::CloudRequestFor<Api::EngagementRewardClaimResult> request =
        requestFactory_->CreateEngagementRewardClaimRequest(parameters, RM::RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response || !response->WasSuccessful() || !response->GetResult() || !*response->GetResult()) co_return;
    result.Set((*response->GetResult())->Claimed ? ClaimOutcome::Claimed : ClaimOutcome::Refused);
}

Fibers::Coroutine EngagementRewards::GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) {
    co_yield cloud_->GetReward(identifier, result);
    // Read after the cloud coroutine has finished, through the slot it shares with the caller. A
    // failed request leaves the id in place, and so does an open reward, which ConsumeReward
    // settles later.
    if (result.value().Success && result.value().ClaimedAlready) cache_->Remove(identifier);
}

Fibers::Coroutine EngagementRewards::ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) {
    co_yield cloud_->ConsumeReward(identifier, result);
    // Claimed and Refused are both final answers, so either one removes the id; after Failed it
    // stays for another attempt.
    if (result.value() != ClaimOutcome::Failed) cache_->Remove(identifier);
}

void EngagementRewardsDeepLinkHandler::Handle(const DeepLinking::DeepLink& deepLink) {
    const std::vector<std::string>& path = deepLink.GetPath();
    // A path of "promo" and "abc" yields "abc". With no path, or an empty last segment, the link
    // is ignored and no event is raised.
    const std::string identifier = path.empty() ? std::string() : path.back();
    if (identifier.empty()) return;
    // Stored before the event, so a listener that starts the claim flow at once already finds the
    // id. The event is raised for an id that was pending before, too.
    cache_->Add(identifier);
    deepLinkReceived_.Invoke();
}

}  // namespace VantrelModules::EngagementRewards

namespace VantrelModules::VantrelPrefs {

using EngagementRewards::PersistedRewardIdentifier;
using EngagementRewards::PersistedRewardIdentifiers;

// One id "abc" is written as {"rewardIdentifiers":[{"rewardIdentifier":"abc"}]}; with no ids the
// list is written empty. Decode reads the same two key names, so changing them would make ids
// already stored on devices unreadable.
std::string JsonObjectCodec<PersistedRewardIdentifiers>::Encode(const PersistedRewardIdentifiers& data) {
    auto list = JSON::ArrayList::Make();
    for (const PersistedRewardIdentifier& entry : data.RewardIdentifiers) {
        list->push_back(JSON::Hashtable::Make({{"rewardIdentifier", entry.RewardIdentifier}}));
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"rewardIdentifiers", list}})));
}

std::optional<PersistedRewardIdentifiers> JsonObjectCodec<PersistedRewardIdentifiers>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    PersistedRewardIdentifiers data;
    // An object without this list still decodes, to no ids, unlike text that is not an object,
    // which gives no value at all.
    if (JSON::ArrayListPtr list = table->getArrayList("rewardIdentifiers")) {
        for (const JSON::JsonValue& item : *list) {
            const JSON::HashtablePtr entry = item.tryHashtable();
            // An item that is not an object gets an empty value here, which then fails the text
            // test below. From {"rewardIdentifier":"a"}, 5 and {"rewardIdentifier":7} only "a" is
            // kept, so one bad entry does not cost the others.
            const JSON::JsonValue id = entry ? entry->get("rewardIdentifier") : JSON::JsonValue();
            if (const std::string* text = id.tryString()) data.RewardIdentifiers.push_back(PersistedRewardIdentifier{*text});
        }
    }
    return data;
}

}  // namespace VantrelModules::VantrelPrefs
