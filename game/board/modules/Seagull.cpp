// The seagull's configuration decoding, its stored counter and background flights, and the flight over a level with its hit test and rewards.
#include "game/board/modules/Seagull.h"

#include "core/fibers/FiberHelper.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Transform.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/turn/TurnLogic.h"
#include "game/powers/cats/PowerEffectPorts.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"
#include "runtime/util/random/IRandom.h"
#include "runtime/util/random/SeededRandom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace board {

using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonValue;

namespace {

// Flies a seagull over a level once enough levels have ended, and pays its rewards when a shot
// ball comes close to it. The manager keeps the count and asks for the configuration anew at each
// question; the module consults it in Begin and raises the count when a session fails or
// completes. SeagullLogic runs on seagullFiber: it waits for a quiet moment, resets the count,
// spawns the bird and compares its position with the flying balls until one hits or the flight is
// over. A state change of the session ends that fiber.
int IntOr0(const JsonValue* v) {
    if (!v || !v->isNumber()) return 0;
    return v->tryInt().value_or(0);
}

}  // namespace

// Lists the same fields that SeagullConfigFromJson reads by hand, so a new field has to be added
// in both places.
void SeagullConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<SeagullReward>().Constructor<>().BUBBLES_JSON_PROPERTY(SeagullReward, Type).BUBBLES_JSON_PROPERTY(SeagullReward, Amount);
    Vantrel::RegisterConfigSection<SeagullConfig>(registry, kSectionName)
        .BUBBLES_JSON_PROPERTY(SeagullConfig, IsActive)
        .BUBBLES_JSON_PROPERTY(SeagullConfig, SpawnIntervalInLevelEnds)
        .BUBBLES_JSON_PROPERTY(SeagullConfig, Rewards);
    registry.Class<SeagullManager>();
}

SeagullConfig SeagullConfigFromJson(const JsonValue& section) {
    SeagullConfig config;
    const HashtablePtr root = section.tryHashtable();
    // A section that is not a table gives the defaults: inactive, interval 0, no rewards.
    if (!root) return config;
    const JsonValue* active = root->find("IsActive");
    config.IsActive = active && active->tryBool().value_or(false);
    config.SpawnIntervalInLevelEnds = IntOr0(root->find("SpawnIntervalInLevelEnds"));
    if (const auto rewards = root->getArrayList("Rewards"))
        for (const JsonValue& entry : *rewards) {
            const HashtablePtr reward = entry.tryHashtable();
            const JsonValue* type = reward ? reward->find("Type") : nullptr;
            const std::string* name = type ? type->tryString() : nullptr;
            // An entry that is no table, has no type or has one that is not a string ends up here
            // as a null name. A missing amount does not drop the entry; it reads 0.
            if (!name || name->empty()) continue;
            config.Rewards.push_back(SeagullReward{*name, IntOr0(reward->find("Amount"))});
        }
    return config;
}

// --- counter ---

SeagullManager::SeagullManager(std::shared_ptr<ISessionPrefs> prefs, std::function<SeagullConfig()> config)
    : prefs_(std::move(prefs)), config_(std::move(config)) {}

// Asked afresh on each call, so a changed configuration counts from the next question on. Without
// a provider the default applies, which is inactive.
SeagullConfig SeagullManager::Config() const { return config_ ? config_() : SeagullConfig(); }

int SeagullManager::SpawnSeagullCounter() const { return prefs_ ? prefs_->GetInt(kCounterPref, 0) : memoryCounter_; }

void SeagullManager::SetSpawnSeagullCounter(int value) {
    if (prefs_) prefs_->SetInt(kCounterPref, value);
    else memoryCounter_ = value;
}

// With an interval of 3, a counter of 2 is not ready and a counter of 3 is.
bool SeagullManager::IsSeagullReady() const { return SpawnSeagullCounter() >= Config().SpawnIntervalInLevelEnds; }

bool SeagullManager::IsSeagullActive() const { return Config().IsActive; }

std::vector<SeagullReward> SeagullManager::GetRewards() const {
    // An entry without a type pays nothing, whichever way the section was read.
    std::vector<SeagullReward> rewards = Config().Rewards;
    std::erase_if(rewards, [](const SeagullReward& reward) { return reward.Type.empty(); });
    return rewards;
}

