// What a boss level shows, behind ports: the boss's figure, the introduction and the sounds;
// plus the presentation rules that are plain data (animation choice, kitten timings, fades).
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>

namespace board {
class Piece;
}  // namespace board

namespace powers {

struct BossLevelDatabase;

struct BossAnimNames {
    static constexpr std::string_view BUBBLES = "Bubbles";
    static constexpr std::string_view DIE = "Die3";
    static constexpr std::string_view FLY_LEFT = "Fly_Left";
    static constexpr std::string_view FLY_RIGHT = "Fly_Right";
    static constexpr std::string_view FLY_DOWN = "Fly_down";
    static constexpr std::string_view FLY_UP = "Fly_up";
    static constexpr std::string_view HIT = "Hit";
    static constexpr std::string_view INTRO_STEAL = "Intro_steal2";
    static constexpr std::string_view INTRO_FLY_UP = "Intro_Fly_up";
};

// The walking animation for one frame's movement d of the figure.
std::string_view ChooseMovementAnimation(engine::Vector2 d);
// When kitten i of n starts its surprise and its suck-up; the last one's suck-up ends
// allKittensSuckUpDuration after the first one's start.
float KittenStartDelay(int i, int n, const BossLevelDatabase& db);
// A kitten's fade: alpha clamped to 0..1, used for every colour channel.
float KittenAlpha(float alpha);

// The boss's figure. Coroutines end when their animation has played.
// Port: filled by game/presentation/boss/BossVisuals.h (BossVisuals, made from the `bossVisuals` template by BossLevelScreen in game/presentation/boss/BossLevelSetup.h; composed by game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: none needed, a headless play leaves it empty.
class IBossVisuals {
public:
    virtual ~IBossVisuals() = default;
    virtual void SetDestructionLevel(int destructionLevel) = 0;
    virtual void EnableBubbleParticles(bool enable) = 0;
    virtual void EnableMovementAnimation(bool enable) = 0;
    virtual Fibers::Coroutine PlayHitAnimation() = 0;
    virtual Fibers::Coroutine PlayDieAnimation() = 0;
    virtual Fibers::Coroutine PlayBubblesAnimation() = 0;
    virtual void PlayOpenDoorParticles() = 0;
    // Places the figure at the boss's board-local position (the figure hangs below the board).
    virtual void MoveTo(engine::Vector3 boardLocal) { (void)boardLocal; }
    // World positions of the figure's points.
    virtual engine::Vector3 KittenSpawnPos() const = 0;
    virtual engine::Vector3 SpawnBubblesPos() const = 0;
};

// The level screen's side of a boss level: introduction (boss flight, kittens, camera and cannon),
// sounds and music.
// Port: filled by game/presentation/boss/BossLevelSetup.h (BossLevelScreen over BossLevelPresentation of game/presentation/boss/BossLevelPresentation.h, made by MakeBossFactory; composed by game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: none needed, a headless play leaves it empty.
class IBossLevelPresentation {
public:
    virtual ~IBossLevelPresentation() = default;
    // The level begins, its boss just made: the screen sets its introduction up (camera, cannon,
    // kittens and the figure at its start).
    virtual void Begin() {}
    // Everything of the introduction before the first stage is placed.
    virtual Fibers::Coroutine Introduction() = 0;
    virtual void PlaySound(const std::string& name) = 0;
    virtual void SetMusic(const std::string& name) = 0;
    // Shows a stage piece that was hidden when the stage was placed.
    virtual void ShowPiece(board::Piece& piece) = 0;
    // Stops the boss's noise loop when the last stage is won.
    virtual void StopNoiseLoop() {}
};

}  // namespace powers
