// A power slot's display states, the flights of collected pieces, the taps and the refill purchase.
#include "game/presentation/level/hud/PowerSlot.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/UISprite.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/powers/cats/PowerComboStats.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/view/GameViewServices.h"

namespace hud {

namespace {

using Cat = powercats::PowerCat::State;

}  // namespace

// Runs one power slot as a state machine: ChangeState sets button, glow, fill meter and cat
// together. Initialize binds the slot to a power and a session, whose events then launch flights
// of collected pieces; a landing flight raises the fill and may charge the slot. A tap activates a
// charged power or offers a refill. Flights and glow run on the slot's own fiber runner and are
// cut together, while the purchase runs on the global pool and relies on the shared alive flag to
// notice that the slot was released.
const char* PowerSlot::ToString(State state) {
    switch (state) {
        case State::DEFAULT: return "DEFAULT";
        case State::FILLING: return "FILLING";
        case State::DRAW_ATTENTION: return "DRAW_ATTENTION";
        case State::DRAW_ATTENTION_CHARGED: return "DRAW_ATTENTION_CHARGED";
        case State::CHARGED: return "CHARGED";
        case State::ACTIVE: return "ACTIVE";
        case State::AFTERMATH: return "AFTERMATH";
    }
    return "";
}

PowerSlot::PowerSlot(board::MatchFlag colour, PowerAreaServices services) : colour_(std::move(colour)), services_(std::move(services)) {}

PowerSlot::~PowerSlot() { Release(); }

void PowerSlot::Initialize(powers::GamePowers::Power& power, board::LevelSession& session) {
    // Lets a slot be bound again without doubling its subscriptions or keeping old fibers.
    Release();
    // Each binding gets a new flag. A purchase begun under the previous one keeps the old flag,
    // now false, and so cannot act on the new level.
    alive_ = std::make_shared<bool>(true);
    // The glow starts hidden.
    shimmerShown_ = false;
    shimmerScale_ = 0.0f;
    levelSession = &session;
    power_ = &power;
    // Set directly, not through ChangeState, so that PowerEnded below sees a real change and
    // applies the first display in full.
    currentState = State::DEFAULT;
    if (catSpine) catSpine->Initialize();
    // A new move restarts the rising collect sound and allows one more thank-you sound.
    subscriptions_ += session.NextMovePrepared().Subscribe([this] {
        if (services_.sounds && services_.soundDatabase) services_.sounds->ResetSequence(services_.soundDatabase->pindleToPowercat);
        gotPindlesThisTurn = false;
    });
    subscriptions_ += session.StateChanged().Subscribe([this](board::LevelSession& s) {
        if (s.IsReadyForAftermath()) ChangeState(State::AFTERMATH);
    });
    subscriptions_ += power.ValueChanged().Subscribe(
        [this](const board::MatchFlag& colour, engine::Vector3 worldPosition) { HandleValueChanged(colour, worldPosition); });
    PowerEnded();
}

// The flag falls first so that a purchase on the global pool stops at its next check. The pointers
// are cleared last, after the fibers and subscriptions that read them are gone.
void PowerSlot::Release() {
    *alive_ = false;
    fiberRunner.Terminate();
    subscriptions_.Clear();
    levelSession = nullptr;
    power_ = nullptr;
}

// Charged but not activated offers a combination, activated but not charged shows the power at
// work, and both or neither only draws attention.
void PowerSlot::PowerStarted() {
    if (!power_) return;
    if (power_->IsCharged() && !power_->IsActivated)
        ChangeState(State::DRAW_ATTENTION_CHARGED);
    else if (power_->IsActivated && !power_->IsCharged())
        ChangeState(State::ACTIVE);
    else
        ChangeState(State::DRAW_ATTENTION);
}

void PowerSlot::PowerEnded() {
    if (!power_) return;
    ChangeState(power_->IsCharged() ? State::CHARGED : State::FILLING);
}

// A repeated state is ignored, so the display is not restarted. The new state is stored before the
// display changes, so code reached from there already sees it.
void PowerSlot::ChangeState(State next) {
    if (next == currentState) return;
    currentState = next;
    switch (next) {
        case State::DEFAULT: break;
        case State::FILLING:
            SetButton(false, "");
            GlowOff();
            SetFillBar(true);
            SetCatState(Cat::Idle);
            // The bowl is brought back to the power's real value, as the states in between do not
            // update it.
            if (power_) UpdateProgress(power_->Progress());
            break;
        case State::DRAW_ATTENTION:
            SetButton(false, "");
            GlowOn();
            SetFillBar(true);
            SetCatState(Cat::Idle);
            break;
        case State::DRAW_ATTENTION_CHARGED:
            // The two charged states differ only in this text.
            SetButton(true, "Combine");
            GlowOn();
            SetFillBar(false);
            SetCatState(Cat::Charged);
            break;
        case State::CHARGED:
            SetButton(true, "Use");
            GlowOn();
            SetFillBar(false);
            SetCatState(Cat::Charged);
            break;
        case State::ACTIVE:
        case State::AFTERMATH:
            SetButton(false, "");
            GlowOff();
            SetFillBar(false);
            SetCatState(Cat::Happy);
            break;
    }
}

void PowerSlot::SetButton(bool shown, const std::string& text) {
    // The wish is kept apart from what is shown, because Update hides the button during a beehive
    // and brings it back from this value.
    shouldButtonBeActive = shown;
    if (!hasActivateButton) return;
    buttonShown_ = shown;
    buttonText_ = shown && !text.empty() ? (services_.translate ? services_.translate(text) : text) : std::string();
}

void PowerSlot::SetFillBar(bool shown) {
    if (!hasFillMeter) return;
    shouldAddChargeButtonBeActive = shown;
    fillShown_ = shown;
}

// Compared first with the slot's last request, then with the cat's own state, as the cat can also
// return to idle by its own schedule.
void PowerSlot::SetCatState(powercats::PowerCat::State state) {
    if (catState_ == state) return;
    catState_ = state;
    if (catSpine && catSpine->CurrentState() != state) catSpine->SetState(state);
}

void PowerSlot::UpdateProgress(float progress) {
    fillAmount_ = progress;
    if (catSpine) catSpine->SetBowlFill(progress);
}

void PowerSlot::GlowOn() {
    // With the glow already on, a second call does not restart its growth.
    if (!hasShimmer || shimmerShown_) return;
    fiberRunner.Run(ShimmerIn());
}

void PowerSlot::GlowOff() {
    if (!hasShimmer || !shimmerShown_) return;
    // This also cuts the flights in progress.
    fiberRunner.Terminate();
    shimmerShown_ = false;
}

Fibers::Coroutine PowerSlot::ShimmerIn() {
    shimmerShown_ = true;
    shimmerScale_ = 0.0f;
    const engine::AnimationCurve& curve = leveleffects::LevelEffectsContext::Visuals().powerCatShimmerScale;
    co_yield Fibers::FiberAnimation::Animate(0.0f, curve, [this](float t) { shimmerScale_ = t; }, false);
}

void PowerSlot::Update() {
    // Ended fibers stay listed until the next Run: with none running there is nothing to step.
    if (!fiberRunner.IsDone()) fiberRunner.Step();
    // The beehive only masks the button and the meter; the stored wishes stay, so both return by
    // themselves when it ends.
    const bool beehive = levelSession && levelSession->BeehiveActive;
    if (hasActivateButton) buttonShown_ = shouldButtonBeActive && !beehive;
    if (hasFillMeter) fillShown_ = shouldAddChargeButtonBeActive && !beehive;
}

// No session, no tutorial and no current step all give the same empty answer.
std::optional<board::DismissType> PowerSlot::TutorialStep() const {
    const board::ISessionTutorial* tutorial = levelSession ? levelSession->Tutorial() : nullptr;
    const board::TutorialStepState* step = tutorial ? tutorial->CurrentStep() : nullptr;
    if (!step) return std::nullopt;
    return step->dismissType;
}

void PowerSlot::Play(const board::SoundDefinitionRef& sound) const {
    if (services_.sounds && !sound.IsEmpty()) services_.sounds->Play(sound);
}

// The member pointer picks which of the colour's sounds to play. A missing database or an unknown
// colour is silent.
void PowerSlot::PlayColourSound(board::SoundDefinitionRef board::PowerSounds::*sound) const {
    if (!services_.soundDatabase) return;
    if (const board::PowerSounds* sounds = services_.soundDatabase->GetPowerSounds(colour_)) Play(sounds->*sound);
}

// May return null, in which case the flight still runs and the fill still rises, only without a
// visible piece.
engine::GameObject* PowerSlot::MakeFlyingPiece(const board::LevelVisuals& visuals, engine::Vector3 at) const {
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (visuals.collectPrefab.empty() || !engine) return nullptr;
    engine::GameObject* piece = engine->Instantiate(visuals.collectPrefab, slotTransform.Get());
    if (!piece) return nullptr;
    piece->transform()->SetPosition(at);
    // Starts at zero size, so nothing shows before the first growth step.
    piece->transform()->SetLocalScale(engine::Vector3::zero());
    if (auto* sprite = piece->GetComponentInChildren<OmbrelUI::UISprite>(true)) sprite->SetSpriteName(visuals.GetCollectSpriteForColor(colour_));
    piece->SetLayerRecursively(layer);
    return piece;
}

void PowerSlot::HandleValueChanged(const board::MatchFlag&, engine::Vector3 worldPosition) {
    if (!power_ || (currentState != State::FILLING && currentState != State::DRAW_ATTENTION)) return;
    // Each flight carries the progress at its launch, so the bowl follows the landings: pieces
    // sent off at 0.4 and 0.5 set it to 0.4 and then 0.5, even if both are in the air at once.
    fiberRunner.Run(Flight(worldPosition, power_->Progress()));
}

Fibers::Coroutine PowerSlot::Flight(engine::Vector3 from, float progress) {
    const board::LevelVisuals& visuals = leveleffects::LevelEffectsContext::Visuals();
    // The flying piece: the collect template's clone under the slot with the colour's sprite, on
    // the slot's layer. It is counted from here, and goes, when the flight ends or is cut (one
    // exit action a routine).
    engine::Ref<engine::GameObject> piece(MakeFlyingPiece(visuals, from));
    lastFlyingPiece_ = piece;
    ++flights_;
    Fibers::OnExitHandler landed = [this, piece] {
        --flights_;
        if (engine::GameObject* object = piece.Get()) engine::Object::Destroy(object);
    };
    co_yield Fibers::Fiber::OnExit(std::move(landed));

    PindleMovementPositions positions{from, from, pindleCollectTarget};
    // The start takes the target's depth, so the piece stays in one plane unless a hook changes
    // the positions.
    positions.startPos.z = positions.endPos.z;
    // The hooks of this run; held, so that a listener's removal of the set leaves it alive here.
    const std::shared_ptr<leveleffects::LevelScreenHooks> hooks = leveleffects::LevelEffectsContext::Current().screenHooks;
    if (hooks) hooks->CustomMovementPositions(positions);
    lastFlight_ = positions;

    // The piece grows and moves at once, each on its own curve, the growth stepped first; the
    // flight goes on in the frame after both have ended, as under a parallel combinator (two
    // fibers of their own would cost more each frame than the tweens themselves).
    Fibers::FiberAnimation::Easing grow(0.0f, visuals.collectScaleCurve, false), move(0.0f, visuals.collectCurve, false);
    // The body runs at least once and yields before the test, so even a flight whose tweens end at
    // once takes a frame.
    do {
        grow.Step([&piece](float t) {
            if (engine::GameObject* object = piece.Get()) object->transform()->SetLocalScale(engine::Vector3::one() * t);
        });
        move.Step([&piece, &positions](float t) {
            if (engine::GameObject* object = piece.Get())
                object->transform()->SetPosition(positions.startPos + (positions.endPos - positions.startPos) * t);
        });
        co_yield nullptr;
    } while (!grow.Done() || !move.Done());

    // The state may have changed in the air, for example when an earlier piece charged the slot. A
    // late piece then makes no sound and leaves the fill alone.
    if (currentState != State::FILLING && currentState != State::DRAW_ATTENTION) co_return;
    if (services_.sounds && services_.soundDatabase) services_.sounds->PlaySequential(services_.soundDatabase->pindleToPowercat);

    if (progress >= 1.0f) {
        // Without a session this counts as no goals left, so the slot does not charge.
        const int goalsLeft = levelSession ? levelSession->GetGoalPiecesRemaining() : 0;
        UpdateProgress(progress);
        if (goalsLeft >= 1) {
            // A power already asking for attention goes to the combine offer, any other to plain
            // use.
            ChangeState(currentState == State::DRAW_ATTENTION ? State::DRAW_ATTENTION_CHARGED : State::CHARGED);
            const std::optional<board::DismissType> step = TutorialStep();
            // During a tutorial step other than UseBooster the ready effect and its wait are
            // skipped and the sound plays at once.
            if (step && *step != board::DismissType::UseBooster) {
                PlayColourSound(&board::PowerSounds::ready);
                co_return;
            }
            while (levelSession && levelSession->BeehiveActive) co_yield nullptr;
            // Reached only once no beehive is active. The sound follows the display's 1.5 s wait.
            co_yield ReadyDisplay();
            PlayColourSound(&board::PowerSounds::ready);
            co_return;
        }
    } else {
        UpdateProgress(progress);
    }
    // Not full, or full with no goal piece left to shoot at: the cat only thanks.
    if (!gotPindlesThisTurn) {
        PlayColourSound(&board::PowerSounds::thanksForPindle);
        // Holds back further thanks until the next move is prepared, so a move that collects many
        // pieces thanks once.
        gotPindlesThisTurn = true;
    }
    SetCatState(Cat::Happy);
}

Fibers::Coroutine PowerSlot::ReadyDisplay() {
    if (services_.spawnEffect) {
        const board::LevelVisuals& visuals = leveleffects::LevelEffectsContext::Visuals();
        effects::EffectParameters parameters{std::any(visuals.powercatReady), std::any(colour_), std::any(worldPosition)};
        services_.spawnEffect("CatPowerReadyEffect", worldPosition, layer, std::move(parameters));
    }
    // Usually on already from the change of state, in which case this does nothing.
    GlowOn();
    co_yield Fibers::Wait(1.5f);
}

void PowerSlot::ChargerClicked() {
    board::LevelSession* session = levelSession;
    if (!power_ || !session) return;
    // A tap counts only while the level is being played and at rest, for a power that may charge
    // and is not already active.
    if (!power_->IsChargingEnabled() || !session->IsPlaying() || power_->IsActivated || session->BeehiveActive ||
        session->IsTurnResolving || session->IsDeathTriggered)
        return;
    if (!power_->IsCharged()) {
        // On the global pool, so that cutting the slot's own fibers leaves the purchase running.
        Fibers::FiberCtrl::Pool().Run(BuyRefill(this, alive_));
        return;
    }
    // A power filled by play is recorded as 100 percent; the purchase path records the share
    // reached before buying.
    if (board::LevelSessionStats* stats = session->Stats()) {
        powers::PowerComboStats& combo = stats->GetPowercomboStats();
        combo.SetColorByMatchflag(colour_, 100);
        combo.IncrementColorByMatchflag(colour_);
    }
    // Flights still in the air are cut before the activation, so none can land afterwards and
    // refill the bowl.
    fiberRunner.Terminate();
    power_->Activate();
    // The activation may have reached back into this slot through the area.
    if (!power_) return;
    // The glow's fiber was cut above, so the flag is cleared by hand. GlowOff then returns early
    // and does not terminate the runner again, which would cut anything the activation started on
    // it.
    shimmerShown_ = false;
    PlayColourSound(&board::PowerSounds::activated);
    if (services_.soundDatabase) Play(services_.soundDatabase->powerActivation);
    // Does nothing if the activation has already brought the slot to ACTIVE.
    ChangeState(State::ACTIVE);
}

// Runs outside the slot's own runner, so the slot may be gone after any wait: `self` must not be
// touched after a yield until the flag has been checked.
Fibers::Coroutine PowerSlot::BuyRefill(PowerSlot* self, std::shared_ptr<bool> alive) {
    self->Play(self->services_.soundButtonNormal);
    std::shared_ptr<const economy::ShopItem> item =
        self->services_.shop ? self->services_.shop->GetShopItem(self->refillShopItem) : nullptr;
    // A copy of the pointer keeps the dialog alive while it is showing, whatever happens to the
    // slot.
    std::shared_ptr<IPowerRefillDialog> dialog = self->services_.refillDialog;
    if (!item || !dialog) {
        engine::Debug::LogWarning("PowerSlot: no refill offer for shop item '" + self->refillShopItem.ToString() + "'");
        co_return;
    }
    bool tutorial = false;
    // A tutorial step about anything but powers blocks the purchase; with no step the offer is an
    // ordinary one.
    if (const std::optional<board::DismissType> step = self->TutorialStep()) {
        if (*step != board::DismissType::UsePower && *step != board::DismissType::WaitForFreePowerClaimed) co_return;
        tutorial = true;
    }
    Fibers::EnumeratorResult<std::any> closing;
    co_yield dialog->ShowBuyCatPower(item, tutorial, closing);
    // The level may have ended while the dialog showed: its session and this slot's state are gone.
    if (!*alive) co_return;
    // A dialog that closed without a result falls back to FailedToBuy and ends here.
    if (DialogResultOr(closing.value(), static_cast<int>(BuyResult::FailedToBuy)) != static_cast<int>(BuyResult::SuccessfullyBought))
        co_return;
    // The session and the power are set for as long as the flag is true, so no null check is
    // needed here.
    board::LevelSession& session = *self->levelSession;
    powers::GamePowers::Power* power = self->power_;
    // Read before the script runs, so it records the fill at the time of purchase: 0.5 becomes 50,
    // and fractions are cut off.
    if (board::LevelSessionStats* stats = session.Stats())
        stats->GetPowercomboStats().SetColorByMatchflag(self->colour_, static_cast<int>(power->Progress() * 100.0f));
    session.PurchasedPower = power;
    if (self->services_.resolveBoosterTemplate) {
        const std::string logic = leveleffects::LevelEffectsContext::Visuals().catPowerPurchaseBoosterLogic;
        // The script runs on this pool fiber too: it stops with the level, not after it.
        Fibers::Coroutine script = Fibers::FiberHelper::RunWhile(self->services_.resolveBoosterTemplate(logic, session),
                                                                 [alive] { return *alive; });
        co_yield std::move(script);
        // The script may have been stopped because the level ended, so the flag is checked again
        // before the slot is used.
        if (!*alive) co_return;
    }
    // Cuts flights that would otherwise go on under the active display. Unlike a tap, this path
    // does not call Activate itself.
    self->fiberRunner.Terminate();
    self->ChangeState(State::ACTIVE);
    self->PlayColourSound(&board::PowerSounds::activated);
    if (self->services_.soundDatabase) self->Play(self->services_.soundDatabase->powerActivation);
}

}  // namespace hud
