// Boot: the game's boot behaviour, carried by the first scene. Owns the request block, the composer
// list, the initialisation objects and the registration of the managers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "game/boot/BootBaseWithBootstrapping.h"
#include "game/boot/NestedEnabler.h"
#include "game/accounts/StandInAccount.h"
#include "game/boot/flows/FlowFactory.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/sync/CloudSynchronizationHandler.h"

namespace OmbrelUI {
class UIViewManager;
}
namespace VantrelModules::HardLevels {
struct HardLevelsSystem;
}
namespace VantrelModules::SagaCore {
class IMapFacade;
}

namespace Fablewick {

// What a program lends the boot in place of a composed module: what it needs and no composed module
// offers yet, or what a command still builds for itself. What is lent wins over a build result of
// the same type; registration fails, as for a missing build result, when neither is there.
// Port: filled by the program that loads the first scene (apps/BootCommand.cpp); stand-ins:
// tests/game/boot/BootFakes.h. Each field names the module that is to offer it.
struct BootServices {
    // The saga core (built by hand in registration once it is built).
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
    // The accounts module.
    std::shared_ptr<VantrelModules::SagaCore::IAccount> account;
    // The level play flow's session factory and current-session holder.
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory> levelSessionFactory;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionSetter> levelSessionSetter;
    // The views the boot and story flows show.
    std::shared_ptr<Flows::IFlowScreens> screens;
    // The screen flows' stack and full-screen manager, the level databases and the user settings,
    // whose builders wait for inputs that no composed module offers yet.
    std::shared_ptr<screens::IFlowStack> flowStack;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    // The cloud-synchronisation handler of a program that synchronises with a cloud of its own.
    std::shared_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler> cloudSynchronizationHandler;
    // Who the stand-in external sign-in signs in as, until the platform sign-ins are built; empty:
    // nobody is signed in.
    Accounts::StandInSignIn signIn;
    // How the story level becomes a session's level; none: the level's own asset.
    std::function<std::shared_ptr<board::ILevelProxy>(const levels::LevelProxy&)> makeStoryLevel;

    static BootServices& Current();
    static void Reset() { Current() = {}; }
};

class Boot : public VantrelModules::Foundation::BootBaseWithBootstrapping {
public:
    static constexpr std::string_view ClassName = "Boot";

    // Requests and bundle loading are held back while this is enabled; it starts disabled
    // (counter 1), so composition itself is not held back.
    static inline NestedEnabler IsRequestsBlocked{false};
    // Raised once, when boot has completed.
    static engine::Event<>& OnBootCompleted();
    // The run's statics back to their start (a test, or a new run in one process).
    static void ResetForNewRun();

    static bool AreRequestsBlocked() { return IsRequestsBlocked.Enabled(); }

    bool autoRotationEnabled = false;
    std::shared_ptr<Flows::IFlowFactory> flowFactory;

    // A line per registration step and the boot result, in order, for the command line.
    const std::vector<std::string>& Report() const { return report; }
    // The composers in the order the bootstrapper built them (empty before composition).
    std::vector<TypeRef> BuildOrder() const;

    Fibers::Coroutine TryShowAgeDialog();

    void InitializeCrashReporter() override;
    void BootCompleted() override;
    Fibers::Coroutine RegisterManagers(std::shared_ptr<VantrelModules::Foundation::ManagerRepository> repository,
                                       std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents) override;
    core::reflection::Sequence<core::reflection::Value> GetInitializationObjects() override;
    std::vector<TypeRef> GetTypesToBoot() override;

protected:
    void Note(std::string line) { report.push_back(std::move(line)); }

private:
    // What rows 31 and 32 take from the registration before them.
    struct SagaCoreInputs {
        std::shared_ptr<screens::IFlowStack> flowStack;
        std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
        std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabases;
        std::shared_ptr<OmbrelUI::UIViewManager> viewManager;
        // Joined at every settled main-map visit (the review prompt's once-per-run ask).
        std::shared_ptr<screens::HookList<>> afterMapPopups;
    };

    static Fibers::Coroutine RegisterManagersOf(Boot* self, std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents> events);
    // What rows 31, 32 and 35 give the rows after them; all empty while the play flow is not composed.
    struct SagaCoreRegistered {
        std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
        std::shared_ptr<VantrelModules::HardLevels::HardLevelsSystem> hardLevels;
        std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade;
    };
    // The saga core's client, the saga core and the hard levels with their map plug-in (rows 31, 32, 35).
    static SagaCoreRegistered RegisterSagaCore(Boot* self, const SagaCoreInputs& inputs);
    // What the program lends (a BootServices field), else the build result under exactly T; fails
    // as GetBuildResult when neither is there. A command that still runs screens of its own lends
    // them, so that the boot's flows and its own share one stack.
    template <class T> std::shared_ptr<T> LentOrBuildResult(const std::shared_ptr<T>& lent) const {
        if (lent) return lent;
        return GetBuildResult<T>();
    }
    // The same, but none when neither is there (for what the flows hold and do not use).
    template <class T> std::shared_ptr<T> LentOrBuildResultOrNone(const std::shared_ptr<T>& lent) const {
        if (lent) return lent;
        const core::reflection::Value* result = buildResults->Find(core::reflection::TypeOf<T>());
        return result ? result->As<std::shared_ptr<T>>() : nullptr;
    }

    std::vector<std::string> report;
    // What registration makes and nothing else holds, kept for the run.
    std::vector<std::shared_ptr<void>> kept;
};

}  // namespace Fablewick
