// UserCareManager: gives back what a level spent when the game died in the middle of it. While an
// item is cared for, every amount taken from it is added to a plain stored record
// ("UserCareManagerItemUsed" + item id) and written to disk at once; a level that ends normally
// clears the records, and the first start after a crash adds what they hold back to the inventory.
#pragma once

#include "engine/scene/Event.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/economy/ports/InventoryItem.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::CrashReporting {
class ICrashReporter;
}

namespace VantrelModules::Inventory {

class UserCareManager final {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.UserCareManager";
    static constexpr std::string_view kRecordPrefix = "UserCareManagerItemUsed";
    static constexpr std::string_view kRestoreCause = "UserCareRestore";

    // The boosters a level's game view cares for, in the order they are restored.
    static const std::vector<economy::InventoryItem>& boosterItems();
    // The items cared for outside the boosters: the coins of a continue.
    static const std::vector<economy::InventoryItem>& userCareItems();
    // userCareItems followed by boosterItems.
    static const std::vector<economy::InventoryItem>& AllItems();
    // The stored preference that holds what was spent of the item since the last clear.
    static std::string RecordName(const economy::InventoryItem& item);

    // One per run, made once the inventory exists. Gives back what the records hold when the
    // previous session crashed, then clears them in every case. The records are cleared and
    // written to disk before anything is given back, so a crash during the give-back never
    // gives back twice. std::invalid_argument without the inventory.
    static std::shared_ptr<UserCareManager> CreateInstance(CrashReporting::ICrashReporter& crashReporter,
                                                           std::shared_ptr<economy::IInventoryManager> inventory);

    UserCareManager(const UserCareManager&) = delete;
    UserCareManager& operator=(const UserCareManager&) = delete;

    // Caring for an item already cared for changes nothing: each amount taken is recorded once.
    void StartCare(const economy::InventoryItem& item);
    // What was recorded stays recorded.
    void StopCare(const economy::InventoryItem& item);
    void StartBoosterCare();
    void StopBoosterCare();
    // Stops every care and writes 0 for every item of AllItems, to disk at once when any record
    // held something (a level ended normally: a crash after it gives nothing back).
    void ClearSavedItems();

    // Whether this start gave anything back; nothing else reads it.
    bool CrashedInLastSession() const { return crashedInLastSession_; }
    void ResetCrashCheck() { crashedInLastSession_ = false; }

    static void Describe(core::reflection::Registry& registry);

private:
    explicit UserCareManager(std::shared_ptr<economy::IInventoryManager> inventory);

    void RestoreAfterCrash();
    void InventoryChanged(const economy::ItemChangeInfo* change);
    // Listens while anything is cared for, and only then.
    void UpdateListening();

    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::set<economy::InventoryItem> cared_;
    engine::Subscription listening_;
    bool crashedInLastSession_ = false;
};

}  // namespace VantrelModules::Inventory
