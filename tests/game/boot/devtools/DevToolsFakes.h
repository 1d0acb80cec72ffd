// Stand-ins for the developer tools' shared ports: an inventory that keeps amounts and metadata
// and logs each tagged request and change, and ad presenters that log what they were asked and
// end their videos as scripted.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"

namespace devtools_test {

using Log = std::vector<std::string>;

// One request to the inventory, as the caller made it.
struct InventoryChange {
    std::string call;  // "Add", "Consume" or "Set"
    economy::InventoryItem item;
    int amount = 0;
    std::string tag;
    friend bool operator==(const InventoryChange&, const InventoryChange&) = default;
};

// Amounts never go below 0, as the inventory's; a change that changes nothing is not logged in
// `changes`, though its request is in `calls`.
class TaggedInventory : public Fablewick::DevTools::IEditableInventory {
public:
    using MetaDataList = std::vector<std::pair<economy::InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>>;

    int GetAmount(const economy::InventoryItem& item) const override {
        auto found = amounts.find(item);
        return found == amounts.end() ? 0 : found->second;
    }
    engine::EventView<const economy::ItemChangeInfo*> InventoryChanged() override { return changed; }
    engine::EventView<const economy::InventoryItem&> InventoryReserveChanged() override { return reserveChanged; }
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const economy::InventoryItem& item) const override {
        const auto found = std::find_if(metaData.begin(), metaData.end(), [&](const auto& entry) { return entry.first == item; });
        return found == metaData.end() ? nullptr : found->second;
    }
    MetaDataList AllMetaData() const override { return metaData; }

    void Add(const economy::InventoryItem& item, int amount, const Tag& tag) override {
        calls.push_back({"Add", item, amount, tag.value_or("")});
        Change(item, GetAmount(item) + amount, tag.value_or(""));
    }
    void Add(const economy::InventoryItem& item, int amount, const Tag& tag, const Tag&, const Tag&) override { Add(item, amount, tag); }
    void SetAmount(const economy::InventoryItem& item, int newAmount, const Tag& tag) override {
        calls.push_back({"Set", item, newAmount, tag.value_or("")});
        Change(item, newAmount, tag.value_or(""));
    }
    void Consume(const economy::InventoryItem& item, int amount, const Tag& tag) override {
        calls.push_back({"Consume", item, amount, tag.value_or("")});
        Change(item, GetAmount(item) - std::min(amount, GetAmount(item)), tag.value_or(""));
    }
    void ConsumeCoins(int amount, const Tag& tag) override { Consume(economy::kCoin, amount, tag); }

    std::map<std::string, int> amounts;
    // In the metadata's own order.
    MetaDataList metaData;
    // "<item> <by> <tag>", one a change.
    Log changes;
    std::vector<InventoryChange> calls;

private:
    void Change(const economy::InventoryItem& item, int newAmount, const std::string& tag) {
        newAmount = std::max(newAmount, 0);
        const int by = newAmount - GetAmount(item);
        if (by == 0) return;
        amounts[item] = newAmount;
        changes.push_back(item + " " + std::to_string(by) + " " + tag);
        economy::ItemChangeInfo info{item, by, tag};
        changed.Invoke(&info);
    }
    engine::Event<const economy::ItemChangeInfo*> changed;
    engine::Event<const economy::InventoryItem&> reserveChanged;
};

// Each coroutine logs its call when it starts, waits one frame, then ends its video with `completed`.
class RecordingAds : public Fablewick::DevTools::IInterstitialPresenter, public Fablewick::DevTools::IRewardedVideoPresenter {
public:
    Fibers::Coroutine ShowInterstitial() override { return Logged("ShowInterstitial", {}); }
    void RequestInterstitial() override { log.push_back("RequestInterstitial"); }
    Fibers::Coroutine FetchAndShowInterstitial(int timeout) override {
        return Logged("FetchAndShowInterstitial " + std::to_string(timeout), {});
    }
    Fibers::Coroutine ShowRewardedVideo(Fablewick::DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded) override {
        return Logged("ShowRewardedVideo " + Text(data), std::move(onEnded));
    }
    Fibers::Coroutine FetchAndShowRewardedVideo(Fablewick::DevTools::RewardedVideoParameters data, std::function<void(bool)> onEnded,
                                                int timeout) override {
        return Logged("FetchAndShowRewardedVideo " + Text(data) + " " + std::to_string(timeout), std::move(onEnded));
    }

    Log log;
    bool completed = true;

private:
    static std::string Text(const Fablewick::DevTools::RewardedVideoParameters& data) {
        return "'" + data.adGroupContext + "' '" + data.rewardType + "' " + std::to_string(data.rewardAmount);
    }
    Fibers::Coroutine Logged(std::string call, std::function<void(bool)> onEnded) {
        log.push_back(call);
        co_yield nullptr;
        if (onEnded) onEnded(completed);
    }
};

}  // namespace devtools_test
