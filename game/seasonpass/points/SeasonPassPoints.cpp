/*
 * Works out the season points a level attempt is worth and awards them when a completed attempt
 * ends. The controller remembers the level of the newest play flow, checks the season's
 * conditions, and combines the stored attempt count with a points table chosen by difficulty.
 * Previews and awards share one GetPoints path, but the tokens multiplier is applied only to
 * awards. Tables are built lazily from the configuration and dropped when it changes.
 */
#include "game/seasonpass/points/SeasonPassPoints.h"

#include "core/logging/Log.h"

namespace VantrelModules::SeasonPass {

namespace lp = PuzzleCore::LevelPlaying;

namespace {

struct SeasonPassLogCategory {
    static inline const VantrelLogging::NamedLogCategory Instance{"SeasonPass"};
};

}  // namespace

SeasonPassPointsPerLevelAttempt::SeasonPassPointsPerLevelAttempt(std::shared_ptr<SeasonPassConfigGetter> config,
                                                                 Configuration::IConfigurationRepository* repository)
    : config(std::move(config)) {
    // The constructor parameter of the same name has been moved from, so the member must be
    // reached through this.
    cached = this->config->Get();
    if (repository) updated = repository->ConfigurationUpdated().Subscribe([this] { InvalidateCache(); });
}

// The tables are derived from the cached configuration, so all three go together; otherwise old
// points would outlive an update.
void SeasonPassPointsPerLevelAttempt::InvalidateCache() {
    cached.reset();
    regular.reset();
    hard.reset();
}

const SeasonPassPointsPerLevelAttempt::Table& SeasonPassPointsPerLevelAttempt::TableFor(bool isHard) {
    if (!cached || !cached->PointsPerLevelAttemptForRegularLevels) cached = config->Get();
    std::optional<Table>& table = isHard ? hard : regular;
    if (!table) {
        table.emplace();
        if (cached) {
            const auto& rows = isHard ? cached->PointsPerLevelAttemptForHardLevels : cached->PointsPerLevelAttemptForRegularLevels;
            // The first row of an attempt number wins over a repeated one.
            if (rows)
                for (const PointsPerLevelAttempt& row : *rows) table->emplace(row.LevelAttempt, row.Points);
        }
    }
    return *table;
}

int SeasonPassPointsPerLevelAttempt::GetPoints(levels::LevelDifficulty levelDifficulty, int attemptCount) {
    // An unspecified difficulty counts as regular; anything other than that or normal uses the
    // hard table.
    const bool isHard = levelDifficulty != levels::LevelDifficulty::Unspecified && levelDifficulty != levels::LevelDifficulty::Normal;
    const Table& table = TableFor(isHard);
    if (table.empty()) {
        VantrelLogging::Log::Error(SeasonPassLogCategory::Instance, [isHard] {
            return std::string("The season pass's points table for ") + (isHard ? "hard" : "regular") + " levels is empty";
        });
        return 0;
    }
    const auto found = table.find(attemptCount);
    // With rows 1:100, 2:60 and 3:30, attempt 2 gives 60 and attempt 5 gives 30. The fallback is
    // the highest attempt number, whatever the configured order, and needs the non-empty table
    // ensured above.
    return found != table.end() ? found->second : table.rbegin()->second;
}

void SeasonPassTokensMultiplier::SetMultiplier(int value) {
    if (value < 1) {
        VantrelLogging::Log::Error(SeasonPassLogCategory::Instance, [] { return std::string("Can't set tokens multiplier equal or bellow 0"); });
        return;
    }
    multiplier = value;
}

SeasonPassPlayLevelController::SeasonPassPlayLevelController(SeasonPassPlayLevelServices services, lp::IPlayFlowEvents& playFlowEvents)
    : services(std::move(services)),
      created(playFlowEvents.PlayFlowCreated().Subscribe([this](std::shared_ptr<lp::ICorePlayFlow> flow) {
          latestLevel = flow->LevelProxy();
          // Read when the flow is created and captured by value, so changing the multiplier during
          // a level doesn't alter that flow's award.
          const int flowMultiplier = this->services.multiplier->GetMultiplier();
          // The controller lives for the whole run, longer than any flow.
          (void)flow->LevelEndedHook().Register([this, multiplier = flowMultiplier](lp::AttemptPtr attempt) -> Fibers::Coroutine {
              OnLevelEnded(attempt, multiplier);
              return {};
          });
      })) {}

bool SeasonPassPlayLevelController::ShouldCountPoints(const levels::LevelProxy& level) {
    if (!services.activation->HasActiveFeature() || !services.activation->FeatureEnabled()) return false;
    // A season past its end only waits for its bundle to show the ended view: it earns nothing more.
    if (services.activation->ShouldDeactivateFeature()) return false;
    const auto record = services.activation->GetInstanceCustomData();
    if (!record || !record->HasSeenIntroView) return false;
    if (services.updateCondition->SeasonPassRequiresClientUpdate()) return false;
    if (!services.context->ShouldCountPoints()) return false;
    return services.attempts->ShouldCountAttemptsOnLevel(level);
}

std::optional<int> SeasonPassPlayLevelController::SeasonTotal() {
    const auto metadata = services.dataProvider->GetSeasonPassMetadata();
    if (!metadata || metadata->Rewards.empty()) return std::nullopt;
    // The last reward's points stand for the season total, which relies on the rewards being
    // listed in ascending order.
    return metadata->Rewards.back().Points;
}

// The stored count already includes an attempt whose first move was made, so 0 prices that attempt
// and 1 the following one. With a count of 2, they look up attempts 2 and 3.
int SeasonPassPlayLevelController::GetPoints(const levels::LevelProxy& level, int defaultAttemptCount) {
    if (!ShouldCountPoints(level)) return 0;
    const std::optional<int> total = SeasonTotal();
    // Only the points already held are compared: at 490 of 500 a win still earns its full value,
    // at 500 it earns nothing.
    if (!total || services.progression->GetPoints() >= *total) return 0;
    const LevelFacts facts = services.reader->Read(level);
    if (facts.completed) return 0;
    return services.points->GetPoints(facts.difficulty, services.attempts->GetNumberOfAttempts(level) + defaultAttemptCount);
}

void SeasonPassPlayLevelController::OnLevelEnded(const lp::AttemptPtr& attempt, int multiplier) {
    if (!attempt || !attempt->Completed()) return;
    const levels::LevelProxy& level = attempt->LevelProxy();
    const int points = GetPoints(level, 0) * multiplier;
    // A win worth nothing neither touches the progression nor raises the event. Otherwise 60
    // points with a multiplier of 2 add and report 120.
    if (points <= 0) return;
    services.progression->OnPointsAdded(points);
    pointsCalculated(points, services.reader->Read(level).humanNumber);
}

}  // namespace VantrelModules::SeasonPass
