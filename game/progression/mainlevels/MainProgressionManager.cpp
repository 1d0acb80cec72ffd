/*
 * Answers what the player has reached on the main map by combining three sources at the time of
 * the call: the provider's live "le" object, the "Main" level database and the release cap. Reads
 * clamp the stored farthest dot to the cap and derive the unlocked dot from it. Writes change the
 * live tables first, and Save() then recomputes the stored dot, publishes its capped value and
 * stores the settings. Positions are dot indexes that count gates too, while human numbers start
 * at 1, so the cap is translated between the two. A missing database reads as no progress, but a
 * missing "le" object throws.
 */
#include "game/progression/mainlevels/MainProgressionManager.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/levels/LevelMetaData.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"

namespace VantrelModules::PuzzleGame::MainLevels {

using levels::LevelProxy;

namespace {

// A function-local static, so the slot exists from its first use whatever the start-up order. It
// owns the manager until ResetInstance() or the next CreateInstance().
std::shared_ptr<MainProgressionManager>& InstanceSlot() {
    static std::shared_ptr<MainProgressionManager> instance;
    return instance;
}

// The whole text is a decimal integer.
std::optional<int> ParseWholeInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character that is no digit, so the end must be
    // compared too: "12" gives 12, while "0_11" stops at the underscore and gives nothing. A
    // number too large for int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::string PersistedLevelKey(const LevelProxy& levelProxy) {
    // The cast of null metadata gives null, so a level without metadata is keyed by its human
    // number. The prefixes keep the two numberings apart: gate 3 is "G_3" and level 4 is "0_3".
    if (const auto* gate = dynamic_cast<const levels::GateMetaData*>(levelProxy.GetLevelMetaData().get()))
        return "G_" + std::to_string(gate->gateIndex);
    return "0_" + std::to_string(levelProxy.HumanNumber() - 1);
}

// Gates, analytics and the database collection may be null, and the methods check for that. A null
// amount provider is replaced by the default one, so levelAmountProvider_ can be used without a
// check.
MainProgressionManager::MainProgressionManager(std::shared_ptr<Gates::IGateManager> gateManager,
                                               std::shared_ptr<IDataProvider> dataProvider,
                                               std::shared_ptr<IEventDecoratorRegistry> analytics,
                                               std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
                                               SafeMaxAvailableHumanNumber safeMaxAvailableHumanNumber,
                                               std::shared_ptr<ILevelAmountProvider> levelAmountProvider, int progressionGapThreshold)
    : progressionGapThreshold(progressionGapThreshold),
      gateManager_(std::move(gateManager)),
      dataProvider_(std::move(dataProvider)),
      analytics_(std::move(analytics)),
      levelDatabaseCollection_(std::move(levelDatabaseCollection)),
      safeMaxAvailableHumanNumber_(safeMaxAvailableHumanNumber),
      levelAmountProvider_(levelAmountProvider ? std::move(levelAmountProvider) : std::make_shared<DefaultLevelAmountProvider>()) {
    // Must come before RetroAssignHardStars(), which reads the state through the provider. That
    // step also throws when the provider has no "le" object, so no manager is made without one.
    if (!dataProvider_) throw std::invalid_argument("The main progression needs a data provider");
    RetroAssignHardStars();
}

std::shared_ptr<MainProgressionManager> MainProgressionManager::CreateInstance(
    std::shared_ptr<Gates::IGateManager> gateManager, std::shared_ptr<IDataProvider> dataProvider,
    std::shared_ptr<IEventDecoratorRegistry> analytics, std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection,
    SafeMaxAvailableHumanNumber safeMaxAvailableHumanNumber, std::shared_ptr<ILevelAmountProvider> levelAmountProvider,
    int progressionGapThreshold) {
    auto manager = std::make_shared<MainProgressionManager>(std::move(gateManager), std::move(dataProvider), std::move(analytics),
                                                            std::move(levelDatabaseCollection), safeMaxAvailableHumanNumber,
                                                            std::move(levelAmountProvider), progressionGapThreshold);
    // The decorator needs a weak pointer to the manager, which exists only once make_shared has
    // returned; the constructor could not register it. The instance slot is set last, so a
    // throwing registration leaves the former instance in place.
    if (manager->analytics_) manager->analytics_->RegisterDecorator(std::make_shared<MainProgressionBasicEventDecorator>(manager));
    InstanceSlot() = manager;
    return manager;
}

std::shared_ptr<MainProgressionManager> MainProgressionManager::Instance() { return InstanceSlot(); }
void MainProgressionManager::ResetInstance() { InstanceSlot().reset(); }

std::shared_ptr<MainProgressionPersistableState> MainProgressionManager::State() {
    std::shared_ptr<PersistableState> state = dataProvider_->GetPersistableState();
    // Callers use the result without a null check and rely on this throw.
    if (!state) throw std::logic_error("The main progression's data provider has no \"le\" object");
    return state;
}

// Null without a collection, so callers check the result and answer with 0, -1 or an invalid
// proxy.
std::shared_ptr<MainLevelDatabase> MainProgressionManager::Database() {
    static const levels::MapIdentifier main("Main");
    return levelDatabaseCollection_ ? levelDatabaseCollection_->GetLevelDatabase<MainLevelDatabase>(main) : nullptr;
}

std::shared_ptr<MainLevelDatabase> MainProgressionManager::GetDatabase() { return Database(); }

void MainProgressionManager::RetroAssignHardStars() {
    const std::shared_ptr<PersistableState> state = State();
    // An existing table, even an empty one, means the assignment has been made. Absent and empty
    // are therefore different states, which the settings codec and the merge must preserve.
    if (state->HardStars) return;
    state->HardStars.emplace();
    const std::shared_ptr<MainLevelDatabase> database = Database();
    if (!database) return;
    const auto& difficulties = database->levelDifficultyList;
    for (const auto& [key, entry] : state->Levels) {
        const std::optional<int> n = ParseWholeInt(key);
        // The number indexes the difficulty list directly, so it must lie inside it: with 50
        // entries, keys "1" to "49" are looked at. Keys in the "0_" and "G_" forms do not parse
        // and are passed over.
        if (!n || *n < 1 || *n >= static_cast<int>(difficulties.size())) continue;
        if (difficulties[*n] == levels::LevelDifficulty::Hard) (*state->HardStars)[key] = entry->Stars();
    }
}

int MainProgressionManager::MaxAvailableHumanNumberIn(MainLevelDatabase& database) {
    return safeMaxAvailableHumanNumber_.Get(database.WeekOneMaxAvailableHumanLevel(), database.MaxSupportedHumanLevel(),
                                            levelAmountProvider_->GetMaxAvailableHumanNumber());
}

int MainProgressionManager::MaxAvailableLevelIn(MainLevelDatabase& database) {
    // Human numbers start at 1 and indexes at 0: a cap of 12 becomes index 11, and a cap of 0
    // becomes -1, no level.
    const int capped = std::max(MainLevelDatabase::NO_LEVEL, MaxAvailableHumanNumberIn(database) - 1);
    // The cap counts levels without the gates, while dots include them, so the index has to be
    // translated before it is compared with any dot.
    const int dot = database.NonGateIndexToDotIndex(capped, std::type_index(typeid(levels::GateMetaData)));
    // Keeps a cap beyond the shipped list on the last dot; an empty list gives -1.
    return std::min(dot, database.NumberOfAvailableLevels() - 1);
}

int MainProgressionManager::MaxAvailableLevelHumanNumber() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? MaxAvailableHumanNumberIn(*database) : 0;
}

