/*
 * Keeps one booster offer current for the level being played and turns a tap on it into a use or a
 * purchase. Session events maintain a list of candidates, UpdateState picks the offer from that
 * list and the ball count, and a changed offer starts a coroutine that slides the button out and
 * back in. Purchase and animation run on separate fibers, both stepped from Update. Taps do
 * nothing until Initialize has supplied the level's facts, and Release drops them again.
 */
#include "game/presentation/level/hud/BuySpecialBooster.h"

#include "game/board/aim/ISessionCannon.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/hud/HudRules.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace hud {

namespace {
constexpr const char* kShield = "BoosterShield";
constexpr const char* kSuperAim = "BoosterSuperAim";
constexpr const char* kSuperQueue = "BoosterSuperQueue";
}  // namespace

BuySpecialBooster::BuySpecialBooster(BoosterBarServices services, std::shared_ptr<VantrelModules::Random::IRandom> cosmetic)
    : services_(std::move(services)), cosmetic_(std::move(cosmetic)) {}

// The flag falls before the fibers are terminated, because ending an animation can run the
// HideOnExit handler, which checks it before touching the button.
BuySpecialBooster::~BuySpecialBooster() {
    *alive_ = false;
    fiber.Terminate();
    animationFiber.Terminate();
}

void BuySpecialBooster::Initialize(board::LevelSession& session) {
    SpecialBoosterLevel level;
    board::LevelSession* s = &session;
    level.playing = [s] { return s->IsPlaying(); };
    level.ballsLeft = [s] { return s->BallQueue() ? s->BallQueue()->BallsLeft() : 0; };
    level.canUse = [s] {
        return !s->IsTurnResolving && !s->IsDeathTriggered && s->BallQueue() && s->BallQueue()->BallsLeft() >= 1;
    };
    // Must precede the subscriptions below: this overload calls Release, which would clear them.
    Initialize(std::move(level));
    if (board::GameBallQueue* queue = session.BallQueue()) {
        levelSubscriptions_ += queue->BallsLeftChanged().Subscribe([this] { UpdateState(); });
        levelSubscriptions_ += queue->TripleQueueDeactivated().Subscribe([this] { BoosterEffectEnded(kSuperQueue); });
        levelSubscriptions_ += queue->TripleQueueActivated().Subscribe([this] { BoosterEffectStarted(kSuperQueue); });
    }
    levelSubscriptions_ += session.StateChanged().Subscribe([this](board::LevelSession&) { UpdateState(); });
    levelSubscriptions_ += session.ShieldDeactivated().Subscribe([this] { BoosterEffectEnded(kShield); });
    levelSubscriptions_ += session.ShieldActivated().Subscribe([this] { BoosterEffectStarted(kShield); });
    if (board::ISessionCannon* cannon = session.Cannon()) {
        levelSubscriptions_ += cannon->SuperAimDeactivated().Subscribe([this] { BoosterEffectEnded(kSuperAim); });
        levelSubscriptions_ += cannon->SuperAimActivated().Subscribe([this] { BoosterEffectStarted(kSuperAim); });
    }
}

// Clearing boosterType before UpdateState matters: SetBoosterType ignores an unchanged id, so a
// leftover offer equal to the new one would never slide in.
void BuySpecialBooster::Initialize(SpecialBoosterLevel level) {
    Release();
    level_ = std::move(level);
    // A pooled view's button starts each level hidden with no offer.
    boosterType.clear();
    inGameBoosters.clear();
    shown_ = false;
    slide_ = 0.0f;
    UpdateState();
}

void BuySpecialBooster::Release() {
    levelSubscriptions_.Clear();
    fiber.Terminate();
    animationFiber.Terminate();
    // The closures hold a raw session pointer. Once they are empty, UpdateState makes no new offer
    // and BuyClicked returns early.
    level_ = {};
}

void BuySpecialBooster::Update(float deltaTime) {
    // Stored before the fibers step, since Slide reads it when it resumes.
    deltaTime_ = deltaTime;
    fiber.Step();
    animationFiber.Step();
}

