// Engagement rewards: gifts that campaign links hand out. A link's reward id is kept pending on
// the device until the claim flow has asked the game web service for the reward and claimed it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/inventory/items/GameItems.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/device/deeplinks/DeepLinkHandlersRegistry.h"

namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}

namespace VantrelModules::EngagementRewards {

inline constexpr std::string_view kSection = "VantrelModules.EngagementRewards";
inline constexpr std::string_view kKey = "RewardIdentifiers";

struct PersistedRewardIdentifier {
    std::string RewardIdentifier;  // "rewardIdentifier"
};

struct PersistedRewardIdentifiers {
    std::vector<PersistedRewardIdentifier> RewardIdentifiers;  // "rewardIdentifiers"
};

struct EngagementReward {
    bool Success = false;
    bool ClaimedAlready = false;
    std::string Network;
    std::vector<GameItems::GameItem> Rewards;
    std::string CampaignId;
};

// What became of a claim. Only the service's own refusal means the reward is gone; a claim that
// never got an answer may be tried again.
enum class ClaimOutcome { Claimed, Refused, Failed };

class IPersistedRewardIdentifiersCache {
public:
    virtual ~IPersistedRewardIdentifiersCache() = default;
    virtual std::vector<std::string> GetAll() const = 0;
    virtual void Add(const std::string& identifier) = 0;
    virtual void Remove(const std::string& identifier) = 0;
};

// Loads the stored list at construction and saves it on every change.
class PersistedRewardIdentifiersCache : public IPersistedRewardIdentifiersCache {
public:
    explicit PersistedRewardIdentifiersCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedRewardIdentifiers>> storage);
    // Over the signed stored entry of the section and key above.
    static std::shared_ptr<PersistedRewardIdentifiersCache> OverStoredPreference();

    std::vector<std::string> GetAll() const override;
    // Nothing when it is there already.
    void Add(const std::string& identifier) override;
    // Nothing when it is not there.
    void Remove(const std::string& identifier) override;
    bool Exists(const std::string& identifier) const;
    std::optional<PersistedRewardIdentifier> Get(const std::string& identifier) const;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedRewardIdentifiers>> storage_;
    PersistedRewardIdentifiers data_;
};

class IEngagementRewardsCloud {
public:
    virtual ~IEngagementRewardsCloud() = default;
    virtual Fibers::Coroutine GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) = 0;
    virtual Fibers::Coroutine ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) = 0;
};

class EngagementRewardsCloud : public IEngagementRewardsCloud {
public:
    EngagementRewardsCloud(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory, std::shared_ptr<Analytics::IAnalytics> analytics);
    // Prizes of an amount below 1 are left out, each with a client error naming the reward; a
    // reward left with no prize reads as a failed request, so nothing empty is claimed.
    Fibers::Coroutine GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) override;
    Fibers::Coroutine ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) override;

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

class IEngagementRewards {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.IEngagementRewards";
    virtual ~IEngagementRewards() = default;
    virtual std::vector<std::string> GetRewardIdentifiers() = 0;
    virtual Fibers::Coroutine GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) = 0;
    virtual Fibers::Coroutine ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) = 0;
};

// The cloud with the bookkeeping of pending ids: a reward claimed already leaves the list, and so
// does one whose claim the service answered; a request without an answer keeps it pending.
class EngagementRewards : public IEngagementRewards {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.EngagementRewards";
    EngagementRewards(std::shared_ptr<IPersistedRewardIdentifiersCache> cache, std::shared_ptr<IEngagementRewardsCloud> cloud)
        : cache_(std::move(cache)), cloud_(std::move(cloud)) {}
    std::vector<std::string> GetRewardIdentifiers() override { return cache_->GetAll(); }
    Fibers::Coroutine GetReward(std::string identifier, Fibers::EnumeratorResult<EngagementReward> result) override;
    Fibers::Coroutine ConsumeReward(std::string identifier, Fibers::EnumeratorResult<ClaimOutcome> result) override;

private:
    std::shared_ptr<IPersistedRewardIdentifiersCache> cache_;
    std::shared_ptr<IEngagementRewardsCloud> cloud_;
};

// Keeps the reward id of each "engagement-reward" link: the link's last path segment.
class EngagementRewardsDeepLinkHandler : public DeepLinking::IDeepLinkHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.EngagementRewardsDeepLinkHandler";
    static constexpr std::string_view kDomain = "engagement-reward";
    explicit EngagementRewardsDeepLinkHandler(std::shared_ptr<IPersistedRewardIdentifiersCache> cache) : cache_(std::move(cache)) {}
    std::string GetDomain() const override { return std::string(kDomain); }
    void Handle(const DeepLinking::DeepLink& deepLink) override;
    engine::EventView<> DeepLinkReceived() { return deepLinkReceived_; }

private:
    std::shared_ptr<IPersistedRewardIdentifiersCache> cache_;
    engine::Event<> deepLinkReceived_;
};

}  // namespace VantrelModules::EngagementRewards

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::EngagementRewards::PersistedRewardIdentifiers> {
    static std::string Encode(const VantrelModules::EngagementRewards::PersistedRewardIdentifiers& data);
    // Nothing for text that is not an object; entries without a text id are skipped.
    static std::optional<VantrelModules::EngagementRewards::PersistedRewardIdentifiers> Decode(const std::string& text);
};
