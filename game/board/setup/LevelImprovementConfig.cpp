// Decoding of the level-improvement section and its charge arithmetic.
#include "game/board/setup/LevelImprovementConfig.h"

#include "runtime/json/JsonValue.h"

namespace board {

using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonValue;

int LevelImprovementConfig::ScaleCharge(int amount) const {
    return static_cast<int>(static_cast<float>(ChargeMultiplierPercent()) / 100.0f * static_cast<float>(amount));
}

namespace {

bool ReadBool(const HashtablePtr& table, const char* key) {
    const JsonValue* v = table ? table->find(key) : nullptr;
    return v && v->tryBool().value_or(false);
}

int ReadInt(const HashtablePtr& table, const char* key) {
    const JsonValue* v = table ? table->find(key) : nullptr;
    if (!v || !v->isNumber()) return 0;
    try {
        return v->asInt();
    } catch (const std::exception&) {
        return 0;  // out of range: treated as missing
    }
}

}  // namespace

LevelImprovementConfig LevelImprovementConfigFromJson(const JsonValue& section) {
    LevelImprovementConfig config;
    const HashtablePtr root = section.tryHashtable();
    config.Leaderboard = ReadBool(root, "Leaderboard");
    config.DontFadeOnResultsView = ReadBool(root, "DontFadeOnResultsView");
    config.PowerCatsNewFeeding = ReadBool(root, "PowerCatsNewFeeding");
    config.PowerCatsChargeMultiplier = ReadInt(root, "PowerCatsChargeMultiplier");
    const HashtablePtr skip = root ? root->getHashtable("TapToSkip") : nullptr;
    config.TapToSkip.ShowTapToSkip = ReadBool(skip, "ShowTapToSkip");
    config.TapToSkip.SkipToMap = ReadBool(skip, "SkipToMap");
    const HashtablePtr queue = root ? root->getHashtable("QueueRandomizerSettings") : nullptr;
    auto& q = config.QueueRandomizerSettings;
    q.QueueRandomizerEnabled = ReadBool(queue, "QueueRandomizerEnabled");
    q.QueueRandomizerColorRelevancyThreshold = ReadInt(queue, "QueueRandomizerColorRelevancyThreshold");
    q.QueueRandomizerBottomHeight = ReadInt(queue, "QueueRandomizerBottomHeight");
    q.QueueRandomizerDontAllowDoubles = ReadBool(queue, "QueueRandomizerDontAllowDoubles");
    q.QueueRandomizerUndoubleAtSecond = ReadBool(queue, "QueueRandomizerUndoubleAtSecond");
    return config;
}

}  // namespace board
