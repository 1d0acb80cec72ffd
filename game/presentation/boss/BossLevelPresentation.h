// The level screen's side of a boss level: the introduction over the figure, kittens, camera and
// cannon, the boss's noise loop, and sounds and music.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/powers/boss/BossPresentation.h"
#include "game/presentation/boss/BossVisuals.h"

#include <functional>
#include <memory>
#include <string>

namespace bosspresentation {

// The playing noise loop of the boss; gone once it was stopped.
// Port: filled by game/audio/client/GameSounds.h (SourceNoiseLoop, started by BossLoopSounds; composed by game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/boss/BossVisualsTests.cpp.
class INoiseLoop {
public:
    virtual ~INoiseLoop() = default;
    virtual bool IsAlive() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
};

// Starts looping sounds and reads the sound-effects switch, over the audio module.
// Port: filled by game/audio/client/GameSounds.h (BossLoopSounds; composed by game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/view/BossLevelScreenTests.cpp.
class IBossLoopSounds {
public:
    virtual ~IBossLoopSounds() = default;
    // None when the sound has nothing to play.
    virtual std::shared_ptr<INoiseLoop> StartLoop(const board::SoundDefinitionRef& sound) = 0;
    virtual bool SoundEffectsOn() const = 0;
};

// Keeps the noise loop in step with the sound-effects setting, every frame, while the loop exists.
Fibers::Coroutine BossLoopSoundStateCr(std::shared_ptr<INoiseLoop> loop, std::function<bool()> soundEffectsOn);

class BossLevelPresentation : public powers::IBossLevelPresentation {
public:
    struct Parts {
        BossVisuals* visuals = nullptr;
        BossLevelAreas* areas = nullptr;
        BossKittenController* kittens = nullptr;
        BossCameraController* camera = nullptr;
        BossCannonController* cannon = nullptr;
        SoundPlayer sound;
        std::function<void(const std::string&)> music;
        // Starts the named loop; none when sound is unavailable.
        std::function<std::shared_ptr<INoiseLoop>(const std::string&)> startLoop;
        std::function<bool()> soundEffectsOn = [] { return true; };
        // Where the introduction's last flight ends; none: the areas' end point.
        std::function<engine::Vector3()> introEnd;
    };
    static constexpr float kIntroFlightDuration = 3.0f;
    static constexpr float kDoorCloseDelay = 1.9f;
    static constexpr float kEvilLaughDelay = 0.15f;
    static constexpr float kIntroFigureScale = 24.0f;
    static constexpr float kIntroFinalMoveDuration = 1.5f;

    // Puts the figure at the introduction start point, enlarged, as the boss is spawned.
    explicit BossLevelPresentation(Parts parts);
    ~BossLevelPresentation() override { StopNoiseLoop(); }

    Fibers::Coroutine Introduction() override;
    Fibers::Coroutine IntroMoveBossToSuckPosition();
    Fibers::Coroutine IntroSuckUpKittens();
    Fibers::Coroutine IntroZoomAndMovement();
    void PlaySound(const std::string& name) override {
        if (parts_.sound) parts_.sound(name);
    }
    void SetMusic(const std::string& name) override {
        if (parts_.music) parts_.music(name);
    }
    void ShowPiece(board::Piece& piece) override;
    void StopNoiseLoop() override;
    bool IsNoiseWatcherRunning() const { return !loopFiber_.IsTerminated(); }

private:
    // Eased; both ends are read at every step, so moving points are followed.
    Fibers::Coroutine MoveFigure(std::function<engine::Vector3()> from, std::function<engine::Vector3()> to, float duration);
    Fibers::Coroutine ScaleFigureBack(float duration);
    Parts parts_;
    engine::Vector3 originalBossScale_{1.0f, 1.0f, 1.0f};
    std::shared_ptr<INoiseLoop> noise_;
    Fibers::Fiber loopFiber_{Fibers::FiberBucket::Update};
};

}  // namespace bosspresentation
