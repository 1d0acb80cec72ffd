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
#include "game/boot/flows/FlowFactory.h"

namespace Fablewick {

class IPlayerConsentsPresenter;

// What the boot needs and no composed module offers yet. A build result of the same type wins;
// registration fails, as for a missing build result, when neither is there.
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
    static Fibers::Coroutine RegisterManagersOf(Boot* self, std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents> events);
    // The build result under exactly T, else the stand-in; fails as GetBuildResult when neither is there.
    template <class T> std::shared_ptr<T> BuildResultOr(const std::shared_ptr<T>& standIn) const {
        if (const core::reflection::Value* result = buildResults->Find(core::reflection::TypeOf<T>()))
            return result->As<std::shared_ptr<T>>();
        if (standIn) return standIn;
        return GetBuildResult<T>();
    }
    // The same, but none when neither is there (for what the flows hold and do not use).
    template <class T> std::shared_ptr<T> BuildResultOrNone(const std::shared_ptr<T>& standIn) const {
        if (const core::reflection::Value* result = buildResults->Find(core::reflection::TypeOf<T>()))
            return result->As<std::shared_ptr<T>>();
        return standIn;
    }

    std::vector<std::string> report;
};

}  // namespace Fablewick
