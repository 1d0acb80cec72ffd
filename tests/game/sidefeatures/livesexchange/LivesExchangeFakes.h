// The lives exchange's surroundings for tests: a settings store holding "leps", an in-memory
// inventory, lives with a settable maximum and unlimited time, a tournament maximum, a manual UTC
// clock and a configuration of three rewards.
#pragma once

#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "game/store/lives/ILivesManager.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/services/sync/settings/OneObjectUserSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace livesexchange_test {

namespace LE = VantrelModules::LivesExchange;
using runtime::util::DateTime;

// Lives are whatever the shared inventory holds, so a test changes them through the inventory. The
// events can be subscribed to, but nothing in this class raises them.
class FakeLives final : public Fablewick::Lives::ILivesManager {
public:
    explicit FakeLives(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {}
    // Reads the inventory at the time of the call: 0 gives true, 1 gives false. The unlimited flag
    // plays no part here.
    bool IsOutOfLives() const override { return inventory_->GetAmount(economy::kLife) < 1; }
    bool HasUnlimitedLives() const override { return unlimited; }
    // A constant 60 while unlimited is set; it does not count down with the clock.
    int GetTimeLeftForInfiniteLives() const override { return unlimited ? 60 : 0; }
    void UseLifeIfNotUnlimited(const std::string&) override {}
    engine::EventView<const Fablewick::Lives::LivesChangedInfo&> LivesChanged() override { return livesChanged_; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filled_; }
    // Regeneration, filling and the unlimited change share one event object, so a subscriber to
    // one would hear a raise meant for another.
    engine::EventView<> LifeWasRegenerated() override { return plain_; }
    engine::EventView<> LivesFilled() override { return plain_; }
    engine::EventView<> UnlimitedLivesChanged() override { return plain_; }
    engine::EventView<const Fablewick::Lives::MaxLivesChangedInfo&> MaxLivesChanged() override { return maxChanged_; }
    int LifeRegenerationMaxCount() const override { return maximum; }
    int GetRegenerationTimeLeft() const override { return 0; }
    void ChangeMaxLives(int) override {}

    int maximum = 5;
    bool unlimited = false;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    engine::Event<const Fablewick::Lives::LivesChangedInfo&> livesChanged_;
    engine::Event<int> filled_;
    engine::Event<> plain_;
    engine::Event<const Fablewick::Lives::MaxLivesChangedInfo&> maxChanged_;
};

struct FixedTournament final : LE::ILivesExchangeTournament {
    int LifeRegenerationMaxCount() const override { return maximum; }
    // Differs from the 5 of FakeLives, so a result shows which of the two maximums was applied.
    int maximum = 3;
};

// Builds a new object on each call, so a test can change its own configuration without touching
// another's. The cooldowns are in seconds.
inline std::shared_ptr<LE::LivesExchangeConfig> ThreeRewards() {
    auto config = std::make_shared<LE::LivesExchangeConfig>();
    config->LivesInboxCapacity = 5;
    config->SendLivesCooldown = 3600;
    config->RequestLivesCooldown = 7200;
    config->AmountOfLivesReceivedAfterRequest = 5;
    // The order of the list counts, not the size of the requirement: 2 sends, then 3, then 1,
    // which makes six for a full round.
    config->SendLivesRewards = {{2, {game::ItemAmount{"Coin", 10}}}, {3, {game::ItemAmount{"Coin", 20}, game::ItemAmount{"BoosterShield", 1}}},
                                {1, {game::ItemAmount{"BoosterSuperAim", 2}}}};
    return config;
}

// The model over fakes; the clock starts at 2026-03-10 09:00 UTC and is installed for the world's life.
struct LivesExchangeWorld {
    LivesExchangeWorld() : LivesExchangeWorld(ThreeRewards()) {}
    explicit LivesExchangeWorld(std::shared_ptr<LE::LivesExchangeConfig> configuration)
        : clockScope(clock), config(std::move(configuration)) {
        // The state is in place before the manager is built, so the manager can use it from its
        // constructor on.
        settings->state = std::make_shared<LE::LivesExchangePersistableState>();
        manager = std::make_shared<LE::LivesExchangeManager>(LE::LivesExchangeServices{
            settings, config, lives, inventory, tournament, [this](const std::string& name, const std::string& detail) {
                clientErrors.push_back(name + ": " + detail);
            }});
    }

    void Advance(double seconds) { clock->AdvanceSeconds(seconds); }
    // Gives direct access behind the manager's back, for setting dates or emptying the inbox
    // without its rules.
    LE::LivesExchangePersistableState& State() { return *settings->state; }

    // The order of the members matters: clockScope is constructed from clock, lives from
    // inventory, and the manager comes last, so its pointer is released first.
    std::shared_ptr<runtime::util::ManualDeviceClock> clock =
        std::make_shared<runtime::util::ManualDeviceClock>(DateTime(2026, 3, 10, 9, 0, 0).Ticks());
    runtime::util::ScopedDeviceClock clockScope;
    std::shared_ptr<LE::LivesExchangeConfig> config;
    std::shared_ptr<settings_test::OneObjectUserSettings<LE::LivesExchangePersistableState>> settings =
        std::make_shared<settings_test::OneObjectUserSettings<LE::LivesExchangePersistableState>>("the lives exchange");
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    // Uses the same inventory as the manager, so both see one life count.
    std::shared_ptr<FakeLives> lives = std::make_shared<FakeLives>(inventory);
    std::shared_ptr<FixedTournament> tournament = std::make_shared<FixedTournament>();
    std::vector<std::string> clientErrors;
    std::shared_ptr<LE::LivesExchangeManager> manager;
};

}  // namespace livesexchange_test
