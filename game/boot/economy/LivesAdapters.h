// The lives and the unlimited items behind the ports that lower libraries declared for them, and
// the account as the lives follow it.
#pragma once

#include "game/boot/devtools/views/DeveloperToolsPorts.h"
#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/flow/start/StartViewServices.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/store/lives/ILivesManager.h"

#include <memory>
#include <string>

namespace Fablewick::Economy {

// The account's login state as the account notifier tells its logins and logouts, from the state
// the account had when the lives began to follow it (a player signed in on an earlier run is
// signed in from the start). The state changes before the event reaches the lives.
class AccountLoginState final : public Lives::ILivesAccount {
public:
    // std::invalid_argument without the notifier.
    explicit AccountLoginState(std::shared_ptr<IAccountEventsListener> notifier, bool loggedInAtStart = false);
    bool IsUserLoggedIn() const override { return loggedIn_; }
    engine::EventView<> LoggedIn() override { return loggedInEvent_; }
    engine::EventView<> LoggedOut() override { return loggedOutEvent_; }

private:
    std::shared_ptr<IAccountEventsListener> notifier_;
    bool loggedIn_ = false;
    engine::Event<> loggedInEvent_;
    engine::Event<> loggedOutEvent_;
    engine::Subscriptions subscriptions_;
};

// The developer view's regeneration maximum is the lives manager's.
class LivesRegeneration final : public devtools::ILivesRegeneration {
public:
    // std::invalid_argument without the lives manager.
    explicit LivesRegeneration(std::shared_ptr<Lives::ILivesManager> lives);
    int GetLifeRegenerationMax() const override { return lives_->LifeRegenerationMaxCount(); }

private:
    std::shared_ptr<Lives::ILivesManager> lives_;
};

// The consequence pages' lives: amounts from the inventory, unlimited lives from the lives
// manager, the heart from the item's metadata ("" without any).
class EndLevelLives final : public leveldialogs::ILives {
public:
    // std::invalid_argument without the inventory or the lives manager.
    EndLevelLives(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<Lives::ILivesManager> lives);
    int GetAmount(const std::string& item) const override { return inventory_->GetAmount(item); }
    bool HasUnlimitedLives() const override { return lives_->HasUnlimitedLives(); }
    std::string HeartSpriteName(const std::string& item) const override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<Lives::ILivesManager> lives_;
};

// The booster bar's time left and the start view's unlimited check, asked with the ordinary item.
class UnlimitedBoosterTime final : public hud::IUnlimitedItems, public VantrelModules::PuzzleCore::LevelPlaying::IUnlimitedBoosterTime {
public:
    // std::invalid_argument without the unlimited items.
    explicit UnlimitedBoosterTime(std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems> unlimited);
    int GetTimeLeftInSeconds(const hud::InventoryItem& item) const override { return unlimited_->GetTimeLeftInSeconds(item); }
    bool HasUnlimitedTime(const std::string& id) const override { return unlimited_->HasUnlimitedTime(id); }

private:
    std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems> unlimited_;
};

// Regenerating-item services over this inventory, one per call. std::invalid_argument without it.
RegeneratingItemServiceFactory MakeRegeneratingItemServiceFactory(std::shared_ptr<economy::IInventoryManager> inventory);

}  // namespace Fablewick::Economy
