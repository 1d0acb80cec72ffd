// Decoding of the level-improvement section and its charge arithmetic.
#include "game/board/setup/LevelImprovementConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"

namespace board {

using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonValue;

// Registers the level-improvement section and its nested tables for reflection, decodes the same
// fields from a JSON value, and scales charge amounts by the configured percentage. Decoding
// passes each table to ReadBool and ReadInt, which turn an absent table, a missing key or a wrong
// type into false or 0. A field therefore has to be named both in its Describe and in
// LevelImprovementConfigFromJson to be known to both routes.
void TapToSkip::Describe(core::reflection::Registry& registry) {
    registry.Class<TapToSkip>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(TapToSkip, ShowTapToSkip)
        .BUBBLES_JSON_PROPERTY(TapToSkip, SkipToMap);
}

void QueueRandomizerSettings::Describe(core::reflection::Registry& registry) {
    registry.Class<QueueRandomizerSettings>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(QueueRandomizerSettings, QueueRandomizerEnabled)
        .BUBBLES_JSON_PROPERTY(QueueRandomizerSettings, QueueRandomizerColorRelevancyThreshold)
        .BUBBLES_JSON_PROPERTY(QueueRandomizerSettings, QueueRandomizerBottomHeight)
        .BUBBLES_JSON_PROPERTY(QueueRandomizerSettings, QueueRandomizerDontAllowDoubles)
        .BUBBLES_JSON_PROPERTY(QueueRandomizerSettings, QueueRandomizerUndoubleAtSecond);
}

void LevelImprovementConfig::Describe(core::reflection::Registry& registry) {
    // Inside this class the fields TapToSkip and QueueRandomizerSettings hide the types of the
    // same name, so the board:: prefix is needed to reach the types.
    board::TapToSkip::Describe(registry);
    board::QueueRandomizerSettings::Describe(registry);
    Vantrel::RegisterConfigSection<LevelImprovementConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, Leaderboard)
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, DontFadeOnResultsView)
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, PowerCatsNewFeeding)
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, PowerCatsChargeMultiplier)
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, TapToSkip)
        .BUBBLES_JSON_PROPERTY(LevelImprovementConfig, QueueRandomizerSettings);
}

// The percentage becomes a float before the division, since whole-number division would turn 75 /
// 100 into 0. With 75 percent an amount of 5 gives 3.75 and returns 3; with a multiplier of 0 the
// percentage is 100 and 20 stays 20.
int LevelImprovementConfig::ScaleCharge(int amount) const {
    return static_cast<int>(static_cast<float>(ChargeMultiplierPercent()) / 100.0f * static_cast<float>(amount));
}

namespace {

// A null table is allowed and reads as false, so callers can pass a nested table without testing
// it first.
bool ReadBool(const HashtablePtr& table, const char* key) {
    const JsonValue* v = table ? table->find(key) : nullptr;
    return v && v->tryBool().value_or(false);
}

// The type is tested before asInt, and the catch covers numbers asInt refuses, so one bad entry
// doesn't stop the rest of the section from loading. Negative numbers come through unchanged.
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
    // Without a root table the nested one is null too, and its fields read as false.
    const HashtablePtr skip = root ? root->getHashtable("TapToSkip") : nullptr;
    config.TapToSkip.ShowTapToSkip = ReadBool(skip, "ShowTapToSkip");
    config.TapToSkip.SkipToMap = ReadBool(skip, "SkipToMap");
    const HashtablePtr queue = root ? root->getHashtable("QueueRandomizerSettings") : nullptr;
    // This has to be a reference: the values below are written into config, and a copy would lose
    // them.
    auto& q = config.QueueRandomizerSettings;
    q.QueueRandomizerEnabled = ReadBool(queue, "QueueRandomizerEnabled");
    q.QueueRandomizerColorRelevancyThreshold = ReadInt(queue, "QueueRandomizerColorRelevancyThreshold");
    q.QueueRandomizerBottomHeight = ReadInt(queue, "QueueRandomizerBottomHeight");
    q.QueueRandomizerDontAllowDoubles = ReadBool(queue, "QueueRandomizerDontAllowDoubles");
    q.QueueRandomizerUndoubleAtSecond = ReadBool(queue, "QueueRandomizerUndoubleAtSecond");
    return config;
}

}  // namespace board
