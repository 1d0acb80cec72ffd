/*
 * Builds the game's part of the support inbox and describes it to the reflection registry. The
 * builder checks its services and then wires the backup summary, message data, backup restore and
 * attachment claiming into one system. These parts share the same user settings store: some read
 * typed settings from it, while the restorer hands it a whole backup. A single claimer registry
 * goes both to the listener's claimer and to the system. RegisterUserSupportGameTypes adds the
 * interfaces first and then the system with its builder.
 */
#include "game/support/integration/UserSupportInitialization.h"

#include <stdexcept>
#include <utility>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "game/progression/mainlevels/MainProgressionState.h"
#include "game/store/iap/store/PersistableState.h"
#include "runtime/json/MiniJSON.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace Fablewick::UserSupport {

namespace JSON = VantrelModules::JSON;
namespace Claimers = Saga::UserSupport;
using VantrelModules::Inventory::InventoryPersistableState;
using VantrelModules::PuzzleGame::MainLevels::MainProgressionPersistableState;
using PurchaseSettings = VantrelModules::InAppPurchase::Data::PersistableState;

UserSupportBackupSummaryProvider::UserSupportBackupSummaryProvider(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                                   std::shared_ptr<economy::IInventoryManager> inventory)
    : userSettings(std::move(userSettings)), inventory(std::move(inventory)) {
    // The parameters share the members' names and are empty after the move, so the checks have to
    // go through this->.
    if (!this->userSettings) throw std::invalid_argument("UserSupportBackupSummaryProvider needs the user settings");
    if (!this->inventory) throw std::invalid_argument("UserSupportBackupSummaryProvider needs the inventory");
}

// Takes the coins from the running inventory but the level from the stored progression settings.
// If the store holds no such settings, MaxReachedLevel keeps its default value.
Support::BackupSummary UserSupportBackupSummaryProvider::GetCurrentUserSettingsDetails() {
    Support::BackupSummary summary;
    summary.Coins = inventory->Coins();
    if (auto levels = userSettings->GetSettings<MainProgressionPersistableState>()) summary.MaxReachedLevel = levels->_farthestCompletedLevelId;
    return summary;
}

// Reads a backup in two stages: first the text must be a JSON table holding both settings tables,
// then each kind of settings is decoded from them. Nothing is thrown here for a text that fails
// the first stage; it yields the default summary.
Support::BackupSummary UserSupportBackupSummaryProvider::GetNewBackupSummary(const std::string& rawBackupData) {
    Support::BackupSummary summary;
    // Without both tables the text is no settings backup: the store would answer with defaults.
    std::optional<JSON::JsonValue> document = rawBackupData.empty() ? std::nullopt : JSON::MiniJSON::jsonDecodeStrict(rawBackupData);
    // Each step passes a null on to the next, so a failed decode, a JSON value that is no table
    // and a missing inner table all end at the same check below.
    JSON::HashtablePtr table = document ? document->tryHashtable() : nullptr;
    JSON::HashtablePtr publicSettings = table ? table->getHashtable("publicSettings") : nullptr;
    JSON::HashtablePtr privateSettings = table ? table->getHashtable("privateSettings") : nullptr;
    if (!publicSettings || !privateSettings) return summary;
    // The level and the coins are read independently, so a backup that holds just one of the two
    // still shows that one and leaves the other at its default.
    if (auto levels = userSettings->GetSettingsFromRawData<MainProgressionPersistableState>(publicSettings, privateSettings)) {
        summary.MaxReachedLevel = levels->_farthestCompletedLevelId;
    }
    if (auto items = userSettings->GetSettingsFromRawData<InventoryPersistableState>(publicSettings, privateSettings)) {
        // Looks up the coins by the item's id in the decoded inventory, not through the inventory
        // manager, which knows only the player's current amount.
        summary.Coins = items->Amount(economy::InventoryItem::Coin.value);
    }
    return summary;
}

