// What the game view reaches outside the level screen: the saga's level data, analytics, the
// experiments and the hot streak, the inventory's boosters, the piggy bank, achievements, the
// in-level ad offer, the sound side and the endless challenge. Every entry may be left empty; an
// empty port reads as "nothing there" (no analytics, no hot-streak bonus, no scheduled booster,
// beehive enabled).
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/turn/AfterMath.h"
#include "game/powers/beehive/BeehiveScript.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace board {
class LevelSession;
class GameBoard;
class PieceDatabase;
class TemplatePiecePool;
struct SeagullServices;
}  // namespace board
namespace powers {
class IBoosterGameView;
class IEndlessChallengeHandler;
class IEndlessInventory;
}  // namespace powers

namespace gameview {

// The saga map's level data as the view reads it.
// Port: filled by game/boot/liveevents/HotStreakAdapters.h (GameViewMainLevels, over the level's proxy and
// the main levels' context); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewLevelData {
public:
    virtual ~IGameViewLevelData() = default;
    // The level's collection is the main level database (hot-streak boosters play only there).
    virtual bool IsMainLevelDatabase(const board::ILevelProxy& level) const = 0;
    // The level's analytics context text with the active main-map features.
    virtual std::string ContextWithFeatures(const board::ILevelProxy& level) const = 0;
};

// Port: filled by game/analytics/AnalyticsPorts.h (GameViewAnalyticsPort, over the analytics front); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewAnalytics {
public:
    virtual ~IGameViewAnalytics() = default;
    virtual void LogLevelCompletedExternal(const board::LevelSession& session) = 0;
    virtual void LogTapToSkipButtonClicked() = 0;
};

// The A/B test of the beehive and the hot-streak feature's current tier.
// Port: filled by game/boot/liveevents/HotStreakAdapters.h (GameViewHotStreakFeatures, over the beehive's
// A/B test and the hot streak found through the feature manager); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewFeatures {
public:
    virtual ~IGameViewFeatures() = default;
    virtual bool BeehiveEnabled() const = 0;
    // The items of the hot streak's current tier bonus; empty without the feature.
    virtual std::vector<board::InventoryItem> HotStreakTierBonus() const = 0;
};

enum class ScheduledBoosterLocation { PreGame = 0, InGame = 1, PostGame = 2 };

// The inventory's side of the level start: consuming pre-game boosters, super aim, scheduled
// boosters and the user-care watch that restores items after a crash.
// Port: filled by game/boot/economy/InventoryAdapters.h (GameViewInventory: the consumption, the booster care over
// game/inventory/care/UserCareManager.h, the scheduled boosters over game/inventory/scheduled and the monocular over
// the pre-game boosters' configuration); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewInventory {
public:
    virtual ~IGameViewInventory() = default;
    virtual void Consume(const board::InventoryItem& item, int amount, const std::string& analyticsTag) = 0;
    virtual bool ShouldUseSuperAimMonocular() const = 0;
    // The booster-logic templates of the scheduled booster for the location, when the booster
    // exists and was used for this session; empty otherwise.
    virtual std::vector<std::string> UseScheduledBooster(ScheduledBoosterLocation location, const board::ILevelProxy& level,
                                                         const std::string& sessionId, const std::string& context) = 0;
    // From the view's appearance to its disappearance, the boosters the level spends are given back
    // at the next start if the game dies in between.
    virtual void StartBoosterCare() = 0;
    // Stops that care and forgets what it recorded: the level ended without a crash.
    virtual void StopBoosterCare() = 0;
};

// Port: filled by the boot (game/boot/economy/PiggyBankAdapters.h); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewPiggyBank {
public:
    virtual ~IGameViewPiggyBank() = default;
    virtual bool IsActive() const = 0;
    // The coin animation into the piggy bank: for a booster used in the level, or at its end.
    virtual void CollectBoosterUsed() = 0;
    virtual void CollectEndGame() = 0;
};

// A listener that turns the session's events into achievement game events; one per level session,
// its subscriptions its own. Initialize again for the same session changes nothing.
// Port: filled by game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h; stand-in: tests/game/presentation/level/view/GameViewTests.cpp.
class IAchievementsListener {
public:
    virtual ~IAchievementsListener() = default;
    virtual void Initialize(board::LevelSession& session) = 0;
};

