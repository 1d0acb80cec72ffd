// Per-placement cooldowns and daily limits of rewarded videos, kept as one signed record per
// placement ("RewardedVideoStore" + "WatchVideoCooldown_" + the placement name).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/fwd.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::Ads {

struct RewardedVideoPersistedData {
    static constexpr std::string_view QualifiedName = "VantrelModules.Ads.RewardedVideoPersistedData";
    static void Describe(core::reflection::Registry& registry);
    // "yyyy-MM-dd HH:mm:ss", UTC; empty when no video completed yet.
    std::string lastPlayedDate;
    int totalPlayedToday = 0;
};

class RewardedVideoStorage {
public:
    static constexpr std::string_view DATETIME_FORMAT = "yyyy-MM-dd HH:mm:ss";

    RewardedVideoStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<RewardedVideoPersistedData>> storage,
                         std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime);
    int GetTotalVideosShownToday();
    // The earliest date when nothing (readable) is stored.
    runtime::util::DateTime GetDateForLastVideoShown();
    // Counts the video within its UTC day, a new day starting again at 1.
    void SetDateForLastVideoShown(runtime::util::DateTime date);

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<RewardedVideoPersistedData>> storage;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
};

class IRewardedVideoStoreFactory {
public:
    virtual ~IRewardedVideoStoreFactory() = default;
    virtual std::shared_ptr<RewardedVideoStorage> CreateSecuredPrefString(const std::string& rewardedVideoPlacementIdentifier) = 0;
};

// A new storage over the signed record on every call; nothing is kept in memory.
class RewardedVideoStoreFactory final : public IRewardedVideoStoreFactory {
public:
    static constexpr std::string_view REWARDED_VIDEO_STORE = "RewardedVideoStore";
    static constexpr std::string_view PERSISTED_VIDEO_SHOWN_ID = "WatchVideoCooldown_";

    explicit RewardedVideoStoreFactory(std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime) : dateTime(std::move(dateTime)) {}
    std::shared_ptr<RewardedVideoStorage> CreateSecuredPrefString(const std::string& rewardedVideoPlacementIdentifier) override;

private:
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
};

class IRewardedVideoCoolDowns {
public:
    virtual ~IRewardedVideoCoolDowns() = default;
    virtual bool IsPlacementEnabled(const std::string& placement) = 0;
    virtual void VideoWasCompleted(const std::string& placement) = 0;
    virtual bool IsInCooldown(const std::string& placement) = 0;
    // "mm:ss", or "HH:mm:ss" from one hour on; empty when not cooling down.
    virtual std::string GetTimeLeftString(const std::string& placement) = 0;
};

class RewardedVideoCoolDowns final : public IRewardedVideoCoolDowns {
public:
    RewardedVideoCoolDowns(std::shared_ptr<Configuration::IAdConfigurationProvider> configuration,
                           std::shared_ptr<IRewardedVideoStoreFactory> storeFactory,
                           std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime);

    bool IsPlacementEnabled(const std::string& placement) override;
    void VideoWasCompleted(const std::string& placement) override;
    bool IsInCooldown(const std::string& placement) override { return SecondsLeft(placement) > 0; }
    std::string GetTimeLeftString(const std::string& placement) override;
    // Until the next UTC midnight once the day's limit is reached, else what is left of the
    // cooldown; 0 or below when none.
    int SecondsLeft(const std::string& placement);

private:
    std::shared_ptr<Configuration::IAdConfigurationProvider> configuration;
    std::shared_ptr<IRewardedVideoStoreFactory> storeFactory;
    std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime;
};

}  // namespace VantrelModules::Ads
