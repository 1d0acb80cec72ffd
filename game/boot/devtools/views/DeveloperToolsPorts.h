// What the developer views need of modules this build does not have yet: the inventory's changes
// and its metadata list, the lives manager's regeneration maximum, and the two ad presenters. The
// views find each in the manager repository; a developer build registers them there.
#pragma once

#include "core/fibers/Coroutine.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace devtools {

using economy::InventoryItem;

// The inventory metadata of a booster; the developer view's booster grant looks for this kind.
struct BoosterItemMetaData : economy::InventoryItemMetaData {};

// Port: filled by the inventory of the rewards subsystem (not built yet); stand-in:
// tests/game/boot/devtools/views/DevViewsFakes.h (RecordingCheatInventory).
class ICheatInventory {
public:
    static constexpr std::string_view QualifiedName = "devtools.ICheatInventory";
    virtual ~ICheatInventory() = default;
    virtual int GetAmount(const InventoryItem& item) const = 0;
    virtual void Add(const InventoryItem& item, int amount, const std::string& analyticsTag) = 0;
    virtual void Consume(const InventoryItem& item, int amount, const std::string& analyticsTag) = 0;
    virtual void SetAmount(const InventoryItem& item, int amount, const std::string& analyticsTag) = 0;
    // None for an item without metadata.
    virtual std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const InventoryItem& item) const = 0;
    // Every item's metadata in the metadata's own order.
    virtual std::vector<std::pair<InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> AllMetaData() const = 0;
};

// Port: filled by the store's lives manager (not built yet); stand-in: DevViewsFakes.h (FixedLivesRegeneration).
class ILivesRegeneration {
public:
    static constexpr std::string_view QualifiedName = "devtools.ILivesRegeneration";
    virtual ~ILivesRegeneration() = default;
    // The number of lives regeneration fills up to.
    virtual int GetLifeRegenerationMax() const = 0;
};

// Port: filled by the ads subsystem's interstitial presenter (not built yet); stand-in: DevViewsFakes.h (ScriptedAds).
class IInterstitialPresenter {
public:
    static constexpr std::string_view QualifiedName = "devtools.IInterstitialPresenter";
    virtual ~IInterstitialPresenter() = default;
    // Fetches (waiting at most `timeout` s) and shows an interstitial. The presenter outlives it.
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShow(float timeout) = 0;
};

// Port: filled by the ads subsystem's rewarded-video presenter (not built yet); stand-in: DevViewsFakes.h (ScriptedAds).
class IRewardedVideoPresenter {
public:
    static constexpr std::string_view QualifiedName = "devtools.IRewardedVideoPresenter";
    virtual ~IRewardedVideoPresenter() = default;
    // Fetches (waiting at most `timeout` s) and shows a video, then calls `onCompleted` once with
    // whether it was watched to its end, before the coroutine ends. The presenter outlives it.
    [[nodiscard]] virtual Fibers::Coroutine FetchAndShow(std::string adGroupContext, std::string rewardType, int rewardAmount,
                                                         float timeout, std::function<void(bool)> onCompleted) = 0;
};

}  // namespace devtools
