// Stand-ins around the developer commands: an inventory that keeps amounts and logs each tagged
// change, ad presenters that log what they were asked and end their videos as scripted, and the
// registry and dispatcher as a developer build fills them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "core/bootstrap/RegisterBootstrapTypes.h"
#include "core/fibers/Coroutine.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/Registry.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "game/boot/devtools/commands/AdPresenterPorts.h"
#include "game/boot/devtools/commands/DefaultCommandHandlers.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/boot/devtools/commands/RegisterDevToolsCommandTypes.h"
#include "platform/TouchConsole.h"
#include "runtime/console/CommandHandlerBridge.h"
#include "runtime/console/RegisterRuntimeConsoleTypes.h"

namespace devcmd_test {

using Log = std::vector<std::string>;

// Amounts never go below 0, as the inventory's; a change that changes nothing is not logged.
class TaggedInventory : public Fablewick::DevTools::IEditableInventory {
public:
    int GetAmount(const economy::InventoryItem& item) const override {
        auto found = amounts.find(item);
        return found == amounts.end() ? 0 : found->second;
    }
    engine::EventView<const economy::ItemChangeInfo*> InventoryChanged() override { return changed; }
    engine::EventView<const economy::InventoryItem&> InventoryReserveChanged() override { return reserveChanged; }
    std::shared_ptr<const economy::InventoryItemMetaData> GetMetaData(const economy::InventoryItem&) const override { return nullptr; }

    void Add(const economy::InventoryItem& item, int amount, const std::string& tag) override { Change(item, GetAmount(item) + amount, tag); }
    void SetAmount(const economy::InventoryItem& item, int newAmount, const std::string& tag) override { Change(item, newAmount, tag); }
    void Consume(const economy::InventoryItem& item, int amount, const std::string& tag) override {
        Change(item, GetAmount(item) - std::min(amount, GetAmount(item)), tag);
    }

    std::map<economy::InventoryItem, int> amounts;
    // "<item> <by> <tag>", one a change.
    Log changes;

private:
    void Change(const economy::InventoryItem& item, int newAmount, const std::string& tag) {
        newAmount = std::max(newAmount, 0);
        const int by = newAmount - GetAmount(item);
        if (by == 0) return;
        amounts[item] = newAmount;
        changes.push_back(item + " " + std::to_string(by) + " " + tag);
        economy::ItemChangeInfo info{item, by};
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

// The registry as start-up fills it up to the developer commands, a dispatcher filled from it as
// the touch console fills its own, and a clean manager repository and command-handler state.
class CommandRegistry {
public:
    CommandRegistry() {
        core::reflection::Registry& r = scope.Get();
        core::reflection::RegisterCoreReflectionTypes(r);
        VantrelModules::Bootstrapping::RegisterCoreBootstrapTypes(r);
        VantrelModules::RuntimeConsole::RegisterRuntimeConsoleTypes(r);
        r.UseAssembly("Bubbles");
        Fablewick::DevTools::RegisterDevToolsCommandTypes(r);
        VantrelModules::Foundation::ManagerRepository::Reset();
        Fablewick::DevTools::DefaultCommandHandlers::Reset();
    }
    ~CommandRegistry() {
        VantrelModules::Foundation::ManagerRepository::Reset();
        Fablewick::DevTools::DefaultCommandHandlers::Reset();
    }
    void FillDispatcher() {
        VantrelModules::RuntimeConsole::CommandHandlerBridge(VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create())
            .Fill(dispatcher);
    }

    core::reflection::ScopedRegistry scope;
    platform::TouchConsoleDispatcher dispatcher;
};

}  // namespace devcmd_test
