/*
 * Puts the lives manager, the inventory, the unlimited items and the account notifier behind the
 * narrow interfaces their users ask for. The constructors refuse a missing dependency, which is
 * why the forwarding methods can dereference their pointers without a check. Only the account
 * adapter keeps state of its own, a flag updated by the notifier's events; the others ask the
 * object behind them on each call.
 */
#include "game/boot/economy/LivesAdapters.h"

#include "game/inventory/timed/RegeneratingItemService.h"

#include <stdexcept>

namespace Fablewick::Economy {

AccountLoginState::AccountLoginState(std::shared_ptr<IAccountEventsListener> notifier, bool loggedInAtStart)
    : notifier_(std::move(notifier)), loggedIn_(loggedInAtStart) {
    if (!notifier_) throw std::invalid_argument("AccountLoginState needs the account notifier");
    // The handlers capture this, so they rely on the adapter being alive. The subscriptions are
    // the last member declared and thus the first destroyed, before the flag and events that the
    // handlers touch.
    subscriptions_ += notifier_->LoggedIn().Subscribe([this] {
        loggedIn_ = true;
        loggedInEvent_.Invoke();
    });
    subscriptions_ += notifier_->LoggedOut().Subscribe([this] {
        loggedIn_ = false;
        loggedOutEvent_.Invoke();
    });
}

LivesRegeneration::LivesRegeneration(std::shared_ptr<Lives::ILivesManager> lives) : lives_(std::move(lives)) {
    if (!lives_) throw std::invalid_argument("LivesRegeneration needs the lives manager");
}

EndLevelLives::EndLevelLives(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<Lives::ILivesManager> lives)
    : inventory_(std::move(inventory)), lives_(std::move(lives)) {
    if (!inventory_ || !lives_) throw std::invalid_argument("EndLevelLives needs the inventory and the lives manager");
}

std::string EndLevelLives::HeartSpriteName(const std::string& item) const {
    const auto metaData = inventory_->GetMetaData(item);
    return metaData ? metaData->iconSpriteName : std::string();
}

UnlimitedBoosterTime::UnlimitedBoosterTime(std::shared_ptr<VantrelModules::PuzzleGame::Inventory::IUnlimitedItems> unlimited)
    : unlimited_(std::move(unlimited)) {
    if (!unlimited_) throw std::invalid_argument("UnlimitedBoosterTime needs the unlimited items");
}

namespace {

// Holds the regenerating service by value and forwards to it, so callers of the factory see only
// the interface and own the service through it.
class RegeneratingService final : public IRegeneratingItemService {
public:
    RegeneratingService(std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker, std::shared_ptr<economy::IInventoryManager> inventory,
                        const std::string& item, int maxItems, int itemRegenerationTime)
        : service_(std::move(timeTracker), std::move(inventory), item, maxItems, itemRegenerationTime) {}
    void StartOrStopTimestampsAsNeeded() override { service_.StartOrStopTimestampsAsNeeded(); }
    void ChangeMaxItems(int newMaxItems) override { service_.ChangeMaxItems(newMaxItems); }
    int GetSecondsLeftForRegeneration() override { return service_.GetSecondsLeftForRegeneration(); }

private:
    Vantrel::RegeneratingItemService service_;
};

}  // namespace

RegeneratingItemServiceFactory MakeRegeneratingItemServiceFactory(std::shared_ptr<economy::IInventoryManager> inventory) {
    // A missing inventory is reported when the factory is made, not at the first service it is
    // asked for.
    if (!inventory) throw std::invalid_argument("the regenerating-item services need the inventory");
    // The closure shares ownership of the inventory, so it stays alive as long as the factory
    // does. Each call passes on another share of it, while the time tracker is the caller's and is
    // moved through.
    return [inventory](std::shared_ptr<VantrelModules::TimeTracking::ITimeTracker> timeTracker, const std::string& item, int maxItems,
                       int itemRegenerationTime) -> std::unique_ptr<IRegeneratingItemService> {
        return std::make_unique<RegeneratingService>(std::move(timeTracker), inventory, item, maxItems, itemRegenerationTime);
    };
}

}  // namespace Fablewick::Economy
