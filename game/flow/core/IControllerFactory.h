// IControllerFactory and ILevelStartViewController: the makers of a flow's sessions, attempts and
// start-view controllers, and the controller's one coroutine.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/flow/api/ICorePlayFlow.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ILevelStartViewController {
public:
    virtual ~ILevelStartViewController() = default;
    // Shows the start view, runs the flow's StartViewInitializedHook and waits for the view to
    // close; sets startInfo's DidStart (and RequestExtraMoves) from the button pressed. The
    // controller outlives the returned coroutine (the coroutine holds it).
    virtual Fibers::Coroutine WaitForLevelStartView(levels::LevelProxy level, LevelStartViewOptions options,
                                                    std::shared_ptr<ILevelStartInfo> startInfo,
                                                    std::shared_ptr<ICorePlayFlow> corePlayFlow) = 0;
};

class IControllerFactory {
public:
    virtual ~IControllerFactory() = default;
    virtual std::shared_ptr<ILevelStartViewController> CreateLevelStartViewController() = 0;
    virtual std::shared_ptr<ILevelSessionRunner> CreateLevelSessionRunner(std::shared_ptr<ICorePlayFlow> corePlayFlow) = 0;
    virtual std::shared_ptr<ILevelAttempt> CreateLevelAttempt(std::shared_ptr<ICorePlayFlow> corePlayFlow,
                                                              std::shared_ptr<ILevelSessionRunner> sessionRunner) = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
