// LivesManager: the player's normal lives, which are the inventory's "Life". It keeps no count of
// its own: it sets the regeneration maximum by login state and raised maximum, fills on the first
// login and on "ExtraLives", runs unlimited lives on the timer "InfiniteLivesTimeStamp" from
// "UnlimitedLives" grants, and raises the events features follow. Inert until boot has completed.
#pragma once

#include "core/game/LivesConfig.h"
#include "engine/scene/Event.h"
#include "game/inventory/timed/RegeneratingItemService.h"
#include "game/store/lives/ILivesManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::TimeTracking {
class ITimeTracker;
class ITimer;
}  // namespace VantrelModules::TimeTracking
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::VantrelPrefs {
class ILocalStorageString;
}
namespace VantrelModules::PuzzleGame::Inventory {
class IUnlimitedItemsAnalytics;
}

namespace Fablewick::Lives {

class LivesManager final : public ILivesManager, public game::IExternalAccountLoginState, public std::enable_shared_from_this<LivesManager> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Lives.LivesManager";
    static constexpr const char* kUnlimitedLivesTimer = "InfiniteLivesTimeStamp";
    static constexpr const char* kMaxLivesKey = "LastKnownMaxLives";
    static constexpr const char* kRecordKey = "livesManagerHasConnectedFacebookPrev";

    struct Services {
        std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker;
        std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<game::LivesConfig>> config;
        std::shared_ptr<economy::IInventoryManager> inventory;
        std::shared_ptr<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle;
        std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItemsAnalytics> unlimitedItemsAnalytics;
        // The raised maximum as decimal text; absent means none.
        std::shared_ptr<VantrelModules::VantrelPrefs::ILocalStorageString> maxLivesStore;
        // {"hcp": bool}: whether a login on this device has filled the lives already.
        std::shared_ptr<VantrelModules::VantrelPrefs::ILocalStorageString> recordStore;
        // None counts as logged out for good; the boot attaches one with UseAccount.
        std::shared_ptr<ILivesAccount> account;
    };

    // Only keeps its services and waits for BootCompleted. std::invalid_argument without any of
    // them but the account.
    static std::shared_ptr<LivesManager> Create(Services services);
    LivesManager(const LivesManager&) = delete;
    LivesManager& operator=(const LivesManager&) = delete;

    // Follows this account from now on (from boot completion if that is still to come).
    void UseAccount(std::shared_ptr<ILivesAccount> account);

    engine::EventView<const LivesChangedInfo&> LivesChanged() override { return livesChanged_; }
    engine::EventView<int> FilledUpByLoggingIn() override { return filledUpByLoggingIn_; }
    engine::EventView<> LifeWasRegenerated() override { return lifeWasRegenerated_; }
    engine::EventView<> LivesFilled() override { return livesFilled_; }
    engine::EventView<> UnlimitedLivesChanged() override { return unlimitedLivesChanged_; }
    engine::EventView<const MaxLivesChangedInfo&> MaxLivesChanged() override { return maxLivesChanged_; }

    // The larger of the raised maximum and the configured one for the login state.
    int LifeRegenerationMaxCount() const override;
    bool HasUnlimitedLives() const override { return GetTimeLeftForInfiniteLives() > 0; }
    // From the count alone: unlimited lives do not change it.
    bool IsOutOfLives() const override;
    void UseLifeIfNotUnlimited(const std::string& analyticsTag) override;
    int GetTimeLeftForInfiniteLives() const override;
    int GetRegenerationTimeLeft() const override;
    void ChangeMaxLives(int newCount) override;

    bool HasLoggedIntoExternalAccount() const;
    bool IsLoggedInToExternalAccount() const override { return HasLoggedIntoExternalAccount(); }
    // The regeneration cap in force; 0 before boot has completed.
    int RegenerationCap() const { return regenerating_ ? regenerating_->GetMaxItems() : 0; }

    // Sets the lives to at least the maximum and adds the change's seconds (-1: the configured
    // length) to the unlimited time left.
    void EnableUnlimitedLives(const economy::ItemChangeInfo& change);
    // Raises the lives to the maximum (never lowers them), then LivesFilled.
    void FillAllLives();

private:
    explicit LivesManager(Services services);

    void Initialize();
    game::LivesConfig Config() const;
    int ConfiguredMaxLives() const;
    int PersistedMaxLives() const;
    void SetCap(int cap);
    void FollowAccount();
    void OnLoggedIn();
    void OnLoggedOut();
    void OnInventoryChanged(const economy::ItemChangeInfo& change);
    void OnTimerExpired(const VantrelModules::TimeTracking::ITimer& timer);
    void StoreRecord();

    Services services_;
    bool initialized_ = false;
    bool hasConnectedPreviously_ = false;
    std::unique_ptr<Vantrel::RegeneratingItemService> regenerating_;
    engine::Event<const LivesChangedInfo&> livesChanged_;
    engine::Event<int> filledUpByLoggingIn_;
    engine::Event<> lifeWasRegenerated_;
    engine::Event<> livesFilled_;
    engine::Event<> unlimitedLivesChanged_;
    engine::Event<const MaxLivesChangedInfo&> maxLivesChanged_;
    engine::Subscription bootCompleted_;
    engine::Subscriptions subscriptions_;
    engine::Subscriptions accountSubscriptions_;
};

}  // namespace Fablewick::Lives
