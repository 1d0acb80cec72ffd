// The hive's charge, display, honey-ball loading, honey-ball shot and refill offer.
#include "game/powers/beehive/BeehiveScript.h"

#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/session/GameBallQueue.h"
#include "game/powers/beehive/BeehiveEffectOnPieces.h"
#include "game/powers/cats/PowerComboStats.h"
#include "game/levels/assets/LevelAsset.h"

#include <algorithm>

namespace powers {

// Empties the shared cell first, so a shop answer finds no hive to refill. Detaching before the
// effects are stopped means no shot can start a new one in between.
BeehiveScript::~BeehiveScript() {
    *self_ = nullptr;
    Detach();
    // Bees still flying would outlive the screen that shows them.
    for (auto& weak : effects_)
        if (auto effect = weak.lock()) effect->Stop();
}

// Clears the turn logic's slot only while this hive still holds it, so another hive that has taken
// the slot keeps it. Initialize calls this too, so running it again leaves no second subscription.
void BeehiveScript::Detach() {
    shotSubscription_.Unsubscribe();
    if (!session_) return;
    if (auto* turns = dynamic_cast<board::TurnLogic*>(session_->TurnLogic()); turns && turns->beehive == this)
        turns->beehive = nullptr;
}

// Until every check passes, initialized stays false, which turns Update and ChargerClicked into
// no-ops, and the hive is neither registered for turns nor subscribed to shots.
void BeehiveScript::Initialize(board::LevelSession& session, BeehivePorts ports) {
    Detach();
    session_ = &session;
    ports_ = std::move(ports);
    initialized = false;

    const levels::LevelAsset* asset = session.Asset();
    const bool hasLevel = session.LevelAssetOfSession() != nullptr;
    const powers::BeehiveConfig config = session.GetBeehiveConfig();
    const bool enabled = ports_.abTest && ports_.abTest->BeehiveEnabled();
    // A null Asset() does not block the hive by itself, only an asset that forbids it does. A
    // MinLevelForBeehive of zero switches the hive off.
    if ((asset && !asset->beehiveUseAllowed) || !hasLevel || !enabled || config.MinLevelForBeehive == 0) {
        if (ports_.view) ports_.view->SetVisible(false);
        return;
    }
    initialized = true;
    // A section without a cost would leave the hive unable ever to fill.
    targetCharge = static_cast<float>(config.BeehiveCost > 0 ? config.BeehiveCost : kDefaultBeehiveCost);
    if (auto* turns = dynamic_cast<board::TurnLogic*>(session.TurnLogic())) turns->beehive = this;
    // The handler captures this, so the subscription must not outlive the hive; the destructor
    // ends it through Detach.
    shotSubscription_ = session.ShotFired().Subscribe([this] {
        if (activated && session_->BeehiveActive && HasBeehiveInHand()) ShotHoneyBubble();
    });
}

// Caps at exactly targetCharge: 9 plus 3 with a target of 10 gives 10. StepShotRoutine relies on
// that when it compares the two floats for equality.
void BeehiveScript::AddCharge(float amount) { charge = std::min(charge + amount, targetCharge); }

// Leaves animCharge alone, so Update can show the hive draining from its old level.
void BeehiveScript::Reset() {
    isFull = false;
    charge = 0.0f;
    if (session_) session_->SetBeehiveState(false);
}

bool BeehiveScript::HasBeehiveInHand() const {
    return session_ && session_->GetNextPieceToShoot().TypeNameView() == kBeehivePieceName;
}

// The names do not all follow the flag: Yellow gives OrangeBee and Purple gives RegularBee.
std::string_view BeehiveScript::GetBee(const board::MatchFlag& color) {
    if (color == board::MatchFlag::Blue) return "BlueBee";
    if (color == board::MatchFlag::Green) return "GreenBee";
    if (color == board::MatchFlag::Yellow) return "OrangeBee";
    if (color == board::MatchFlag::Red) return "RedBee";
    if (color == board::MatchFlag::Purple) return "RegularBee";
    return {};
}

void BeehiveScript::ShowTapTarget(bool shown) {
    if (ports_.view) ports_.view->SetTapTargetVisible(shown);
}

void BeehiveScript::Emit(board::GameEventType type) {
    if (ports_.events) ports_.events->Emit(type);
}

// Loads one ball per charge: activated stays set until StepShotRoutine clears it after the shot.
void BeehiveScript::Activate() {
    if (activated) return;
    activated = true;
    if (ports_.cannonOperator) {
        ports_.cannonOperator->SetCostume(true);
        ports_.cannonOperator->FillMainSlot(HoneyBallId());
    } else if (board::GameBallQueue* queue = session_->BallQueue()) {
        queue->PutInMainSlotOfQueue(HoneyBallId());
    }
}

// Loads the ball as soon as charge is full, while the picture catches up: animCharge follows
// charge at fillUpAnimationSpeed units per second, so going from 0 to 10 takes about 2.9 seconds.
void BeehiveScript::Update(float deltaTime) {
    if (!initialized || !session_) return;
    if (charge / targetCharge >= 1.0f && !session_->BeehiveActive) {
        Activate();
        session_->SetBeehiveState(true);
    }
    if (isFull) {
        if (!animating && ports_.view) ports_.view->SetTrackTime(0.0f);
        ShowTapTarget(false);
    } else {
        ShowTapTarget(true);
        bool filling = false;
        if (animCharge <= charge) {
            filling = true;
            if (!playingFillup && ports_.view) ports_.view->SetAnimation(kFillUpAnimation);
            playingFillup = true;
            animCharge = std::min(animCharge + fillUpAnimationSpeed * deltaTime, charge);
            value = animCharge / targetCharge;
        } else if (!animating) {
            if (playingFillup && ports_.view) ports_.view->SetAnimation(kDropDownAnimation);
            playingFillup = false;
            animCharge = std::max(animCharge - fillUpAnimationSpeed * deltaTime, charge);
            // The drop animation runs forwards as the level falls, so the fraction is inverted: 4
            // of 10 left gives 0.6, a track time of 2.25 with full at 3.75.
            value = 1.0f - animCharge / targetCharge;
        }
        animCharge = std::max(animCharge, 0.0f);
        if (!animating && ports_.view) ports_.view->SetTrackTime(full * value);
        // A drop that reaches zero also ends with a value of 1, so without the filling check an
        // emptied hive would play the full animation.
        if (filling && value >= 1.0f) {
            isFull = true;
            StartFullAnimation();
        }
    }
    // Overrides the choice made above, so no refill is offered while the honey ball or another
    // special piece is loaded.
    if (session_->BeehiveActive || !session_->SpecialPieceToShoot.IsEmpty()) ShowTapTarget(false);
    StepFullAnimation(deltaTime);
    StepShotRoutine(deltaTime);
}

// Carries on from full, the track time where filling ended. shotUsed must be cleared here, or
// StepFullAnimation would end at once.
void BeehiveScript::StartFullAnimation() {
    shotUsed = false;
    animating = true;
    animationValue = full;
    if (ports_.view) ports_.view->SetTrackTime(animationValue);
}

// Plays from 3.75 to 6.33, about 2.6 seconds, unless a shot sets shotUsed and cuts it short.
void BeehiveScript::StepFullAnimation(float deltaTime) {
    if (!animating) return;
    if (animationValue < animLength && !shotUsed) {
        animationValue = std::min(animationValue + deltaTime, animLength);
        if (ports_.view) ports_.view->SetTrackTime(animationValue);
        return;
    }
    // Back to an empty hive; the honey ball stays loaded.
    animationValue = 0.0f;
    // Matches the SetAnimation call below, so Update does not start the fill animation a second
    // time.
    playingFillup = true;
    if (ports_.view) {
        ports_.view->SetTrackTime(0.0f);
        ports_.view->SetAnimation(kFillUpAnimation);
    }
    isFull = false;
    // Both levels drop to zero together, so Update sees a hive at rest and plays no drop.
    charge = 0.0f;
    animCharge = 0.0f;
    animating = false;
}

void BeehiveScript::ShotHoneyBubble() {
    Reset();
    if (board::LevelSessionStats* stats = session_->Stats()) stats->GetPowercomboStats().IncrementColorByMatchflag(board::MatchFlag::Purple);
    session_->SetBeehiveState(false);
    // The effect keeps itself alive; the weak reference is there so that the destructor can stop
    // it if it is still running.
    if (auto effect = BeehiveEffectOnPieces::Start(*session_, ports_.bees, ports_.camera)) effects_.push_back(effect);
    std::erase_if(effects_, [](const std::weak_ptr<BeehiveEffectOnPieces>& e) { return e.expired(); });
    shotUsed = true;
    shotRoutineTime_ = 0.0f;
}

// An empty optional means no shot is waiting. The frame that reaches the delay still returns: with
// 0.25-second frames, two add up to 0.5 and the third goes on.
void BeehiveScript::StepShotRoutine(float deltaTime) {
    if (!shotRoutineTime_) return;
    if (*shotRoutineTime_ < kShotRoutineDelay) {
        *shotRoutineTime_ += deltaTime;
        return;
    }
    // The hat stays on while the full animation plays or the charge stands at its target.
    if (animating || charge == targetCharge) return;
    shotRoutineTime_.reset();
    // Allows the next full charge to load another ball.
    activated = false;
    if (ports_.cannonOperator) ports_.cannonOperator->SetCostume(false);
}

void BeehiveScript::ChargerClicked() {
    // A hive that is not in this level has nothing to sell.
    if (!initialized || !session_) return;
    // Nothing is sold in this state, but a tutorial still hears of the click.
    if (!session_->SpecialPieceToShoot.IsEmpty() || session_->BeehiveActive) {
        if (session_->IsTutorial()) Emit(board::GameEventType::BeehiveClicked);
        return;
    }
    if (!isFull) BuyRefill();
}

void BeehiveScript::BuyRefill() {
    if (!ports_.shop) return;
    ports_.shop->PlayButtonSound();
    const std::string item = ports_.shop->GetShopItem(refillShopItem);
    if (board::LevelSessionStats* stats = session_->Stats()) stats->GetPowercomboStats().SetColorByMatchflag(board::MatchFlag::Purple, 50);
    bool tutorialOffer = false;
    if (session_->IsTutorial()) {
        const board::TutorialStepState* step = session_->Tutorial() ? session_->Tutorial()->CurrentStep() : nullptr;
        // A step waiting for something else stops here, before the event and the offer. With no
        // current step, the offer goes ahead as an ordinary one.
        if (step && step->dismissType != board::DismissType::WaitForClickingBeehive) return;
        tutorialOffer = step != nullptr;
        Emit(board::GameEventType::BeehiveClicked);
    }
    std::weak_ptr<BeehiveScript*> alive = self_;
    ports_.shop->ShowBuyPowerView(item, tutorialOffer, [alive](bool bought) {
        auto self = alive.lock();
        // Only raises charge; the next Update loads the ball and starts filling the picture.
        if (bought && self && *self) (*self)->PurchasedRefill();
    });
}

}  // namespace powers
