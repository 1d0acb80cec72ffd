// One run of the whole composed game: an engine over a preferences folder, the registry filled as
// start-up fills it, the fakes a test lends the boot, and the first scene on demand.
#pragma once

#include "core/bootstrap/BuildResultAccess.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "tests/game/boot/BootFakes.h"

namespace levels {
class LevelProxy;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ICorePlayFlow;
class ManagedGameView;
class PlayLevelImplementation;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace boot_test {

// A build result of the boot's composition, under exactly T.
template <class T> std::shared_ptr<T> Composed(const Boot& boot) { return VantrelModules::Foundation::GetBuildResult<T>(*boot.BuildResults()); }

class GameRun {
public:
    // The shipped level databases, through the composed level database module.
    explicit GameRun(const std::filesystem::path& prefs);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Loads the first scene; its boot behaviour, or null.
    Boot* Open();
    // Puts `boot` on a new scene object, as the first scene would.
    template <class B> B* OpenWith() {
        auto* object = engine.CreateGameObject("Boot");
        B* boot = object->AddComponent<B>();
        boot->lent = lent;
        return boot;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }
    // Steps until `done`, or until a minute has gone by the machine's clock: for what waits on
    // another thread (a request, an SDK's callback), which a loaded machine may take long to run,
    // so a count of frames would give up early. True when `done`.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < giveUp) engine.Step();
        return done();
    }
    // The text of the first exception the engine logged, or "".
    std::string FirstException();

    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<RecordingFlowScreens> screens = std::make_shared<RecordingFlowScreens>();
    std::shared_ptr<CountingMainMapFlowFactory> mainMaps = std::make_shared<CountingMainMapFlowFactory>();
    std::shared_ptr<PlainSessions> sessions = std::make_shared<PlainSessions>();
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession> currentSession =
        std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession>();
    // What Open lends the boot: the fakes above; a field set to none before Open is the boot's own.
    Fablewick::LentModules lent;
};

// A level of the composed game on its screen, as the play flow shows it.
struct ShownLevel {
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ICorePlayFlow> flow;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::PlayLevelImplementation> game;
    // The game's view, shown through the view manager.
    VantrelModules::PuzzleCore::LevelPlaying::ManagedGameView* shown = nullptr;
};
// The flow the composed play-flow factory makes for `level` and the game the composed play-level
// factory makes for that flow, initialized with its views created, then two frames. What a factory
// did not make stays none, and so does all that follows it.
ShownLevel ShowLevel(GameRun& run, const Boot& boot, const levels::LevelProxy& level);

// Composes with nothing of the map or the play lent, and steps until the main map holds the screen,
// closing the intro with Play for a returning player; `composed` runs once the composition is
// done. The boot, or null when the map never came.
Boot* OpenOnTheMap(GameRun& run, const std::function<void(Boot&)>& composed = {});

}  // namespace boot_test