int MainProgressionManager::MaxAvailableLevel() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? MaxAvailableLevelIn(*database) : MainLevelDatabase::NO_LEVEL;
}

// Works on the state passed in, not on State(), because a merge calls it for the object it is just
// changing. The result is not limited by the release cap; the reading methods do that.
int MainProgressionManager::CalculateFarthestCompletedLevelId(const PersistableState& state) {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    if (!database) return MainLevelDatabase::NO_LEVEL;
    const int count = database->NumberOfAvailableLevels();
    const auto completed = [&](int dot) {
        const auto found = state.Levels.find(dataProvider_->GetPersistedKeyForLevelProxy(database->GetLevel(dot)));
        // A stored entry with 0 points does not count as completed.
        return found != state.Levels.end() && found->second->Points() > 0;
    };
    // A gap limit that no run of misses can reach lets the walk cover the whole list: the answer
    // is then the last completed dot, found from the end (most players are far from it).
    if (progressionGapThreshold >= count) {
        // The shortcut also holds when the limit equals the count: with 5 dots and a limit of 5,
        // the other walk could stop early only after missing all 5, and both then give -1.
        for (int dot = count - 1; dot >= 0; --dot)
            if (completed(dot)) return dot;
        return MainLevelDatabase::NO_LEVEL;
    }
    int farthest = MainLevelDatabase::NO_LEVEL;
    // Counts misses in a row, reset by a completed dot. With dots 0, 1 and 4 completed, a limit of
    // 3 gets past dots 2 and 3 and answers 4, while a limit of 2 stops at dot 3 and answers 1.
    int misses = 0;
    for (int dot = 0; dot < count; ++dot) {
        if (completed(dot)) {
            farthest = std::max(farthest, dot);
            misses = 0;
        } else if (++misses >= progressionGapThreshold) {
            break;
        }
    }
    return farthest;
}

