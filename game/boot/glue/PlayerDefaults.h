// A new player's defaults and the upgrader of old stored settings, handed to the user-settings store
// at composition; the send-lives-at-start pacing; and the game statistics' settings object with the
// freebie count. Main thread only.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/game/LivesConfig.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "game/powers/boosters/FreebieLogic.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"
#include "services/sync/settings/UserSettingsInitializationData.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace Vantrel {
class SettingsRegistry;
}

namespace Fablewick {

template <class T>
using ConfigGetterPtr = std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigGetter<T>>;

// Brings stored settings tables up to the current data version, in place: the feature manager's
// entries of older versions become "fmps" (the public table has nothing to upgrade). A failed step
// leaves the tables as they were and is reported to the analytics in the manager repository; while
// none is registered there (the store reads its tables early in boot), the report is logged as an
// error instead.
class UserSettingsUpgrader {
public:
    static void Upgrade(const VantrelModules::JSON::HashtablePtr& privateSettings, const VantrelModules::JSON::HashtablePtr& publicSettings);
};

class UserSettingsInitializer {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsInitializer";
    UserSettingsInitializer(ConfigGetterPtr<game::LivesConfig> livesConfigGetter, ConfigGetterPtr<TournamentConfig> tournamentConfigGetter);

    // Writes "TournamentLife" (the tournament's lives maximum), then "Life" (the lives maximum of a
    // player who is not logged in) into the inventory's item table. A missing section counts 0; a
    // store without the inventory's object is logged as an error and left as it is.
    void ApplyDefaultUserSettings(Vantrel::UserSettingsManager& userSettingsManager);

private:
    ConfigGetterPtr<game::LivesConfig> livesConfigGetter;
    ConfigGetterPtr<TournamentConfig> tournamentConfigGetter;
};

struct UserSettingsInitializationSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsInitializationSystem";
    Vantrel::UserSettingsInitializationData userSettingsInitializationData;
};

class UserSettingsInitializationSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<UserSettingsInitializationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.UserSettingsInitializationSystemBuilder";
    explicit UserSettingsInitializationSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : configurationGetterFactory(std::move(configurationGetterFactory)) {}
    // The initializer's defaults and UserSettingsUpgrader::Upgrade as the store's two callbacks.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

// Stored: the signed preference "LastTimeLivesWereSent", universal time as "yyyy-MM-dd HH:mm:ss".
// An empty, tampered or unreadable value counts as the earliest date, so the offer is due at once.
class SendLivesAtStartManager final : public ISendLivesAtStartManager {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SendLivesAtStartManager";
    static constexpr const char* kPreference = "LastTimeLivesWereSent";
    static constexpr const char* kFormat = "yyyy-MM-dd HH:mm:ss";

    // Reads the stored time once. std::invalid_argument without a getter.
    explicit SendLivesAtStartManager(ConfigGetterPtr<game::LivesConfig> configGetter);

    // False while the minimum is below 1 (the offer is off); else whether strictly more than the
    // minimum's seconds passed since the last time.
    bool CanShowSendLivesAtStart() override;
    runtime::util::TimeSpan GetTimeToNextSendLives() override;
    // Now becomes the last time, and is stored.
    void ResetTimer() override;

    static runtime::util::DateTime LastTimeLivesWereSent();
    static void SetLastTimeLivesWereSent(const runtime::util::DateTime& utc);

private:
    int MinSeconds();

    ConfigGetterPtr<game::LivesConfig> configGetter;
    runtime::util::DateTime lastTimeSent;
};

struct SendLivesAtStartSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.SendLivesAtStartSystemBuilder+SendLivesAtStartSystem";
    std::shared_ptr<ISendLivesAtStartManager> sendLivesAtStartManager;
};

class SendLivesAtStartSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SendLivesAtStartSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SendLivesAtStartSystemBuilder";
    explicit SendLivesAtStartSystemBuilder(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory)
        : configurationGetterFactory(std::move(configurationGetterFactory)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configurationGetterFactory;
};

// The game statistics: the settings object "gs" and its freebie count. Boot registers the manager in
// the manager repository.
class GameStatsManager final : public powers::IFreebieCounter {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.GameStatsManager";

    class PersistableState : public Vantrel::IPersistableState<PersistableState> {
    public:
        static constexpr std::string_view QualifiedName = "Fablewick.GameStatsManager+PersistableState";
        static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"gs", false}; }
        static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<PersistableState>(); }

        // The local count stays: a freebie given on this device is not given again.
        void MergeFromOther(const PersistableState&, const PersistableState*) override {}

        int NumFreebieUsed = 0;  // "fr"
    };

    // The store's object; std::logic_error without a store.
    std::shared_ptr<PersistableState> GetState() const;
    void Save();

    // The boosters' freebie count, read and written on the state.
    int NumFreebieUsed() const override;
    void SetNumFreebieUsed(int value) override;
};

void DescribePlayerDefaults(core::reflection::Registry& registry);
// The game statistics "gs" and the inventory's "in".
void RegisterPlayerDefaultsSettings(Vantrel::SettingsRegistry& settings);

}  // namespace Fablewick