ClientMessageMetaDataProvider::ClientMessageMetaDataProvider(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                             std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : userSettings(std::move(userSettings)), mainProgression(std::move(mainProgression)) {
    if (!this->userSettings) throw std::invalid_argument("ClientMessageMetaDataProvider needs the user settings");
    if (!this->mainProgression) throw std::invalid_argument("ClientMessageMetaDataProvider needs the main progression");
}

// The private table comes first here, while GetSettingsFromRawData takes the public one first.
// Both have the same type, so the compiler would not notice swapped arguments.
void ClientMessageMetaDataProvider::AddUserSettings(JSON::HashtablePtr& privateUserSettings, JSON::HashtablePtr& publicUserSettings) {
    userSettings->UserSettingsToHashTable(privateUserSettings, publicUserSettings);
}

void ClientMessageMetaDataProvider::AddCustomData(JSON::HashtablePtr& customData) {
    // Replaces whatever table the caller passed in; entries meant to be kept must be added after
    // this call.
    customData = JSON::Hashtable::Make();
    // The braces fix the stored type to a 32-bit integer and make a narrowing conversion a compile
    // error. The value is the progression's human number, not the level id that the backup
    // summaries use.
    customData->set(std::string(kFarthestLevelKey), std::int32_t{mainProgression->GetFarthestCompletedLevelHumanNumber()});
}

bool ClientMessageMetaDataProvider::UserIsPaying() {
    auto purchases = userSettings->GetSettings<PurchaseSettings>();
    // The null test has to come first: a player without stored purchase settings counts as not
    // paying.
    return purchases && purchases->IsPayingUser;
}

UserSupportBackupRestorer::UserSupportBackupRestorer(std::shared_ptr<Vantrel::IUserSettings> userSettings) : userSettings(std::move(userSettings)) {
    if (!this->userSettings) throw std::invalid_argument("UserSupportBackupRestorer needs the user settings");
}

// Passes the text on unchecked and returns the store's own answer; unlike GetNewBackupSummary,
// nothing is decoded here beforehand.
bool UserSupportBackupRestorer::TryRestore(const std::string& backupData) { return userSettings->Restore(backupData); }

// Only stores the services, so a missing one is noticed in Build and not here. The presents start
// as the reward flows version, and SetPresents can replace them until Build runs; a system that is
// already built keeps the ones it was given.
UserSupportInitializationSystemBuilder::UserSupportInitializationSystemBuilder(
    std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<economy::IInventoryManager> inventory,
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : userSettings(std::move(userSettings)),
      inventory(std::move(inventory)),
      viewManager(std::move(viewManager)),
      mainProgression(std::move(mainProgression)),
      analytics(std::move(analytics)),
      presents(std::make_shared<Claimers::RewardFlowsPresents>()) {}

// Creates a new set of objects on every call, sharing just the services. All checks come before
// the first object is made, so a failed check leaves no half-built system behind.
std::shared_ptr<VantrelModules::Foundation::ISystem> UserSupportInitializationSystemBuilder::Build() {
    if (!userSettings) throw std::invalid_argument("UserSupportInitializationSystemBuilder needs the user settings");
    if (!inventory) throw std::invalid_argument("UserSupportInitializationSystemBuilder needs the inventory");
    if (!mainProgression) throw std::invalid_argument("UserSupportInitializationSystemBuilder needs the main progression");
    // The constructor always fills the presents, so this fails only after SetPresents was given a
    // null pointer. Analytics is not checked because the inventory claimer works without it.
    if (!presents) throw std::invalid_argument("UserSupportInitializationSystemBuilder needs the presents");

    auto system = std::make_shared<UserSupportInitializationSystem>();
    system->UserSupportBackupDetailsProvider = std::make_shared<UserSupportBackupSummaryProvider>(userSettings, inventory);
    // Several fields bear the same name as the class that fills them: after system-> the name
    // means the field, inside make_shared it means the class.
    system->ClientMessageMetaDataProvider = std::make_shared<ClientMessageMetaDataProvider>(userSettings, mainProgression);
    auto inventoryAttachments = std::make_shared<Claimers::InventoryItemAttachments>();
    system->SupportedAttachments = std::make_shared<Claimers::SupportedAttachments>();
    system->UserSupportBackupRestorer = std::make_shared<UserSupportBackupRestorer>(userSettings);
    // The claimer behind the listener and the system's claimerRegistry field hold this same
    // object. Giving either of them a registry of its own would cut off claimers that are
    // registered through the field later.
    auto registry = std::make_shared<Claimers::AttachmentClaimerRegistry>();
    // The catalogue passed along is a separate object from the SupportedAttachments the system
    // offers, so changing one instance does not change the other.
    registry->RegisterClaimer(std::make_shared<Claimers::InventoryItemClaimer>(presents, analytics), inventoryAttachments);
    system->claimerRegistry = registry;
    system->AttachmentsListener =
        std::make_shared<Claimers::AttachmentsListener>(userSettings, std::make_shared<Claimers::AttachmentClaimer>(registry));
    return system;
}

// The field names are written out by hand, so a new or renamed field of the system has to be
// changed here as well to be visible through reflection.
void UserSupportInitializationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSupportInitializationSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("UserSupportBackupDetailsProvider", &UserSupportInitializationSystem::UserSupportBackupDetailsProvider)
        .Field("AttachmentsListener", &UserSupportInitializationSystem::AttachmentsListener)
        .Field("ClientMessageMetaDataProvider", &UserSupportInitializationSystem::ClientMessageMetaDataProvider)
        .Field("SupportedAttachments", &UserSupportInitializationSystem::SupportedAttachments)
        .Field("UserSupportBackupRestorer", &UserSupportInitializationSystem::UserSupportBackupRestorer)
        .Field("claimerRegistry", &UserSupportInitializationSystem::claimerRegistry);
    // This type list repeats the builder's constructor parameters in their order, including
    // analytics, which has a default there. A change to the constructor must be made in both
    // places.
    VantrelModules::Foundation::RegisterSystemBuilder<UserSupportInitializationSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<economy::IInventoryManager>, std::shared_ptr<OmbrelUI::IUIViewManager>,
                     std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

// Registers the interfaces before Describe adds the system whose fields are typed with them. The
// names given as strings stand apart from the C++ names, so renaming a type leaves its registered
// name as it is.
void RegisterUserSupportGameTypes(core::reflection::Registry& registry) {
    registry.Interface<Support::IUserSupportBackupDetailsProvider>("VantrelModules.UserSupport.IUserSupportBackupDetailsProvider");
    registry.Interface<Support::IUserSupportBackupRestorer>("VantrelModules.UserSupport.IUserSupportBackupRestorer");
    registry.Interface<Support::IAttachmentsListener>("VantrelModules.UserSupport.IAttachmentsListener");
    registry.Interface<Support::IClientMessageMetaDataProvider>("VantrelModules.UserSupport.IClientMessageMetaDataProvider");
    registry.Interface<Support::ISupportedAttachments>("VantrelModules.UserSupport.ISupportedAttachments");
    registry.Interface<Claimers::IAttachmentClaimerRegistry>();
    registry.Class<Claimers::AttachmentClaimerRegistry>("Saga.UserSupport.AttachmentClaimerRegistry").Implements<Claimers::IAttachmentClaimerRegistry>();
    UserSupportInitializationSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::UserSupport
