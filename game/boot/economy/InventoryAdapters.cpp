/*
 * Puts the inventory behind narrow ports that forward calls with the cause or tag they carry. The
 * adapters that take the inventory at construction check it there, so their methods use it
 * unchecked; ReengagementInventory instead starts empty and gets it through Attach.
 * EditableInventory and StoredInventoryItems hold the concrete InventoryManager, the others the
 * interface. BoosterBarInventory also listens: it turns the inventory's change records into item
 * events of its own.
 */
#include "game/boot/economy/InventoryAdapters.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/economy/ScheduledBoosterAdapters.h"
#include "game/powers/boosters/BoosterItems.h"

#include <stdexcept>

namespace Fablewick::Economy {

EditableInventory::EditableInventory(std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager) : manager_(std::move(manager)) {
    // The member is tested, not the parameter, which the move above has left empty.
    if (!manager_) throw std::invalid_argument("EditableInventory needs the inventory manager");
}

std::vector<std::pair<economy::InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> EditableInventory::AllMetaData() const {
    std::vector<std::pair<economy::InventoryItem, std::shared_ptr<const economy::InventoryItemMetaData>>> all;
    for (const auto& metaData : manager_->GetAllMetaData()) all.emplace_back(metaData->Id, metaData);
    return all;
}

InventoryGrants::InventoryGrants(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {
    if (!inventory_) throw std::invalid_argument("InventoryGrants needs the inventory");
}

void ReengagementInventory::Attach(std::shared_ptr<economy::IInventoryManager> inventory) {
    // Checked before the assignment, so a failed call leaves an earlier inventory attached; a
    // later valid one replaces it.
    if (!inventory) throw std::invalid_argument("ReengagementInventory needs the inventory");
    inventory_ = std::move(inventory);
}

void ReengagementInventory::Add(const std::string& item, int amount, const std::string& source) {
    if (!inventory_) throw std::logic_error("The welcome reward's " + item + " was granted before the inventory was attached");
    inventory_->Add(item, amount, source);
}

EventInventoryGrants::EventInventoryGrants(std::shared_ptr<economy::IInventoryManager> inventory, std::string defaultCause)
    : inventory_(std::move(inventory)), defaultCause_(std::move(defaultCause)) {
    if (!inventory_) throw std::invalid_argument("EventInventoryGrants needs the inventory");
}

void EventInventoryGrants::AddToInventory(std::vector<game::ItemAmount> items, std::string analyticsId) {
    const std::string& cause = analyticsId.empty() ? defaultCause_ : analyticsId;
    // Amounts 3, 0 and -2 lead to one Add, of 3.
    for (const game::ItemAmount& item : items)
        if (item.Amount > 0) inventory_->Add(item.ItemId, item.Amount, cause);
}

GameViewInventory::GameViewInventory(std::shared_ptr<economy::IInventoryManager> inventory,
                                     std::shared_ptr<VantrelModules::Inventory::UserCareManager> care,
                                     std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters)
    : inventory_(std::move(inventory)), care_(std::move(care)), preGameBoosters_(std::move(preGameBoosters)) {
    if (!inventory_) throw std::invalid_argument("GameViewInventory needs the inventory");
}

std::vector<std::string> GameViewInventory::UseScheduledBooster(gameview::ScheduledBoosterLocation location, const board::ILevelProxy& level,
                                                                const std::string& sessionId, const std::string& context) {
    // The qualifier matters: inside the class the bare name finds this method first and would call
    // itself.
    return Economy::UseScheduledBooster(location, level, sessionId, context);
}

BoosterBarInventory::BoosterBarInventory(std::shared_ptr<economy::IInventoryManager> inventory,
                                         std::shared_ptr<VantrelModules::Inventory::BoostersForSaga> boosters)
    : inventory_(std::move(inventory)), boosters_(std::move(boosters)) {
    if (!inventory_) throw std::invalid_argument("BoosterBarInventory needs the inventory");
    // The handler captures this, and subscription_ is declared after changed_, so it is destroyed
    // before the event the handler raises.
    subscription_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        // A null change names no item and is not passed on.
        if (change) changed_.Invoke(change->Item.value);
    });
}

std::optional<hud::BoosterMetaData> BoosterBarInventory::GetBoosterMetaData(const hud::InventoryItem& item) const {
    const auto meta = boosters_ ? boosters_->GetBoosterMetaData(item) : nullptr;
    if (!meta) return std::nullopt;
    // The row is looked up apart from the metadata and may be missing: the booster then has an
    // empty logic template and is not thrown as a ball.
    const powers::BoosterItem* row = powers::FindBoosterItem(item);
    hud::BoosterMetaData bar(row ? std::string(row->logicTemplate) : std::string(), meta->preGame, row && row->isThrownAsBall);
    // Replaces only the board::BoosterMetaData part; members that hud::BoosterMetaData adds keep
    // what the constructor gave them. The icon name follows, so this assignment cannot overwrite
    // it.
    static_cast<board::BoosterMetaData&>(bar) = VantrelModules::Inventory::ToBoardMetaData(*meta);
    bar.iconSpriteName = meta->iconSpriteName;
    return bar;
}

std::vector<hud::InventoryItem> BoosterBarInventory::GetUnlockedBoosters() const {
    return boosters_ ? boosters_->GetUnlockedBoosters() : std::vector<hud::InventoryItem>{};
}

StoredInventoryItems::StoredInventoryItems(std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager) : manager_(std::move(manager)) {
    if (!manager_) throw std::invalid_argument("StoredInventoryItems needs the inventory manager");
}

std::shared_ptr<economy::IInventoryManager> InventoryForRepository(std::shared_ptr<economy::IInventoryManager> inventory) {
    // The cast fails for an inventory that is not an InventoryManager and for null; both come back
    // unchanged.
    if (auto manager = std::dynamic_pointer_cast<VantrelModules::Inventory::InventoryManager>(inventory))
        return std::make_shared<EditableInventory>(std::move(manager));
    return inventory;
}

void RegisterInventoryAdapterTypes(core::reflection::Registry& registry) {
    // The constructor takes no arguments because this class is made before its inventory is known.
    registry.Class<ReengagementInventory>().Implements<VantrelModules::PuzzleGame::ReengagementRewards::IReengagementInventory>().Constructor<>();
}

}  // namespace Fablewick::Economy