int MainProgressionManager::FarthestCompletedLevelId() { return std::min(State()->_farthestCompletedLevelId, MaxAvailableLevel()); }

void MainProgressionManager::EnsureValid() {
    const LevelProxy next = GetFarthestCompletedLevelProxy().NextLevel();
    // A negative index means nothing is completed, so there is no stored dot that could lag
    // behind.
    if (GetFarthestCompletedLevelIndex() < 0) return;
    if (IsLevelAvailable(next) && next.IsCompleted()) dataProvider_->SaveUserSettings();
}

bool MainProgressionManager::IsLevelAvailable(const LevelProxy& levelProxy) {
    // Validity is tested first, since a negative index would pass the comparison with the cap.
    return levelProxy.IsValid() && levelProxy.Index() <= MaxAvailableLevel();
}

int MainProgressionManager::FarthestCompletedIndexIn(int maxAvailableLevel) {
    // Clamps the answer and leaves the stored value alone: a stored 40 under a cap of 29 reads as
    // 29, and reads as 40 again once the cap allows it.
    return std::max(MainLevelDatabase::NO_LEVEL, std::min(State()->_farthestCompletedLevelId, maxAvailableLevel));
}

// Indexes only, no proxy: the events panel and the analytics decorators ask for it every frame
// and every event.
int MainProgressionManager::FarthestUnlockedIndexIn(MainLevelDatabase& database) {
    const int maxAvailableLevel = MaxAvailableLevelIn(database);
    const int farthest = FarthestCompletedIndexIn(maxAvailableLevel);
    // Dot 0 is unlocked from the start, so this answers 0 even when the cap is -1 or the list is
    // empty. Callers that index the list must check its size.
    if (farthest < 0) return 0;
    const int next = farthest + 1;
    // With a cap of 29, completed dot 28 unlocks 29, and completed dot 29 stays at 29 because
    // there is nowhere further to go.
    return database.ValidateLevelIndex(next) && next <= maxAvailableLevel ? next : farthest;
}

LevelProxy MainProgressionManager::FarthestUnlockedIn(MainLevelDatabase& database) { return database.GetLevel(FarthestUnlockedIndexIn(database)); }

LevelProxy MainProgressionManager::GetFarthestCompletedLevelProxy() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? database->GetLevel(FarthestCompletedIndexIn(MaxAvailableLevelIn(*database))) : LevelProxy::Invalid();
}

int MainProgressionManager::GetFarthestCompletedLevelIndex() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? FarthestCompletedIndexIn(MaxAvailableLevelIn(*database)) : MainLevelDatabase::NO_LEVEL;
}

int MainProgressionManager::GetFarthestCompletedLevelHumanNumber() {
    const LevelProxy farthest = GetFarthestCompletedLevelProxy();
    // The proxy was asked for index -1 when nothing is completed, so its human number is not read;
    // 0 means none.
    return farthest.Index() < 0 ? 0 : farthest.HumanNumber();
}

LevelProxy MainProgressionManager::GetFarthestUnlockedLevelProxy() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? FarthestUnlockedIn(*database) : LevelProxy::Invalid();
}

int MainProgressionManager::GetFarthestUnlockedLevelIndex() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    return database ? FarthestUnlockedIndexIn(*database) : 0;
}

