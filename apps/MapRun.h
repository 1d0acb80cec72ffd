// The main map run that `bubbles map` prints line by line and `bubbles game` runs behind the
// boot: the shipped main map shown by the main map flow, its farthest dot tapped, each level
// played through the real play flow by the aimer, the result view closed by pointer and the
// post-level sequence left to end by itself.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/player/MapPlayer.h"


namespace engine {
class Engine;
class ManualDeviceClock;
class IHttpTransport;
}
namespace screens {
class FlowStack;
class FullScreenManager;
class IFlow;
}
namespace Fablewick {
class Boot;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ILevelSessionFactory;
class CurrentLevelSession;
class IPlayFlowEvents;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace apps {

struct MapOptions {
    int levels = 3;
    std::optional<std::string> prefs;
    int seed = 1;
};

using player::PlayedLevel;

// What the run lends to the boot that opens it: set up before the first scene loads.
struct MapRunParts {
    engine::Engine& engine;
    std::shared_ptr<screens::FlowStack> flows;
    std::shared_ptr<screens::FullScreenManager> screens;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession> currentSession;
    std::shared_ptr<engine::ManualDeviceClock> clock;
};

// What the run composes for the boot once the play flow, the cloud and the map are built.
struct MapRunComposed {
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionFactory> levelSessions;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression;
    // The main map flow, made once; the boot's flows push it.
    std::shared_ptr<screens::IFlow> mainMapFlow;
    // The play flows' events; they live as long as the run.
    VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents* playFlowEvents = nullptr;
};

// The boot of the whole game before the map (`bubbles game`). Without one the run pushes the
// map itself and prints its lines (`bubbles map`).
class MapRunBoot {
public:
    virtual ~MapRunBoot() = default;
    // Loads the first scene and steps until the game is composed; false stops the run.
    virtual bool OpenFirstScene(const MapRunParts& parts) = 0;
    // The boot behaviour of the first scene, once it has composed the game.
    virtual const Fablewick::Boot& ComposedBoot() const = 0;
    // The run's own parts are built: the boot's flows may show the map from now on.
    virtual void Composed(const MapRunComposed& composed) = 0;
    // After every frame; false when the run must stop (a fault was reported).
    virtual bool AfterFrame() = 0;
    // True once the boot has handed the screen to the main map.
    virtual bool MapHandedOver() const = 0;
    virtual void LevelPlayed(const PlayedLevel& level) = 0;
    // The scripted player has played its levels: the run waits on the map, then quits.
    // `farthestCompleted` is the level's number as the map shows it, or "none".
    virtual void Finished(const std::string& farthestCompleted, int totalStars) = 0;
    // The map's own lines, which `bubbles game` keeps off its summary.
    virtual void Line(const std::string&) {}
};

// The exit status: 0 played, 2 bad input, 3 the run stopped.
int PlayMainMap(const MapOptions& options, MapRunBoot* boot);

}  // namespace apps