// The in-level rewarded-ad offer; it raises BoosterActivated with each reward it grants, the item
// and how many of it.
// Port: filled by game/ads/InLevelAds.h (InLevelAdsOffer, driving the screen's bubble of game/ads/views/); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IInLevelAdOffer {
public:
    virtual ~IInLevelAdOffer() = default;
    virtual void StartSequenceIfPossible() = 0;
    engine::EventView<const board::InventoryItem&, int> BoosterActivated() { return boosterActivated_; }

protected:
    engine::Event<const board::InventoryItem&, int> boosterActivated_;
};

// Sounds and music by sound definition: the aftermath's port plus the sequential steps and the
// background music.
// Port: filled by game/audio/client (DefinitionSounds); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewSounds : public board::ILevelSounds {
public:
    // Plays the definition at its current step, then advances the step.
    virtual void PlaySequential(const board::SoundDefinitionRef& sound) = 0;
    // None silences the background music.
    virtual void SetMusic(const board::SoundDefinitionRef* music, bool loop) = 0;
};

// How the view resolves boosters; the default runs BoosterLogic and FreebieLogic with the
// environment given. Coroutines take the session and game view from the view, which ends them
// before either goes.
class IGameViewBoosterResolver {
public:
    virtual ~IGameViewBoosterResolver() = default;
    [[nodiscard]] virtual Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession& session,
                                                           powers::IBoosterGameView* view) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ResolveBoosterTemplate(std::string templateName, board::LevelSession& session,
                                                                   powers::IBoosterGameView* view) = 0;
    [[nodiscard]] virtual Fibers::Coroutine ResolveFreeGift(bool wasBought, board::LevelSession& session,
                                                            powers::IBoosterGameView* view) = 0;
    // Extra moves of a given count (an ad's reward), through the booster-logic item given.
    [[nodiscard]] virtual Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession& session,
                                                              powers::IBoosterGameView* view, int amount) = 0;
};

// The endless challenge's side of an endless level: its handler, the inventory that the checkpoints
// pay into and the template of a checkpoint line.
// Port: filled by game/boot/liveevents/EndlessChallengeAdapters.h (GameViewEndlessChallenge, over the handler found
// through the feature manager, the inventory and the challenge's setup asset); stand-in: tests/game/presentation/level/GameViewFixture.h.
class IGameViewEndlessChallenge {
public:
    virtual ~IGameViewEndlessChallenge() = default;
    // None while the feature is off; the view holds it for its level.
    virtual std::shared_ptr<const powers::IEndlessChallengeHandler> Handler() const = 0;
    // The level lives in the endless challenge's level database, the only place where the endless
    // board shows checkpoints.
    virtual bool InEndlessChallengeDatabase(const board::ILevelProxy& level) const = 0;
    // None pays nothing into the inventory.
    virtual std::shared_ptr<powers::IEndlessInventory> Inventory() const = 0;
    // Empty: the checkpoints play without lines.
    virtual std::string CheckpointTemplate() const = 0;
};

struct GameViewServices {
    std::shared_ptr<IGameViewLevelData> levelData;
    std::shared_ptr<IGameViewAnalytics> analytics;
    std::shared_ptr<IGameViewFeatures> features;
    std::shared_ptr<IGameViewInventory> inventory;
    std::shared_ptr<IGameViewPiggyBank> piggyBank;
    // A new listener per level session; none when empty.
    std::function<std::unique_ptr<IAchievementsListener>()> makeAchievementsListener;
    std::shared_ptr<IInLevelAdOffer> inLevelAds;
    std::shared_ptr<IGameViewSounds> sounds;
    std::shared_ptr<const board::SoundDatabase> soundDatabase;
    // Without one, boosters resolve to nothing (each ends at once).
    std::shared_ptr<IGameViewBoosterResolver> boosters;
    // The pieces the board is built from; the board's pool is the view's own.
    std::shared_ptr<const board::PieceDatabase> pieceDatabase;
    // The hive's picture, shop, game events and bees, for the view's hive of each level. The view
    // adds the board camera, the cannon cat and, when this leaves it empty, the features' A/B test
    // (none: the hive stays off).
    powers::BeehivePorts beehive;
    // The seagull's manager, flight and rewards: the view gives it its render layer and installs it
    // for the turn modules as each level begins. None: the turn modules keep what they have.
    std::shared_ptr<board::SeagullServices> seagull;
    // None: an endless level plays without checkpoints.
    std::shared_ptr<IGameViewEndlessChallenge> endless;
};

}  // namespace gameview