int MainProgressionManager::GetFarthestUnlockedLevelHumanNumber() {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    if (!database) return 0;
    const int index = FarthestUnlockedIndexIn(*database);
    // Guards levelStubs against an empty list, for which the index above is 0.
    if (index >= database->NumberOfAvailableLevels()) return 0;
    return database->levelStubs[index].humanNumber;
}

void MainProgressionManager::Save() {
    // Must run first, because the next line reads the value stored here. The private state keeps
    // the uncapped dot and the public one gets the capped dot, say 40 and 29. Any value set
    // through SetFarthestLevelId() is overwritten.
    State()->_farthestCompletedLevelId = CalculateFarthestCompletedLevelId();
    dataProvider_->SetPublicFarthestLevelId(FarthestCompletedLevelId());
    dataProvider_->SaveUserSettings();
}

void MainProgressionManager::SaveLevelAccomplishments(const LevelProxy& levelToPlay, int score) {
    levelToPlay.SaveSessionAccomplishment(score, false);
    // The order of the conditions matters: InternalSetHardStars() changes the table, so it may run
    // only for hard levels. Save() follows when it reports a change.
    if (levelToPlay.GetLevelDifficulty() == levels::LevelDifficulty::Hard &&
        InternalSetHardStars(levelToPlay, levelToPlay.NumberOfStarsFromPoints(score)))
        Save();
    // Comes after the result is stored, as the gates' player state reads the farthest unlocked dot
    // from this manager.
    if (gateManager_) gateManager_->UpdateGate();
}

// The entry returned is the one in the live table, so changing it changes the state at once, but
// nothing is saved until someone calls for it.
std::shared_ptr<levels::ILevelAccomplishment> MainProgressionManager::GetLevelData(bool createIfNotExisting, const LevelProxy& levelProxy) {
    const std::shared_ptr<PersistableState> state = State();
    std::string key = GetPersistedKey(levelProxy);
    if (const auto found = state->Levels.find(key); found != state->Levels.end()) return found->second;
    if (!createIfNotExisting) return nullptr;
    auto created = std::make_shared<PersistedLevelContextData>();
    state->Levels.emplace(std::move(key), created);
    return created;
}

int MainProgressionManager::GetNumberOfStarsInLevel(int levelIndex) {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    if (!database) return 0;
    // Passing false keeps a mere count of stars from adding empty entries to the settings.
    const auto data = GetLevelData(false, database->GetLevel(levelIndex));
    return data ? data->Stars() : 0;
}

int MainProgressionManager::GetHardStars(const LevelProxy& levelProxy) {
    const std::shared_ptr<PersistableState> state = State();
    if (!state->HardStars) return 0;
    const auto found = state->HardStars->find(GetPersistedKey(levelProxy));
    return found == state->HardStars->end() ? 0 : found->second;
}

bool MainProgressionManager::InternalSetHardStars(const LevelProxy& levelProxy, int stars) {
    const std::shared_ptr<PersistableState> state = State();
    if (!state->HardStars) state->HardStars.emplace();
    auto [slot, added] = state->HardStars->emplace(GetPersistedKey(levelProxy), stars);
    // A first entry counts as a change even with 0 stars. After that the value can only rise: with
    // 2 stored, 3 replaces it and 1 or 2 returns false.
    if (added) return true;
    if (slot->second >= stars) return false;
    slot->second = stars;
    return true;
}

void MainProgressionManager::SetHardStars(const LevelProxy& levelProxy, int stars) {
    if (InternalSetHardStars(levelProxy, stars)) Save();
}

int MainProgressionManager::GetNumberOfStarsInLevels(int minLevelNr, int maxLevelNr) {
    int stars = 0;
    for (int dot = minLevelNr; dot <= maxLevelNr; ++dot) stars += GetNumberOfStarsInLevel(dot);
    return stars;
}

int MainProgressionManager::GetTotalEarnedStars() { return GetNumberOfStarsInLevels(0, GetFarthestUnlockedLevelIndex()); }

int MainProgressionManager::ClampedGateProgress() {
    const int keys = gateManager_ ? gateManager_->CurrentGateKeys() : 0;
    // 0 keys give 1, 1 key gives 2, and 2 or more give 3. Without a gate manager the result is 1.
    return std::clamp(keys + 1, 1, 3);
}

