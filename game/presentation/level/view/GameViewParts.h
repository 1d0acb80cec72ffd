// The in-level components the game view initialises and drives (HUD, power area, booster bar,
// special-booster button, saved kittens, shield, sky, the boosters' painter, jar and rainbow look,
// the beehive's pictures) and the two views its sequences wait for (the level objective and the
// level-complete banner), each by the operations the view calls.
// The stand-ins below are what the view's template carries until the real components exist; the
// shield, the sky, the boosters' and the hive's pictures have none here (their stand-ins are the
// tests'), and a view without them shows no umbrella, no sky, no hive and boosters that play unseen.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/powers/beehive/BeehivePorts.h"
#include "game/powers/boosters/PaintbrushBooster.h"
#include "game/powers/boosters/PindleJarBoosters.h"
#include "game/powers/boosters/RainbowEffectOnPieces.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace board {
class LevelSession;
}
namespace engine {
class Transform;
}
namespace ballqueue {
class CannonBallQueue;
}

namespace gameview {

// Port: filled by the game HUD (game/presentation/level/hud/GameHud.h); stand-in: StandInHud below.
class IGameHud {
public:
    virtual ~IGameHud() = default;
    virtual void Initialize(board::LevelSession& session) = 0;
    // Once a frame while the view shows, with the frame's seconds.
    virtual void Update(float /*deltaTime*/) {}
    // A hit on the boss frees a kitten there.
    virtual void BossHit(engine::Vector3 /*worldPosition*/) {}
    // The view disappears: let go of the level's session and everything in it.
    virtual void Release() {}
};

// Port: filled by the power area (game/presentation/level/hud/PowerArea.h); stand-in: StandInPowerArea below.
class IPowerArea {
public:
    virtual ~IPowerArea() = default;
    virtual void Initialize(board::LevelSession& session) = 0;
    virtual bool HasChargedPowers() const = 0;
    // Once a frame while the view shows, with the frame's seconds.
    virtual void Update(float /*deltaTime*/) {}
    // The view disappears: let go of the level's session and everything in it.
    virtual void Release() {}
};

// The booster bar; it raises BoosterActivated with the item a button used.
// Port: filled by the booster bar (game/presentation/level/hud/BoosterBar.h); stand-in: StandInBoosterBar below.
class IBoosterBar {
public:
    virtual ~IBoosterBar() = default;
    engine::EventView<const board::InventoryItem&> BoosterActivated() { return boosterActivated_; }
    virtual void SetShown(bool shown) = 0;
    virtual bool Shown() const = 0;
    // All buttons on or off.
    virtual void SetButtonsEnabled(bool enabled) = 0;
    // Every button but the item's off (a tutorial step that asks for that booster).
    virtual void EnableOnly(const board::InventoryItem& item) = 0;
    virtual void Update(float /*deltaTime*/) {}

protected:
    engine::Event<const board::InventoryItem&> boosterActivated_;
};

// The in-level purchase of a special booster.
// Port: filled by the special-booster purchase (game/presentation/level/hud/BuySpecialBooster.h); stand-in: StandInSpecialBooster below.
class ISpecialBoosterButton {
public:
    virtual ~ISpecialBoosterButton() = default;
    engine::EventView<const board::InventoryItem&> BoosterActivated() { return boosterActivated_; }
    virtual void Initialize(board::LevelSession& session) = 0;
    virtual void Update(float /*deltaTime*/) {}
    virtual void Release() {}

protected:
    engine::Event<const board::InventoryItem&> boosterActivated_;
};

// Port: filled by the saved kittens (game/presentation/level/hud/SavedKittens.h); stand-in: StandInSavedKittens below.
class ISavedKittens {
public:
    virtual ~ISavedKittens() = default;
    virtual void Initialize(board::LevelSession& session) = 0;
    // Endless levels save no kittens.
    virtual void Disable() = 0;
    [[nodiscard]] virtual Fibers::Coroutine WaitForAllLanded() = 0;
    virtual void Update(float /*deltaTime*/) {}
    virtual void BossHit(engine::Vector3 /*worldPosition*/) {}
    virtual void Release() {}
    // Every kitten the area spawns from now on, with its falling time, which the handler may
    // lengthen before the kitten starts to fall.
    virtual engine::Subscription SubscribeKittenSpawned(std::function<void(float& fallingDuration)> handler) = 0;
    // Moves the walking area by `offset` (world units) and sets its scale (the story's first level
    // squeezes it out of the way).
    virtual void MoveArea(engine::Vector3 offset, engine::Vector3 scale) = 0;
};

// Port: filled by the shield visuals (game/presentation/level/screen/ShieldVisuals.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IShieldVisuals {
public:
    virtual ~IShieldVisuals() = default;
    // Before Initialize: the umbrella's object of the view showing now (the template's "Shield"),
    // which the part shows, scales and hides; none leaves the umbrella without a picture.
    virtual void UseTemplate(engine::Transform* /*umbrella*/) {}
    // Before Initialize: the level's ball-queue view (the view's, which outlives the umbrella's
    // use of it); none leaves minus and death pieces flying to the queue.
    virtual void UseQueueView(ballqueue::CannonBallQueue* /*queue*/) {}
    virtual void Initialize(board::LevelSession& session) = 0;
    // Once a frame while the view shows, with the frame's seconds.
    virtual void Update(float /*deltaTime*/) {}
    // The view disappears: let go of the level's session and everything in it.
    virtual void Release() {}
};