void BuySpecialBooster::BoosterEffectEnded(const InventoryItem& id) {
    // Duplicates are kept: an id that ended twice is listed twice and is twice as likely to be
    // drawn. A start removes one entry only.
    inGameBoosters.push_back(id);
    UpdateState();
}

void BuySpecialBooster::BoosterEffectStarted(const InventoryItem& id) {
    if (auto it = std::find(inGameBoosters.begin(), inGameBoosters.end(), id); it != inGameBoosters.end()) inGameBoosters.erase(it);
    UpdateState();
}

void BuySpecialBooster::UpdateState() {
    if (level_.playing && level_.playing()) {
        VantrelModules::Random::IRandom& random = cosmetic_ ? *cosmetic_ : leveleffects::LevelEffectsContext::Cosmetic();
        const int balls = level_.ballsLeft ? level_.ballsLeft() : 0;
        // Each call draws afresh, so with several candidates the offer may change whenever the
        // ball count does. Outside play the current offer stays and only its badge is refreshed.
        SetBoosterType(ChooseSpecialBooster(balls, inGameBoosters, [&random](int count) { return random.Range(0, count); }));
    }
    RefreshBadge();
}

void BuySpecialBooster::RefreshBadge() {
    if (boosterType.empty()) return;
    const int amount = services_.inventory ? services_.inventory->GetAmount(boosterType) : 0;
    amountShown_ = amount > 0;
    addIconShown_ = amount < 1;
    if (amount > 0) amountText_ = std::to_string(amount);
}

void BuySpecialBooster::SetBoosterType(const InventoryItem& id) {
    if (id == boosterType) return;
    // The new id counts at once, so a tap during the slide out already acts on the new offer.
    boosterType = id;
    animationFiber.Start(ChangeIcon(id));
}

// Starts from the current position, so an interrupted slide carries on without a jump, yet takes
// the full time. From 0 to 1 with frames of 0.15 s, the position goes 0.5, then 1.
Fibers::Coroutine BuySpecialBooster::Slide(float to) {
    const float from = slide_;
    for (float t = 0.0f; t < kSlideSeconds;) {
        co_yield nullptr;
        t += deltaTime_;
        slide_ = from + (to - from) * std::min(t / kSlideSeconds, 1.0f);
    }
    slide_ = to;
}

Fibers::OnExit BuySpecialBooster::HideOnExit() {
    std::weak_ptr<bool> alive = alive_;
    return Fibers::OnExit([this, alive] {
        if (auto a = alive.lock(); a && *a) shown_ = false;
    });
}

Fibers::Coroutine BuySpecialBooster::SlideOut() {
    // Cut short by a newer offer, the slide out still leaves the button hidden.
    co_yield HideOnExit();
    co_yield Slide(0.0f);
}

// The id is taken by value because the coroutine runs on after its caller's reference may have
// gone. An empty id ends with the button hidden.
Fibers::Coroutine BuySpecialBooster::ChangeIcon(InventoryItem id) {
    co_yield SlideOut();
    if (id.empty()) co_return;
    shown_ = true;
    co_yield Slide(1.0f);
}

bool BuySpecialBooster::HasBoosterToUse() const {
    return services_.inventory && services_.inventory->GetAmount(boosterType) > 0;
}

void BuySpecialBooster::BuyClicked() {
    if (boosterType.empty() || PurchaseRunning()) return;
    if (!(level_.playing && level_.playing()) || !(level_.canUse && level_.canUse())) return;
    // Copied, because boosterType can change before the purchase completes.
    const InventoryItem id = boosterType;
    if (HasBoosterToUse()) {
        services_.inventory->Consume(id, 1, INVENTORY_CONTEXT);
        RefreshBadge();
        boosterActivated_(id);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    fiber.Start(BoosterBar::BuyBooster(services_, id, [this, alive, id] {
        if (auto a = alive.lock(); a && *a) boosterActivated_(id);
    }));
}

}  // namespace hud
