// The lives manager over an in-memory inventory, a tracker on a moved clock, a switchable account,
// "LivesConfig" with 1800 s, 3600 s, 5 and 7, and stores in memory; every event it raises is
// written down in order.
#pragma once

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/store/lives/LivesManager.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/inventory/timed/TimedFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lives_test {

using Fablewick::Lives::LivesManager;
using economy::InventoryItem;

// Builds a lives manager from fakes and writes down what it announces. Start hands the fixture's
// tracker, inventory, configuration, stores and account to a new manager, subscribes to six of its
// events and then completes boot unless told otherwise, so what boot itself raises is heard too.
// The fakes belong to the fixture and not to the manager: a test prepares them before Start, and a
// second Start finds what the first manager left in them. Take hands over the events so far and
// empties the list, so a test can compare one step at a time.
class MemoryString final : public VantrelModules::VantrelPrefs::ILocalStorageString {
public:
    void Save(const std::string& data) override { value = data; }
    // Nothing stored and a stored empty string both load as empty text; Exists is what tells them
    // apart.
    std::string Load() override { return value.value_or(""); }
    bool Exists() override { return value.has_value(); }
    void Delete() override { value.reset(); }
    std::optional<std::string> value;
};

class Config final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<game::LivesConfig> {
public:
    Config() {
        section->LifeRegenerationTime = 1800;
        section->InfiniteLivesDurationInSeconds = 3600;
        section->NotLoggedInMaxlives = 5;
        section->LoggedInMaxlives = 7;
    }
    // Hands out the same object at every call, so a change to the section is visible to whoever
    // asked for it earlier.
    std::shared_ptr<game::LivesConfig> Get() override { return section; }
    std::shared_ptr<game::LivesConfig> section = std::make_shared<game::LivesConfig>();
};

class LifeCycle final : public VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents {
public:
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return bootCompleted; }
    // Raises the event and remembers nothing: a listener that subscribes afterwards hears nothing
    // until the next call.
    void BootWasCompleted() override { bootCompleted.Invoke(); }
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground;
    engine::Event<> bootCompleted;
};

// Logged out until the test logs in; the state changes before the event, as the game's does.
class Account final : public Fablewick::Lives::ILivesAccount {
public:
    bool IsUserLoggedIn() const override { return loggedIn; }
    engine::EventView<> LoggedIn() override { return loggedInEvent; }
    engine::EventView<> LoggedOut() override { return loggedOutEvent; }
    void LogIn() {
        loggedIn = true;
        loggedInEvent.Invoke();
    }
    void LogOut() {
        loggedIn = false;
        loggedOutEvent.Invoke();
    }
    bool loggedIn = false;
    engine::Event<> loggedInEvent;
    engine::Event<> loggedOutEvent;
};

class UnlimitedAnalytics final : public VantrelModules::PuzzleGame::Inventory::IUnlimitedItemsAnalytics {
public:
    void LogUnlimitedItemActivated(const economy::ItemChangeInfo& info, int previous) override {
        // Gives the item, the amount granted and the amount left before the grant, as in
        // "UnlimitedLives 3600 after 600".
        logged.push_back(info.Item + " " + std::to_string(info.ChangeByAmount) + " after " + std::to_string(previous));
    }
    std::vector<std::string> logged;
};

class LivesTest : public ::testing::Test {
protected:
    // A manager as the game makes it at composition; boot completes when `boot` says so.
    std::shared_ptr<LivesManager> Start(bool boot = true) {
        LivesManager::Services services;
        services.timeTracker = tracker;
        services.config = config;
        services.inventory = inventory;
        services.lifeCycle = lifeCycle;
        services.unlimitedItemsAnalytics = analytics;
        services.maxLivesStore = maxLives;
        services.recordStore = record;
        services.account = account;
        auto manager = LivesManager::Create(services);
        Listen(*manager);
        if (boot) lifeCycle->BootWasCompleted();
        return manager;
    }
    void Listen(LivesManager& manager) {
        // Drops the subscriptions to an earlier manager, so that after a second Start an event is
        // not written down twice. The events already written stay until Take.
        heard.Clear();
        heard += manager.LivesChanged().Subscribe([this](const Fablewick::Lives::LivesChangedInfo& info) {
            // Current lives, cap and seconds per life: "LivesChanged 2/5 every 1800" is 2 lives of
            // 5 with a new one each half hour.
            events.push_back("LivesChanged " + std::to_string(info.currentLives) + "/" + std::to_string(info.maxLives) + " every " +
                             std::to_string(info.lifeRegenerationTime));
        });
        heard += manager.FilledUpByLoggingIn().Subscribe([this](int filled) { events.push_back("FilledUpByLoggingIn " + std::to_string(filled)); });
        heard += manager.LifeWasRegenerated().Subscribe([this] { events.push_back("LifeWasRegenerated"); });
        heard += manager.LivesFilled().Subscribe([this] { events.push_back("LivesFilled"); });
        heard += manager.UnlimitedLivesChanged().Subscribe([this] { events.push_back("UnlimitedLivesChanged"); });
        heard += manager.MaxLivesChanged().Subscribe([this](const Fablewick::Lives::MaxLivesChangedInfo& info) {
            // The suffix tells a return to the configured maximum from a raised one that happens
            // to have the same number.
            events.push_back("MaxLivesChanged " + std::to_string(info.NewCount) + (info.RestoredDefault ? " restored" : ""));
        });
    }
    // Reads the inventory and not the manager, so the tests see the amount that was really booked.
    int Lives() const { return inventory->GetAmount(InventoryItem::Life); }
    // The exchange returns the old list and leaves an empty one, so calling it without using the
    // result throws away events that a test does not care about.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::shared_ptr<timed_test::ClockTimeTracker> tracker = std::make_shared<timed_test::ClockTimeTracker>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<LifeCycle> lifeCycle = std::make_shared<LifeCycle>();
    std::shared_ptr<UnlimitedAnalytics> analytics = std::make_shared<UnlimitedAnalytics>();
    // Both stores are kept by the fixture and passed to each manager it starts, which is what lets
    // a value survive a restart within a test.
    std::shared_ptr<MemoryString> maxLives = std::make_shared<MemoryString>();
    std::shared_ptr<MemoryString> record = std::make_shared<MemoryString>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::vector<std::string> events;
    // Declared last and so destroyed first: the listeners write into the events list through this
    // fixture, which must outlive them.
    engine::Subscriptions heard;
};

}  // namespace lives_test
