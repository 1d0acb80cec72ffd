// The game's side of the support inbox, from one composer: what a submitted message carries of the
// player's settings, how a settings backup is summarised and restored, the catalogue of rewards
// the game grants, and the listener and registry of the claimers that grant them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/support/claimers/GameClaimers.h"
#include "game/support/model/BackupRestoring.h"
#include "game/support/model/MessageMetaData.h"
#include "services/economy/ports/IInventoryManager.h"

namespace core::reflection {
class Registry;
}
namespace OmbrelUI {
class IUIViewManager;
}

namespace Fablewick::UserSupport {

namespace Support = VantrelModules::UserSupport;

// Reads the store, the inventory and the progression anew on every call.
class UserSupportBackupSummaryProvider final : public Support::IUserSupportBackupDetailsProvider {
public:
    // std::invalid_argument without either.
    UserSupportBackupSummaryProvider(std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<economy::IInventoryManager> inventory);
    // The inventory's coins and "le"'s farthest completed level.
    Support::BackupSummary GetCurrentUserSettingsDetails() override;
    // The same of the backup text, the live settings untouched; 0 coins without a "Coin" entry,
    // level 0 and 0 coins for a text that does not decode.
    Support::BackupSummary GetNewBackupSummary(const std::string& rawBackupData) override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

class ClientMessageMetaDataProvider final : public Support::IClientMessageMetaDataProvider {
public:
    static constexpr std::string_view kFarthestLevelKey = "FarthestCompletedLevelHumanNumber";
    // std::invalid_argument without either.
    ClientMessageMetaDataProvider(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                  std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression);
    // The store's private and public tables.
    void AddUserSettings(VantrelModules::JSON::HashtablePtr& privateUserSettings, VantrelModules::JSON::HashtablePtr& publicUserSettings) override;
    // A new table: the farthest completed level's human number, an integer.
    void AddCustomData(VantrelModules::JSON::HashtablePtr& customData) override;
    // "iap" "pu"; false while the store holds no purchase settings.
    bool UserIsPaying() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

// The store decodes the whole backup aside and swaps it in only once both tables have decoded, so
// a backup that is cut short leaves the settings as they were.
class UserSupportBackupRestorer final : public Support::IUserSupportBackupRestorer {
public:
    // std::invalid_argument without the store.
    explicit UserSupportBackupRestorer(std::shared_ptr<Vantrel::IUserSettings> userSettings);
    bool TryRestore(const std::string& backupData) override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

struct UserSupportInitializationSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.UserSupport.UserSupportInitializationSystem";
    std::shared_ptr<Support::IUserSupportBackupDetailsProvider> UserSupportBackupDetailsProvider;
    std::shared_ptr<Support::IAttachmentsListener> AttachmentsListener;
    std::shared_ptr<Support::IClientMessageMetaDataProvider> ClientMessageMetaDataProvider;
    std::shared_ptr<Support::ISupportedAttachments> SupportedAttachments;
    std::shared_ptr<Support::IUserSupportBackupRestorer> UserSupportBackupRestorer;
    // The other claimers join it after composition.
    std::shared_ptr<Saga::UserSupport::IAttachmentClaimerRegistry> claimerRegistry;
};

class UserSupportInitializationSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<UserSupportInitializationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSupport.UserSupportInitializationSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The view manager is kept for the builder's form; nothing here uses it.
    UserSupportInitializationSystemBuilder(std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                           std::shared_ptr<economy::IInventoryManager> inventory,
                                           std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                           std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression,
                                           std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics = nullptr);
    // Where the inventory claimer presents its gift; the run's reward flows manager by default.
    void SetPresents(std::shared_ptr<Saga::UserSupport::ISupportPresents> presents) { this->presents = std::move(presents); }
    // std::invalid_argument naming the first service missing. The inventory claimer is registered
    // with the inventory's catalogue.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> mainProgression;
    // Where a refused attachment is reported; optional.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    std::shared_ptr<Saga::UserSupport::ISupportPresents> presents;
};

// The interfaces the system offers, the system and its builder.
void RegisterUserSupportGameTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::UserSupport