// Port: filled by the sky background (game/presentation/level/screen/SkyBackground.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class ISkyBackground {
public:
    virtual ~ISkyBackground() = default;
    // Before Initialize: the sky's instance in the view showing now (its area and layers); none
    // leaves the sky without layers.
    virtual void UseTemplate(engine::Transform* /*sky*/) {}
    // The railing's transform belongs to the view, which outlives the sky.
    virtual void Initialize(engine::Transform* topOfShipRailing) = 0;
    // Once a frame while the view shows.
    virtual void Update(float /*deltaTime*/) {}
};

// The paintbrush's painter over the board, which the game view answers for the booster while a
// level shows.
// Port: filled by the painter (game/presentation/level/boosters/PaintbrushPainter.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IPaintbrushPart : public powers::IPaintbrushView {
public:
    // Before Initialize: the painter's instance in the view showing now; none leaves the painter
    // without a picture (the sweep still repaints).
    virtual void UseTemplate(engine::Transform* /*painter*/) {}
    virtual void Initialize(board::LevelSession& session) = 0;
    // The view disappears: let go of the level's session and its board.
    virtual void Release() {}
};

// The pindle jar over the power area, which the game view answers for the jar boosters.
// Port: filled by the jar (game/presentation/level/boosters/PindleJarView.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IPindleJarPart : public powers::IPindleJarView {
public:
    // Before Initialize: the jar's instance in the view showing now; none leaves the jar unseen.
    virtual void UseTemplate(engine::Transform* /*jar*/) {}
    virtual void Initialize(board::LevelSession& session) = 0;
    // The view disappears: pindles and the movement hook go.
    virtual void Release() {}
};

// The rainbow shot's look on the pieces, installed for the rainbow's effects while a level shows.
// Port: filled by the rainbow presenter (game/presentation/level/boosters/RainbowPresenter.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IRainbowPart : public powers::IRainbowPresenter {
public:
    // The screen flash's curve (the power visuals'); empty gives no flash.
    virtual engine::AnimationCurve FlashCurve() const { return {}; }
};

// The hive's pictures of one level, for the hive and the bee-count prediction to drive; each may be
// none.
struct BeehiveScreen {
    std::shared_ptr<powers::IBeehiveView> view;
    std::shared_ptr<powers::IBeePresenter> bees;
    std::shared_ptr<powers::IBeeCountLabel> countLabel;
};

// Port: filled by the beehive visuals (game/presentation/level/beehive/BeehiveVisuals.h), made at composition
// (game/boot/BootRegistration.cpp, apps/ScreenLevel.cpp); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IBeehiveVisuals {
public:
    virtual ~IBeehiveVisuals() = default;
    // Before Initialize: the hive's object of the view showing now ("Beehive" beside the cannon) and
    // the board's root, under which the bees fly; none leaves the hive, or the bees, without pictures.
    virtual void UseTemplate(engine::Transform* /*hive*/, engine::Transform* /*boardRoot*/) {}
    // The level's pictures; a tap on the hive calls `tapped` until Release.
    virtual BeehiveScreen Initialize(std::function<void()> tapped) = 0;
    // The view disappears: bees still flying go, and taps reach nothing.
    virtual void Release() {}
};

