/*
 * Supplies the user-settings store with two callbacks, one for a new player's items and one for
 * upgrading old tables, and keeps the send-lives time and the freebie count. The initialization
 * builder only packs the callbacks into a system; their work happens later, when the store calls
 * them. The send-lives manager holds its last time in memory and writes it through to a signed
 * preference, whereas the freebie count lives in a settings object inside the store and needs a
 * separate save. RegisterPlayerDefaultsSettings has to put the settings types into the registry
 * first, because the defaults and the statistics look their objects up in the store.
 */
#include "game/boot/glue/PlayerDefaults.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/FoundationAttributes.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "core/logging/Log.h"
#include "services/liveops/features/persistence/FeatureManagerDataUpgrader.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsLogCategory.h"
#include "services/sync/settings/UserSettingsManager.h"

#include <stdexcept>

namespace Fablewick {

namespace {

using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using runtime::util::TimeSpan;

// The upgrade's reports over the analytics registered when they are made.
class RepositoryFeatureUpgradeAnalytics final : public VantrelModules::FeatureManager::IFeatureUpgradeAnalytics {
public:
    // Reports to the analytics if there are any at this moment, and otherwise writes an error to
    // the log. The stack trace goes to the analytics only.
    void LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int from, int to) override {
        if (auto analytics = Analytics()) {
            analytics->LogFeatureUpgradeException(error, stackTrace, from, to);
            return;
        }
        std::string what = "unknown error";
        // Rethrowing is the way to reach the message behind an exception_ptr. A null pointer must
        // not be rethrown, hence the test; null and exceptions not derived from std::exception
        // both keep "unknown error".
        try {
            if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The lambda captures copies, so the text does not depend on this function's locals
        // whenever the log builds it.
        VantrelModules::VantrelLogging::Log::Error(Vantrel::UserSettingsLogCategory::Instance, [what, from, to] {
            return "errorReportingFeatureUpgradeException: upgrading the feature data from " + std::to_string(from) + " to " +
                   std::to_string(to) + " failed: " + what;
        });
    }
    // Takes the same two routes for a step that ended on the wrong version. A step from 3 to 4
    // that left the data at 3 on the way to 5 is logged as "from 3 to 4 left version 3 (target
    // 5)".
    void LogFeatureUpgradeVersionError(int from, int to, int result, int target) override {
        if (auto analytics = Analytics()) {
            analytics->LogFeatureUpgradeVersionError(from, to, result, target);
            return;
        }
        VantrelModules::VantrelLogging::Log::Error(Vantrel::UserSettingsLogCategory::Instance, [from, to, result, target] {
            return "errorReportingFeatureUpgradeVersionEvent: the feature data's step from " + std::to_string(from) + " to " +
                   std::to_string(to) + " left version " + std::to_string(result) + " (target " + std::to_string(target) + ")";
        });
    }

private:
    // Looked up for each report, not once, because the converter that owns this object is created
    // at the first upgrade, which can come before the analytics are registered. Null tells the
    // caller to use the log.
    static std::shared_ptr<VantrelModules::FeatureManager::IFeatureUpgradeAnalytics> Analytics() {
        auto analytics = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::Analytics::IAnalytics>();
        return analytics ? std::make_shared<VantrelModules::FeatureManager::FeatureUpgradeAnalyticsOver>(std::move(analytics)) : nullptr;
    }
};

// Asks for the instance on every call, so GameStatsManager can be constructed before the store
// exists; only its use needs the store.
Vantrel::UserSettingsManager& Store() {
    Vantrel::UserSettingsManager* store = Vantrel::UserSettingsManager::Instance();
    if (!store) throw std::logic_error("The game statistics need the user-settings store");
    return *store;
}

}  // namespace

void UserSettingsUpgrader::Upgrade(const VantrelModules::JSON::HashtablePtr& privateSettings, const VantrelModules::JSON::HashtablePtr& publicSettings) {
    // Built at the first upgrade and reused for the rest of the run. That is sound because the
    // reporter inside holds no analytics object of its own.
    static const Vantrel::UserSettingsInitializationData::VersionConverter featureData =
        VantrelModules::FeatureManager::FeatureDataVersionConverter(std::make_shared<RepositoryFeatureUpgradeAnalytics>());
    featureData(privateSettings, publicSettings);
}

UserSettingsInitializer::UserSettingsInitializer(ConfigGetterPtr<game::LivesConfig> livesConfigGetter,
                                                 ConfigGetterPtr<TournamentConfig> tournamentConfigGetter)
    : livesConfigGetter(std::move(livesConfigGetter)), tournamentConfigGetter(std::move(tournamentConfigGetter)) {
    // Tests the members, since the parameters of the same names were moved from and are null by
    // now. ApplyDefaultUserSettings uses both getters without checking them again.
    if (!this->livesConfigGetter || !this->tournamentConfigGetter) throw std::invalid_argument("UserSettingsInitializer needs both section getters");
}

void UserSettingsInitializer::ApplyDefaultUserSettings(Vantrel::UserSettingsManager& userSettingsManager) {
    // Works on the store it is handed, not on Store(): the call comes during the store's
    // construction, so it must not depend on Instance().
    auto inventory = userSettingsManager.GetSettings<InventoryPersistableState>();
    if (!inventory) {
        // Logged, not thrown: the store calls this inside its construction.
        VantrelModules::VantrelLogging::Log::Error(Vantrel::UserSettingsLogCategory::Instance, [] {
            return std::string("A new player's lives need the inventory's settings object \"in\" in the settings registry");
        });
        return;
    }
    const std::shared_ptr<TournamentConfig> tournament = tournamentConfigGetter->Get();
    const std::shared_ptr<game::LivesConfig> lives = livesConfigGetter->Get();
    // Assigns the amounts outright, with no regard to what the table held before. With a
    // tournament maximum of 5 and no lives section, the player gets "TournamentLife" 5 and "Life"
    // 0.
    inventory->items["TournamentLife"] = tournament ? tournament->LifeRegenerationMaxCount : 0;
    inventory->items["Life"] = lives ? lives->NotLoggedInMaxlives : 0;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> UserSettingsInitializationSystemBuilder::Build() {
    // The getters are fetched at build time but their sections are read only when the defaults are
    // applied. A null getter makes the initializer's constructor throw here, outside the store's
    // construction.
    auto livesConfigGetter = configurationGetterFactory->GetConfiguration<game::LivesConfig>();
    auto tournamentConfigGetter = configurationGetterFactory->GetConfiguration<TournamentConfig>();
    auto initializer = std::make_shared<UserSettingsInitializer>(std::move(livesConfigGetter), std::move(tournamentConfigGetter));
    auto system = std::make_shared<UserSettingsInitializationSystem>();
    // The store keeps the callback for the run, and with it the initializer.
    system->userSettingsInitializationData.defaultSettingsHandler = [initializer](Vantrel::UserSettingsManager& store) {
        initializer->ApplyDefaultUserSettings(store);
    };
    // Upgrade is static and needs no object, so a plain function pointer is enough.
    system->userSettingsInitializationData.versionConverter = &UserSettingsUpgrader::Upgrade;
    return system;
}

// From here on this instance trusts lastTimeSent. A time written through the static
// SetLastTimeLivesWereSent reaches the preference but not an existing manager; ResetTimer updates
// both.
SendLivesAtStartManager::SendLivesAtStartManager(ConfigGetterPtr<game::LivesConfig> configGetter)
    : configGetter(std::move(configGetter)), lastTimeSent(LastTimeLivesWereSent()) {
    if (!this->configGetter) throw std::invalid_argument("SendLivesAtStartManager needs the lives section getter");
}

// A missing section counts as 0, which switches the offer off.
int SendLivesAtStartManager::MinSeconds() {
    const std::shared_ptr<game::LivesConfig> config = configGetter->Get();
    return config ? config->MinSecondsBetweenShowSendLivesAtStart : 0;
}

bool SendLivesAtStartManager::CanShowSendLivesAtStart() {
    // Read once, so that the off test and the comparison use the same minimum.
    const int min = MinSeconds();
    if (min < 1) return false;
    // When nothing was ever sent, lastTimeSent is the earliest date. The span is then longer than
    // any int number of seconds, about 68 years at most, so the offer is due.
    return (DateTime::UtcNow() - lastTimeSent).TotalSeconds() > min;
}

// Zero or less means that the wait is over: sent 100 seconds ago with a minimum of 300 gives -100
// + 300 = 200 seconds, and sent 400 seconds ago gives -100. The result is also negative or zero
// while the offer is off, so CanShowSendLivesAtStart has to decide whether to show it.
TimeSpan SendLivesAtStartManager::GetTimeToNextSendLives() {
    // As spans: adding the minimum to the earliest date would run off the calendar.
    return (lastTimeSent - DateTime::UtcNow()) + TimeSpan::FromSeconds(MinSeconds());
}

void SendLivesAtStartManager::ResetTimer() {
    lastTimeSent = DateTime::UtcNow();
    // The format has no fraction of a second, so the time read back in the next run can be
    // slightly earlier than the one kept in memory.
    SetLastTimeLivesWereSent(lastTimeSent);
}

DateTime SendLivesAtStartManager::LastTimeLivesWereSent() {
    const std::string stored = VantrelPrefStore::GetSignedString(kPreference, "");
    if (stored.empty()) return DateTime::MinValue;
    // A signed text in another shape cannot come from this manager; it counts as never sent too.
    const std::optional<DateTime> parsed = DateTime::TryParseExact(stored, kFormat);
    // The text carries no zone. SpecifyKind only labels the parsed value as universal time and
    // does not shift the clock, so a stored 10:00:00 stays 10:00:00.
    return parsed ? DateTime::SpecifyKind(*parsed, DateTimeKind::Utc) : DateTime::MinValue;
}

// The caller must pass universal time: a local time would be stored without its zone and read back
// as if it were universal.
void SendLivesAtStartManager::SetLastTimeLivesWereSent(const DateTime& utc) { VantrelPrefStore::SetSignedString(kPreference, utc.ToString(kFormat)); }

std::shared_ptr<VantrelModules::Foundation::ISystem> SendLivesAtStartSystemBuilder::Build() {
    auto system = std::make_shared<SendLivesAtStartSystem>();
    // The manager reads the signed preference in its constructor, so the preference store must be
    // usable when this builder runs.
    system->sendLivesAtStartManager = std::make_shared<SendLivesAtStartManager>(configurationGetterFactory->GetConfiguration<game::LivesConfig>());
    return system;
}

std::shared_ptr<GameStatsManager::PersistableState> GameStatsManager::GetState() const { return Store().GetSettings<PersistableState>(); }

void GameStatsManager::Save() { Store().SaveLocalSettings(); }

// Relies on the "gs" object being present in the store, which takes both a running store and the
// registration at the end of this file.
int GameStatsManager::NumFreebieUsed() const { return GetState()->NumFreebieUsed; }

// Changes the object in memory only and saves nothing itself; call Save() afterwards to keep the
// count.
void GameStatsManager::SetNumFreebieUsed(int value) { GetState()->NumFreebieUsed = value; }

void DescribePlayerDefaults(core::reflection::Registry& registry) {
    using VantrelModules::Configuration::IConfigurationGetterFactory;
    using VantrelModules::Foundation::DataTransferObjectAttribute;
    using VantrelModules::Foundation::ISystem;
    using VantrelModules::Foundation::RegisterSystemBuilder;
    registry.Interface<ISendLivesAtStartManager>();
    registry.Class<UserSettingsInitializationSystem>().Implements<ISystem>().Field(
        "userSettingsInitializationData", &UserSettingsInitializationSystem::userSettingsInitializationData, DataTransferObjectAttribute{});
    RegisterSystemBuilder<UserSettingsInitializationSystemBuilder>(registry).Constructor<std::shared_ptr<IConfigurationGetterFactory>>();
    // Described without a constructor because it takes a getter; SendLivesAtStartSystemBuilder
    // creates it.
    registry.Class<SendLivesAtStartManager>().Implements<ISendLivesAtStartManager>();
    registry.Class<SendLivesAtStartSystem>().Implements<ISystem>().Field("sendLivesAtStartManager", &SendLivesAtStartSystem::sendLivesAtStartManager);
    RegisterSystemBuilder<SendLivesAtStartSystemBuilder>(registry).Constructor<std::shared_ptr<IConfigurationGetterFactory>>();
    registry.Class<GameStatsManager>().Implements<powers::IFreebieCounter>().Constructor<>();
    // "fr" is the key of the count in the stored JSON. Renaming it would leave counts that are
    // already saved unread, and they would start again at 0.
    registry.Class<GameStatsManager::PersistableState>().Constructor<>().Property("NumFreebieUsed", &GameStatsManager::PersistableState::NumFreebieUsed,
                                                                                  JsonSerializable("fr"));
}

// Must run before the store creates its settings objects. Without the inventory's "in",
// ApplyDefaultUserSettings logs an error and a new player gets neither kind of life.
void RegisterPlayerDefaultsSettings(Vantrel::SettingsRegistry& settings) {
    settings.Replace(GameStatsManager::PersistableState::Descriptor());
    settings.Replace(InventoryPersistableState::Descriptor());
}

}  // namespace Fablewick
