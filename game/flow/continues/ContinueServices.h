// What the continue offers reach beyond the play flow: the store's product list and shop screen,
// the rewarded-video claimer with its analytics and the level's ad statistics, the crash-restore
// care of a purchase and the device flag of the special continue.
#pragma once

#include "game/board/session/IExtraMovesClaimer.h"

#include <memory>
#include <optional>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// A product of the platform store.
struct InAppProduct {
    std::string Identifier;
    // The store's price text; none when the store has not given it.
    std::optional<std::string> FormattedPrice;
};

// The store's product list.
// Port: filled by game/boot/economy/PurchaseAdapters.h (ContinueProducts, over the in-app store's catalogue); stand-in:
// tests/game/flow/continues/ContinueFakes.h (ListedProducts).
class IProducts {
public:
    virtual ~IProducts() = default;
    // None when the store does not list the identifier.
    virtual std::shared_ptr<const InAppProduct> GetProductFromIdentifier(const std::string& identifier) const = 0;
};

// The store's purchase flows for real money. The play of a level keeps it for the offers that will
// sell through it and calls nothing on it yet.
// Port: filled by game/boot/economy/PurchaseAdapters.h (ContinuePurchaseFlows, over the in-app store's purchase flows).
class IPurchaseFlowFactory {
public:
    virtual ~IPurchaseFlowFactory() = default;
};

// Opens the shop screen.
// Port: filled by game/boot/economy/ShopScreenAdapters.h (StoreScreens, registered in the manager
// repository); stand-in: tests/game/flow/continues/ContinueFakes.h (RecordingShopViews).
class IShopViews {
public:
    virtual ~IShopViews() = default;
    // `coinsNeeded`: the coins the purchase at hand lacks, 0 when none.
    virtual void OpenShopView(int coinsNeeded) = 0;
};

struct RewardedVideoParameters {
    std::string adGroupContext;
    std::string rewardType;
    int rewardAmount = 0;
};

// Port: filled by game/ads/AdsDataGatherer.h (ContinueVideoAnalytics, over the ads' analytics; composed by
// the boot); stand-ins: UnloggedVideoAnalytics there, tests/game/flow/continues/ContinueFakes.h (ScriptedAds).
class IRewardedVideoAnalytics {
public:
    virtual ~IRewardedVideoAnalytics() = default;
    virtual void LogVideoPlacementDisplayed(const RewardedVideoParameters& parameters) = 0;
};

// The level's ad statistics for analytics.
struct AdsLevelData {
    // Ads watched in the out-of-moves placement.
    int AdContinuesUsed = 0;
    // Moves added by those ads.
    int MovesAddedByAdsContinue = 0;
    // The in-level bubble's figures; no event sends them.
    int InLevelAdUsed = 0;
    int MovesAddedByInLevelAds = 0;
    std::string RandomRewardedBoosterInLevelAds;
    bool ClickedWithGiftIconActivatedInLevelAds = false;
};

class IPlayFlowEvents;

// One record per level attempt, replaced as each start view is shown.
// Port: filled by game/ads/AdsDataGatherer.h (AdsDataGatherer, composed by the boot); stand-in:
// tests/game/flow/continues/ContinueFakes.h (ScriptedAds).
class IAdsDataGatherer {
public:
    virtual ~IAdsDataGatherer() = default;
    // Starts following the play flows; a gatherer that keeps one record for the run ignores it.
    virtual void Initialize(IPlayFlowEvents&) {}
    // The current level's statistics; the gatherer keeps them.
    virtual AdsLevelData& LevelData() = 0;
};

// The crash-restore care of an item: what makes a purchase good again when the game dies before
// it is used. A continue that was bought and is now being used no longer needs it.
// Port: filled by game/boot/economy/CareAdapters.h (UserCarePorts over game/inventory/care/UserCareManager.h, registered in the
// manager repository, where the composed offers look it up); stand-in: tests/game/flow/continues/ContinueFakes.h (RecordingUserCare).
class IUserCare {
public:
    virtual ~IUserCare() = default;
    virtual void StopCare(const std::string& item) = 0;
};

// A device-local flag store.
// Port: filled by DevicePrefFlags below (VantrelPrefStore); stand-in: tests/game/flow/continues/ContinueFakes.h (MemoryFlags).
class IDeviceFlags {
public:
    virtual ~IDeviceFlags() = default;
    virtual bool GetBool(const std::string& name, bool defaultValue) const = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
};

// The device's stored preferences; a set flag is saved with the next deferred write.
class DevicePrefFlags final : public IDeviceFlags {
public:
    bool GetBool(const std::string& name, bool defaultValue) const override;
    void SetBool(const std::string& name, bool value) override;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