SeagullSetupParameters SeagullManager::GetBackgroundParams(VantrelModules::Random::IRandom& random) const {
    SeagullSetupParameters p;
    // This value stands while the seagull is inactive; otherwise the branch below replaces it.
    p.distanceAway = random.RangeFloat(0.5f, 1.0f);
    if (IsSeagullActive()) {
        const int interval = Config().SpawnIntervalInLevelEnds;
        // With no interval the seagull is due every level: the bird is as near as it comes.
        const float progress =
            interval > 0 ? static_cast<float>(SpawnSeagullCounter()) / static_cast<float>(interval) : 1.0f;
        // With an interval of 4, a counter of 0 gives about 1.0, a counter of 2 about 0.75 and a
        // counter of 4 about 0.5, each shifted by up to 0.05 either way.
        p.distanceAway = 1.0f - 0.5f * progress + random.RangeFloat(-0.05f, 0.05f);
    }
    p.flyDuration = random.RangeFloat(4.0f, 8.0f);
    p.flyLeft = random.RangeFloat(0.0f, 1.0f) < 0.5f;
    p.height = random.RangeFloat(0.0f, 1.0f);
    return p;
}

// --- module ---

namespace {

const SeagullServices& Services() {
    // Stands in when no services are installed, so callers get a valid reference whose manager is
    // null and need no separate check.
    static const SeagullServices none;
    const auto& installed = TurnModuleContext::Current().seagull;
    return installed ? *installed : none;
}

}  // namespace

SeagullModule::~SeagullModule() { Unsubscribe(); }

void SeagullModule::Begin(LevelSession& levelSession) {
    Unsubscribe();
    session = &levelSession;
    // Subscribed whether or not a seagull is due, because the levels without one are those that
    // bring the count up to the interval.
    stateSubscription_ = levelSession.StateChanged().Subscribe([this](LevelSession& changed) { OnStateChanged(changed); });
    // Decided once, at the start: a tutorial step that is current now rules the seagull out for
    // this session.
    isTutorialLevel = levelSession.Tutorial() && levelSession.Tutorial()->CurrentStep() != nullptr;
    const SeagullManager* manager = Services().manager.get();
    if (manager && manager->IsSeagullActive() && !isTutorialLevel && manager->IsSeagullReady())
        seagullFiber.Start(SeagullLogic());
}

void SeagullModule::End(LevelSession&) {
    Unsubscribe();
    // The flight must not outlive its session.
    seagullFiber.Terminate();
}

void SeagullModule::Unsubscribe() { stateSubscription_.Unsubscribe(); }

// True only while the session is being played, no turn is resolving and no first shots are left.
// SeagullLogic polls it before and after its long wait.
bool SeagullModule::ShouldStartSeagullYet() const {
    return session && !session->IsTurnResolving && session->SessionState == LevelSessionState::Playing &&
           session->FirstShots.empty();
}

void SeagullModule::OnStateChanged(LevelSession& changed) {
    seagullFiber.Terminate();
    const LevelSessionState state = changed.SessionState;
    // An abandoned level does not count towards the next seagull; failed and completed ones do.
    if (state == LevelSessionState::Failed || state == LevelSessionState::Completed)
        if (SeagullManager* manager = Services().manager.get()) manager->MarkCount();
    // After a final state nothing more is heard, so a later change cannot count the same level
    // twice.
    if (state == LevelSessionState::Failed || state == LevelSessionState::Completed || state == LevelSessionState::Abandoned)
        Unsubscribe();
}

namespace {

// What one flight shares with the shot handlers and its exit handler.
struct Flight {
    std::shared_ptr<ISeagullFlight> effect;
    bool finished = false;
    // Each flying ball with its own interception, so the ball that hit is the one taken out.
    std::vector<std::pair<FWPiece*, TurnLogic::InterceptAction>> flying;
    TurnLogic* turn = nullptr;
    engine::Subscriptions turnSubscriptions;

    void Unsubscribe() { turnSubscriptions.Clear(); }
};

bool IsNear(FWPiece* piece, engine::Vector3 seagull) {
    engine::Transform* t = piece ? piece->cachedTransform() : nullptr;
    if (!t) return false;
    const engine::Vector3 p = t->position();
    // The test is a square, not a circle, and leaves z out. A ball 90 away on both axes hits
    // although it is about 127 away in a straight line; one exactly 100 away on either axis
    // misses.
    return std::fabs(p.x - seagull.x) < SeagullModule::kHitDistance && std::fabs(p.y - seagull.y) < SeagullModule::kHitDistance;
}

}  // namespace