double MainProgressionManager::GetGateProgress(const LevelProxy& levelProxy) {
    const LevelProxy parent = levelProxy.CreateParentProxy();
    // A parent without metadata fails the cast as well and counts as no gate. Inside a gate the
    // answer is 0.1, 0.2 or 0.3, so 0.0 cannot be mistaken for progress.
    if (!parent.IsValid() || !dynamic_cast<const levels::GateMetaData*>(parent.GetLevelMetaData().get())) return 0.0;
    return ClampedGateProgress() * 0.1;
}

void MainProgressionManager::GetUserProgressValues(int& highestLevel, int& gateLevel) {
    highestLevel = GetFarthestUnlockedLevelHumanNumber();
    gateLevel = gateManager_ && gateManager_->PlayerOnGate() ? ClampedGateProgress() : 0;
}

std::string MainProgressionManager::GetPersistedKey(const LevelProxy& levelProxy) {
    return dataProvider_->GetPersistedKeyForLevelProxy(levelProxy);
}

// Both tables share the key. The stored farthest dot is left as it was until Save() or
// RefreshFarthestCompletedLevelId() recomputes it.
void MainProgressionManager::RemoveLevelData(const LevelProxy& levelProxy) {
    const std::shared_ptr<PersistableState> state = State();
    const std::string key = GetPersistedKey(levelProxy);
    state->Levels.erase(key);
    if (state->HardStars) state->HardStars->erase(key);
}

void MainProgressionManager::Developer_CompleteLevels(int upToLevelId, int wantedStars, bool notifyProvider) {
    const std::shared_ptr<MainLevelDatabase> database = Database();
    if (!database) return;
    for (int dot = 0; dot < database->NumberOfAvailableLevels(); ++dot) {
        const LevelProxy level = database->GetLevel(dot);
        if (dot > upToLevelId) {
            InternalSetHardStars(level, 0);
            RemoveLevelData(level);
            continue;
        }
        // With upToLevelId 4 and wantedStars 2, dots 0 to 3 get 3 stars, dot 4 gets 2, and later
        // dots lose their data.
        const int stars = dot == upToLevelId ? wantedStars : 3;
        const auto data = GetLevelData(true, level);
        // Any points above 0 make the dot count as completed when the farthest one is calculated;
        // stars alone would not.
        data->SetPoints(100);
        data->SetStars(stars);
        if (level.GetLevelDifficulty() == levels::LevelDifficulty::Hard) InternalSetHardStars(level, stars);
    }
    // The save waits until the tables are complete, and the event comes last, whether or not the
    // provider is told.
    database->Save();
    if (notifyProvider) dataProvider_->HandleDeveloperCheated();
    developerCheated_.Invoke();
}

void MainProgressionBasicEventDecorator::Decorate(IProgressionParameters& basicEvent) {
    try {
        const std::shared_ptr<MainProgressionManager> manager = manager_.lock();
        // Thrown to reach the handler below, which also catches a missing "le" object, so both
        // cases stamp the same fallback values.
        if (!manager) throw std::logic_error("the main progression is gone");
        int highestLevel = 0;
        int gateLevel = 0;
        manager->GetUserProgressValues(highestLevel, gateLevel);
        // Level 57 with gate level 2 is stamped as 57.2, and away from a gate as 57.0.
        basicEvent.SetProgressionParameters(highestLevel, gateLevel * 0.1 + highestLevel);
    } catch (...) {
        basicEvent.SetProgressionParameters(-1, -1.0);
    }
}

void MainProgressionManager::Describe(core::reflection::Registry& registry) {
    registry.Interface<IMainProgression>();
    registry.Interface<IMainProgressionDataProvider>();
    registry.Interface<ILevelAmountProvider>();
    registry.Interface<IEventDecoratorRegistry>();
    registry.Class<DefaultLevelAmountProvider>().Constructor<>().Implements<ILevelAmountProvider>();
    // Listed without a constructor, unlike the default amount provider: CreateInstance() is what
    // also sets the instance and registers the decorator.
    registry.Class<MainProgressionManager>().Implements<IMainProgression>();
}

}  // namespace VantrelModules::PuzzleGame::MainLevels
