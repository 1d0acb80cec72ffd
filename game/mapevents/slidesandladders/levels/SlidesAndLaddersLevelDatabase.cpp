/*
 * Loads the event's level list from JSON and answers questions about it by level index.
 * ReadOwnFields fills levelConnections, and the queries then read that table through At, which
 * does the bounds check for them. A move takes the connection at the avatar's index, picks the win
 * or loss steps and walks the proxy that far. The handler, locked on use, serves only to look up
 * claimed chests and to save.
 */
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"

#include <algorithm>
#include <cstdlib>

#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "runtime/json/JsonValue.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

levels::LevelProxy LevelConnection::NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) const {
    const std::int32_t steps = SessionResultSteps(isLevelCompleted);
    if (steps == 0) return current;
    levels::LevelProxy reached = current;
    // The sign of the steps picks the direction and the magnitude the number of calls: -3 calls
    // PreviousLevel three times, 2 calls NextLevel twice.
    for (std::int32_t i = 0; i < std::abs(steps); ++i) reached = steps > 0 ? reached.NextLevel() : reached.PreviousLevel();
    return reached;
}

// The pointer leads into levelConnections, so it must not be kept across a reload, which clears
// and refills the vector.
const LevelConnection* SlidesAndLaddersLevelDatabase::At(int index) const {
    return index >= 0 && index < NumberOfLevels() ? &levelConnections[static_cast<std::size_t>(index)] : nullptr;
}

levels::LevelProxy SlidesAndLaddersLevelDatabase::NextLevel(const levels::LevelProxy& current, bool isLevelCompleted) {
    const LevelConnection* connection = current.IsValid() ? At(current.Index()) : nullptr;
    return connection ? connection->NextLevel(current, isLevelCompleted) : current;
}

bool SlidesAndLaddersLevelDatabase::IsTreasureLevel(int index) const {
    const LevelConnection* connection = At(index);
    return connection && connection->treasureLevel;
}

bool SlidesAndLaddersLevelDatabase::IsSlideLevel(int index) const {
    const LevelConnection* connection = At(index);
    // Slide and ladder are judged from separate fields, so a level with 3 steps on a win and -2 on
    // a loss is both. One with -1 on a win and 0 on a loss is neither of them, yet
    // IsNeitherSlideOrLadderLevel is false for it too.
    return connection && connection->failedLevelSteps < 0;
}

bool SlidesAndLaddersLevelDatabase::IsLadderLevel(int index) const {
    const LevelConnection* connection = At(index);
    return connection && connection->completedLevelSteps > 0;
}

bool SlidesAndLaddersLevelDatabase::IsNeitherSlideOrLadderLevel(int index) const {
    const LevelConnection* connection = At(index);
    return connection && connection->completedLevelSteps == 0 && connection->failedLevelSteps == 0;
}

int SlidesAndLaddersLevelDatabase::GetChestRank(int index) const {
    // Besides giving rank 0 to plain levels, this guard proves the index is on the map, which
    // keeps the iterator below within the vector.
    if (!IsTreasureLevel(index)) return 0;
    const auto end = levelConnections.begin() + index + 1;
    // Ranks start at 1 and count the level itself: with chests on levels 2, 5 and 9, level 5 has
    // rank 2.
    return static_cast<int>(std::count_if(levelConnections.begin(), end, [](const LevelConnection& c) { return c.treasureLevel; }));
}

bool SlidesAndLaddersLevelDatabase::IsChestClaimed(int index) const {
    const auto handler = handler_.lock();
    const auto data = handler ? handler->InstanceCustomData() : nullptr;
    // RewardsClaimed holds level indices, not chest ranks. With no handler or no record the chest
    // counts as unclaimed.
    return data && std::find(data->RewardsClaimed.begin(), data->RewardsClaimed.end(), index) != data->RewardsClaimed.end();
}

levels::LevelProxy SlidesAndLaddersLevelDatabase::GetLevel(int levelIndex) {
    // Only negative indices are refused here. An index past the last level still gets a proxy, and
    // NextLevel hands such a proxy back unchanged because At finds no connection.
    if (levelIndex < 0) return levels::LevelProxy::Invalid();
    return levels::LevelProxy(*this, std::vector<int>{levelIndex});
}

void SlidesAndLaddersLevelDatabase::Save() {
    if (const auto handler = handler_.lock()) handler->Save();
}

// Returns an empty string on success and an error text otherwise. The list is cleared first, so a
// document without the key, or with a null one, leaves zero levels instead of those read earlier.
std::string SlidesAndLaddersLevelDatabase::ReadOwnFields(const VantrelModules::JSON::Hashtable& document) {
    levelConnections.clear();
    const VantrelModules::JSON::JsonValue* list = document.find("levelConnections");
    if (!list || list->isNull()) return {};
    const auto entries = list->tryArrayList();
    if (!entries) return "levelConnections: not a list";
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const auto table = (*entries)[i].tryHashtable();
        if (!table) return "levelConnections[" + std::to_string(i) + "]: not an object";
        LevelConnection connection;
        for (auto [key, field] : {std::pair<const char*, std::int32_t*>{"completedLevelSteps", &connection.completedLevelSteps},
                                  std::pair<const char*, std::int32_t*>{"failedLevelSteps", &connection.failedLevelSteps}}) {
            const VantrelModules::JSON::JsonValue* value = table->find(key);
            // A missing or null step count keeps the default of 0, meaning the avatar stays where
            // it is.
            if (!value || value->isNull()) continue;
            const auto number = value->tryInt();
            // Comparing with the double value rejects fractions, since 2.5 equals no integer.
            if (!number || static_cast<double>(*number) != value->asDouble())
                return "levelConnections[" + std::to_string(i) + "]." + key + ": not a whole number";
            *field = *number;
        }
        if (const VantrelModules::JSON::JsonValue* value = table->find("treasureLevel"); value && !value->isNull()) {
            const auto flag = value->tryBool();
            if (!flag) return "levelConnections[" + std::to_string(i) + "].treasureLevel: not a flag";
            connection.treasureLevel = *flag;
        }
        // A bad entry ends the read instead of being skipped, so position in the vector stays
        // equal to the level index.
        levelConnections.push_back(connection);
    }
    // A target off the map would walk the avatar past the dots.
    for (std::size_t i = 0; i < levelConnections.size(); ++i)
        for (const std::int32_t steps : {levelConnections[i].completedLevelSteps, levelConnections[i].failedLevelSteps}) {
            // Checked in a second pass because the bound is the final level count. The sum is made
            // in 64 bits so a huge step count cannot overflow. With 10 levels, 2 steps from index
            // 7 reach 9 and pass, while 3 reach 10 and fail.
            const long long target = static_cast<long long>(i) + steps;
            if (target < 0 || target >= static_cast<long long>(levelConnections.size()))
                return "levelConnections[" + std::to_string(i) + "]: a move leaves the map";
        }
    return {};
}

void RegisterSlidesAndLaddersLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(SlidesAndLaddersLevelDatabase::ClassName), [] { return std::make_shared<SlidesAndLaddersLevelDatabase>(); });
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