// The views the sequences show and wait for. The objective view's raw closing result (none when it
// was closed without one) goes into `result`.
// Port: filled by the level objective and slide-in views (game/presentation/views/LevelViewsPresenter.h); stand-in: StandInLevelViews below.
class IGameViewDialogs {
public:
    virtual ~IGameViewDialogs() = default;
    // The session belongs to the play flow and outlives the view's sequences.
    [[nodiscard]] virtual Fibers::Coroutine ShowLevelObjective(board::LevelSession& session,
                                                               Fibers::EnumeratorResult<std::optional<int>> result) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ShowLevelCompleteSlideIn() = 0;
};

// ---- stand-ins ----

class StandInHud final : public IGameHud {
public:
    void Initialize(board::LevelSession&) override { ++initialized; }
    int initialized = 0;
};

class StandInPowerArea final : public IPowerArea {
public:
    void Initialize(board::LevelSession&) override { ++initialized; }
    bool HasChargedPowers() const override { return false; }
    int initialized = 0;
};

class StandInBoosterBar final : public IBoosterBar {
public:
    void SetShown(bool shown) override { shown_ = shown; }
    bool Shown() const override { return shown_; }
    void SetButtonsEnabled(bool enabled) override {
        buttonsEnabled = enabled;
        onlyEnabled.reset();
    }
    void EnableOnly(const board::InventoryItem& item) override {
        buttonsEnabled = false;
        onlyEnabled = item;
    }
    // As a button press would.
    void Activate(const board::InventoryItem& item) { boosterActivated_(item); }

    bool buttonsEnabled = true;
    std::optional<board::InventoryItem> onlyEnabled;

private:
    bool shown_ = true;
};

class StandInSpecialBooster final : public ISpecialBoosterButton {
public:
    void Initialize(board::LevelSession&) override { ++initialized; }
    void Activate(const board::InventoryItem& item) { boosterActivated_(item); }
    int initialized = 0;
};

class StandInSavedKittens final : public ISavedKittens {
public:
    void Initialize(board::LevelSession&) override { ++initialized; }
    void Disable() override { disabled = true; }
    Fibers::Coroutine WaitForAllLanded() override;
    engine::Subscription SubscribeKittenSpawned(std::function<void(float&)> handler) override {
        return kittenSpawned.Subscribe(std::move(handler));
    }
    void MoveArea(engine::Vector3 offset, engine::Vector3 scale) override {
        areaOffset = areaOffset + offset;
        areaScale = scale;
    }
    int initialized = 0;
    bool disabled = false;
    // Raised by whoever plays the stand-in's kittens.
    engine::Event<float&> kittenSpawned;
    engine::Vector3 areaOffset;
    engine::Vector3 areaScale{1.0f, 1.0f, 1.0f};
};

// The objective view closes by itself with NoFreeBeeObtained after 5 s of unpaused time; the
// banner after 2 s or at a press of the primary pointer.
class StandInLevelViews final : public IGameViewDialogs {
public:
    static constexpr float kObjectiveSeconds = 5.0f;
    static constexpr float kBannerSeconds = 2.0f;
    Fibers::Coroutine ShowLevelObjective(board::LevelSession& session,
                                         Fibers::EnumeratorResult<std::optional<int>> result) override;
    Fibers::Coroutine ShowLevelCompleteSlideIn() override;
    int objectivesShown = 0;
    int bannersShown = 0;
};

// Every part of the template, held together: stand-ins until the composition hands the real ones;
// no shield, sky, painter, jar, rainbow look or hive pictures until then.
struct GameViewParts {
    std::shared_ptr<IGameHud> hud = std::make_shared<StandInHud>();
    std::shared_ptr<IPowerArea> powerArea = std::make_shared<StandInPowerArea>();
    std::shared_ptr<IBoosterBar> boosterBar = std::make_shared<StandInBoosterBar>();
    std::shared_ptr<ISpecialBoosterButton> specialBooster = std::make_shared<StandInSpecialBooster>();
    std::shared_ptr<ISavedKittens> savedKittens = std::make_shared<StandInSavedKittens>();
    std::shared_ptr<IShieldVisuals> shield;
    std::shared_ptr<ISkyBackground> sky;
    std::shared_ptr<IPaintbrushPart> paintbrush;
    std::shared_ptr<IPindleJarPart> pindleJar;
    std::shared_ptr<IRainbowPart> rainbow;
    std::shared_ptr<IBeehiveVisuals> beehive;
    std::shared_ptr<IGameViewDialogs> dialogs = std::make_shared<StandInLevelViews>();
};

}  // namespace gameview
