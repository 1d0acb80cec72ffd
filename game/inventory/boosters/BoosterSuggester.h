// After a played and failed attempt, offers the boosters the player owns once the level has been
// failed often enough in a row; when the player takes them, the next level start view shows them
// selected. Main thread only.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "services/economy/ports/IInventoryManager.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::Inventory {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// The suggestion view as the suggester uses it.
// Port: filled by game/inventory/boosters/BoostersForSagaSystemBuilder.h (SuggestionViewOnManager, over the view manager); stand-in:
// tests/game/inventory/boosters/SuggesterTests.cpp (RecordingSuggestionView).
class IBoosterSuggestionView {
public:
    virtual ~IBoosterSuggestionView() = default;
    // Shows the view with the session and the boosters and ends when it has closed; `used` holds the
    // list when the player took the boosters, none when the view was dismissed.
    [[nodiscard]] virtual Fibers::Coroutine Show(std::any levelSession, std::vector<std::string> boosters,
                                                 Fibers::EnumeratorResult<std::optional<std::vector<std::string>>> used) = 0;
};

// What the suggester reads of the failed attempt's level.
struct SuggestionLevel {
    std::any session;           // handed to the view as it is
    int consecutiveFails = 0;   // the session's count of failed attempts in a row
    bool hasMinusOrDeathPieces = false;
};

class BoosterSuggester final : public LevelPlaying::IBoosterSuggester, public std::enable_shared_from_this<BoosterSuggester> {
public:
    static constexpr std::string_view kSuperQueue = "BoosterSuperQueue";
    static constexpr std::string_view kSuperAim = "BoosterSuperAim";
    static constexpr std::string_view kShield = "BoosterShield";

    // Reads the attempt's level; std::logic_error for an attempt that is not the game's play level.
    using LevelReader = std::function<SuggestionLevel(const LevelPlaying::ILevelAttempt&)>;

    struct Services {
        std::shared_ptr<LevelPlaying::IPlayFlowEvents> playFlowEvents;
        std::shared_ptr<LevelPlaying::IPreGameBoosters> preGameBoosters;
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LevelPlaying::BoosterConfig>> config;
        std::shared_ptr<economy::IInventoryManager> inventory;
        std::shared_ptr<IBoosterSuggestionView> view;
        // The game's play level and its session when empty.
        LevelReader readLevel;
    };
    // Subscribes to the play flows' creation. std::invalid_argument when a service is missing.
    static std::shared_ptr<BoosterSuggester> Create(Services services);

    // In this order: super queue and super aim when owned, the shield when owned on a level with
    // minus or death pieces.
    std::vector<std::string> AvailableBoosters(const SuggestionLevel& level) const;

private:
    explicit BoosterSuggester(Services services);
    static Fibers::Coroutine LevelEnded(std::weak_ptr<BoosterSuggester> self, LevelPlaying::AttemptPtr attempt);

    Services services_;
    engine::Subscription created_;
};

// The session of the game's play level: its count of fails in a row and its level asset's pieces.
SuggestionLevel ReadPlayLevel(const LevelPlaying::ILevelAttempt& attempt);

// Makes the suggester over the view and the inventory it was given.
class BoosterSuggesterFactory final : public LevelPlaying::IBoosterSuggesterFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoosterSuggesterFactory";
    BoosterSuggesterFactory(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<IBoosterSuggestionView> view)
        : inventory_(std::move(inventory)), view_(std::move(view)) {}
    std::shared_ptr<LevelPlaying::IBoosterSuggester> Create(
        std::shared_ptr<LevelPlaying::IPlayFlowEvents> playFlowEvents, std::shared_ptr<LevelPlaying::IPreGameBoosters> preGameBoosters,
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<LevelPlaying::BoosterConfig>> config) override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
    std::shared_ptr<IBoosterSuggestionView> view_;
};

}  // namespace VantrelModules::Inventory
