// PowerSlot: one colour's place in the power area: its cat, the fill bar that shows the charge,
// the "Use" / "Combine" button, the attention glow, the pieces that fly in as the colour is
// cleared, and the tap that activates a full power or offers to buy a refill.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/FiberRunner.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/board/pieces/MatchFlag.h"
#include "game/board/tutorial/DismissType.h"
#include "game/powers/cats/GamePowers.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/hud/PowerCat.h"
#include "game/presentation/level/hud/PowerPorts.h"

#include <memory>
#include <optional>
#include <string>

namespace board {
class LevelVisuals;
class LevelSession;
}

namespace hud {

// Main thread only. Initialize takes the session and its power; both must outlive the slot's use
// of them, which ends with Release (the view disappears) or the slot's destruction. Flights and the
// glow run on the slot's own manual runner, stepped by Update; the refill purchase runs on the
// global fiber pool and goes on after its dialog only while the slot is still initialised.
class PowerSlot {
public:
    enum class State { DEFAULT = 0, FILLING = 1, DRAW_ATTENTION = 2, DRAW_ATTENTION_CHARGED = 3, CHARGED = 4, ACTIVE = 5, AFTERMATH = 6 };
    static const char* ToString(State state);

    // Raised from the run's LevelEffectsContext (its screenHooks), which outlives the slot.
    using PindleMovementPositions = leveleffects::PindleMovementPositions;

    PowerSlot(board::MatchFlag colour, PowerAreaServices services);
    ~PowerSlot();
    PowerSlot(const PowerSlot&) = delete;
    PowerSlot& operator=(const PowerSlot&) = delete;

    // Template parts; a slot without a button or a fill bar skips their show and hide.
    bool hasActivateButton = true;
    bool hasFillMeter = true;
    bool hasShimmer = true;
    engine::Vector3 worldPosition;
    engine::Vector3 pindleCollectTarget;
    economy::ShopItemIdentifier refillShopItem;
    int layer = 0;
    // The slot's object, under which collected pieces fly; none: the scene's root.
    engine::Ref<engine::Transform> slotTransform;
    // The slot's cat; none shows the cat's state here only.
    powercats::PowerCat* catSpine = nullptr;

    void Initialize(powers::GamePowers::Power& power, board::LevelSession& session);
    // Lets go of the session and the power: listeners removed, flights cut.
    void Release();

    void PowerStarted();
    void PowerEnded();
    // The tap on the button.
    void ChargerClicked();
    void ChangeState(State next);
    void UpdateProgress(float progress);
    // Steps the runner once, then sets the button and fill bar from their wanted states.
    void Update();

    const board::MatchFlag& MatchFlag() const { return colour_; }
    powers::GamePowers::Power* Power() const { return power_; }
    State CurrentState() const { return currentState; }
    bool IsInitialized() const { return power_ != nullptr; }

    // What shows.
    bool ButtonShown() const { return buttonShown_; }
    const std::string& ButtonText() const { return buttonText_; }
    bool GlowShown() const { return shimmerShown_; }
    float GlowScale() const { return shimmerScale_; }
    bool FillShown() const { return fillShown_; }
    float FillAmount() const { return fillAmount_; }
    powercats::PowerCat::State CatState() const { return catState_; }
    // Flights in the air now.
    int FlightsInProgress() const { return flights_; }
    bool GotPindlesThisTurn() const { return gotPindlesThisTurn; }
    // The ends of the last flight that started, after the hooks had their say.
    const PindleMovementPositions& LastFlight() const { return lastFlight_; }
    // The flying piece of the last flight that started (the collect template's clone); none
    // once that flight has ended or when the template could not be had.
    engine::GameObject* LastFlyingPiece() const { return lastFlyingPiece_.Get(); }

private:
    void HandleValueChanged(const board::MatchFlag& colour, engine::Vector3 worldPosition);
    void SetButton(bool shown, const std::string& text);
    void SetFillBar(bool shown);
    void SetCatState(powercats::PowerCat::State state);
    void GlowOn();
    void GlowOff();
    // The current tutorial step's dismiss type; none without a step.
    std::optional<board::DismissType> TutorialStep() const;
    void PlayColourSound(board::SoundDefinitionRef board::PowerSounds::*sound) const;
    void Play(const board::SoundDefinitionRef& sound) const;
    engine::GameObject* MakeFlyingPiece(const board::LevelVisuals& visuals, engine::Vector3 at) const;
    // Nested in the runner's fibers; the slot terminates them before it goes.
    Fibers::Coroutine Flight(engine::Vector3 from, float progress);
    Fibers::Coroutine ReadyDisplay();
    Fibers::Coroutine ShimmerIn();
    // Runs on the global pool; `alive` tells whether the slot still serves the same level.
    static Fibers::Coroutine BuyRefill(PowerSlot* self, std::shared_ptr<bool> alive);

    board::MatchFlag colour_;
    PowerAreaServices services_;
    Fibers::FiberRunner fiberRunner{Fibers::FiberBucket::Manual};
    State currentState = State::DEFAULT;
    bool shouldButtonBeActive = false;
    bool shouldAddChargeButtonBeActive = false;
    bool gotPindlesThisTurn = false;
    board::LevelSession* levelSession = nullptr;
    powers::GamePowers::Power* power_ = nullptr;

    bool buttonShown_ = false;
    std::string buttonText_;
    bool shimmerShown_ = false;
    float shimmerScale_ = 0.0f;
    bool fillShown_ = false;
    float fillAmount_ = 0.0f;
    powercats::PowerCat::State catState_ = powercats::PowerCat::State::Idle;
    int flights_ = 0;
    PindleMovementPositions lastFlight_{};
    engine::Ref<engine::GameObject> lastFlyingPiece_;
    // Replaced at every Initialize and Release, so that a purchase begun for one level never
    // reaches into the next or into a level that is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(false);
    engine::Subscriptions subscriptions_;
};

}  // namespace hud
