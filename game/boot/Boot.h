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
#include "game/boot/flows/GameFlowScreens.h"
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

// What a test lends the boot in place of the composed modules, set before the boot's first frame;
// a running game lends nothing. The flows' screens, the main map flow factory and the level
// sessions are then the fakes, and the story level is made by `makeStoryLevel`.
struct LentModules {
    std::shared_ptr<Flows::IFlowScreens> screens;
    std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory> levelSessionFactory;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionSetter> levelSessionSetter;
    std::function<std::shared_ptr<board::ILevelProxy>(const levels::LevelProxy&)> makeStoryLevel;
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
    // The views the boot and story flows show: the game's own (the menus' intro view, the story's
    // views), which a program may watch.
    const std::shared_ptr<Flows::GameFlowScreens> screens = std::make_shared<Flows::GameFlowScreens>();
    // Empty in a running game.
    LentModules lent;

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
    // What a test lends (a LentModules field), else the build result under exactly T; fails as
    // GetBuildResult when neither is there.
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