Fibers::Coroutine SeagullModule::SeagullLogic() {
    const SeagullServices& services = Services();
    // Held for the flight, so that services swapped meanwhile do not pull them away.
    const std::shared_ptr<SeagullManager> manager = services.manager;
    const auto spawn = services.spawnSeagull;
    const auto addToInventory = services.addToInventory;
    const auto logSeen = services.logSeagullSeen;
    const auto inputDisabled = services.isUiInputDisabled;
    const int layer = services.gameViewLayer;
    std::shared_ptr<VantrelModules::Random::IRandom> random = services.random;
    // The fixed seed means that without a supplied stream each session draws the same wait and the
    // same side.
    if (!random) random = std::make_shared<VantrelModules::Random::SeededRandom>(0);
    if (!manager || !spawn) co_return;

    while (!ShouldStartSeagullYet()) co_yield nullptr;
    // A turn may have begun during this wait, which is why the board is checked again after it.
    co_yield Fibers::FiberHelper::Wait(random->RangeFloat(15.0f, 60.0f));
    while (!ShouldStartSeagullYet()) co_yield nullptr;
    while (inputDisabled && inputDisabled()) co_yield nullptr;

    // Reset before the spawn, so a flight that cannot be shown or is cut short still uses up the
    // count, and the next one needs a full interval again.
    manager->ResetCount();
    SeagullSetupParameters params;
    params.height = 1.0f;
    params.distanceAway = 0.0f;
    params.flyDuration = 6.0f;
    params.flyLeft = random->RangeFloat(0.0f, 1.0f) < 0.5f;

    auto flight = std::make_shared<Flight>();
    flight->effect = spawn(params, layer);
    if (!flight->effect) co_return;
    const std::vector<SeagullReward> rewards = manager->GetRewards();
    flight->effect->SetupRewards(rewards);
    // The effect keeps the callback and the flight keeps the effect. A strong pointer in the
    // callback would close that ring and neither would be freed.
    std::weak_ptr<Flight> weak = flight;
    flight->effect->SetFinishedCallback([weak] {
        if (auto f = weak.lock()) f->finished = true;
    });

    // Holds the flight strongly, so the bird can still be taken away and the shot handlers dropped
    // when the fiber is terminated from End or OnStateChanged.
    Fibers::OnExitHandler onExit = [flight] {
        if (flight->effect) flight->effect->Terminate();
        flight->Unsubscribe();
    };
    co_yield Fibers::OnExit(std::move(onExit));

    // The shot events used here are reached through the concrete TurnLogic. With another turn
    // logic, or none, the bird flies past and cannot be hit.
    flight->turn = session ? dynamic_cast<TurnLogic*>(session->TurnLogic()) : nullptr;
    if (flight->turn) {
        flight->turnSubscriptions += flight->turn->ShotMovementStarted().Subscribe(
            [weak](FWPiece* piece, const TurnLogic::InterceptAction& intercept) {
                if (auto f = weak.lock()) f->flying.emplace_back(piece, intercept);
            });
        flight->turnSubscriptions += flight->turn->ShotMovementEnded().Subscribe([weak](FWPiece* piece) {
            if (auto f = weak.lock())
                f->flying.erase(std::remove_if(f->flying.begin(), f->flying.end(), [piece](const auto& e) { return e.first == piece; }),
                                f->flying.end());
        });
    }

    bool hit = false;
    while (!flight->finished && !hit) {
        const engine::Vector3 seagull = flight->effect->WorldPosition();
        for (const auto& [piece, intercept] : flight->flying)
            if (IsNear(piece, seagull)) {
                hit = true;
                // Copied: the interception may end the ball's flight and with it its entry.
                const TurnLogic::InterceptAction take = intercept;
                if (take) take(true);
                // The interception may have changed the list being walked, so the loop must not
                // take another step after it.
                break;
            }
        // No frame passes after a hit: the loop ends and the rewards follow in the same step.
        if (!hit) co_yield nullptr;
    }
    // Shots fired while the rewards are shown are no longer tracked.
    flight->Unsubscribe();

    if (hit) {
        const TurnModuleContext& context = TurnModuleContext::Current();
        if (context.soundPlayer && context.sounds && !context.sounds->seagullHit.IsEmpty())
            context.soundPlayer->Play(context.sounds->seagullHit);
        flight->effect->Hit();
        // Paid before the reward animation, so a session that ends during it does not lose them.
        // The list is the one the grid was filled with.
        if (addToInventory)
            for (const SeagullReward& reward : rewards) addToInventory(reward.Type, reward.Amount, "Seagull");
        Fibers::Coroutine show = flight->effect->ShowRewards();
        if (show) co_yield std::move(show);
    }
    while (!flight->finished) co_yield nullptr;
    // Reached only when the flight has played out; one that was cut off is not logged. A miss is
    // logged with false.
    if (logSeen) logSeen(hit);
}

}  // namespace board
