// Reads the in-level tuning assets from their JSON form under data/ (LevelVisuals.json, SoundDatabase.json, ...).
#pragma once

#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/SoundDatabase.h"
#include "game/board/setup/TuningAssets.h"
#include "game/powers/boss/BossLevelBoard.h"

#include <string>
#include <string_view>
#include <vector>

namespace board {

// An asset and what was wrong with its text. Fields the text leaves out keep the record's
// defaults; an entry of the wrong kind is reported and ignored; text that is not one JSON object
// gives the defaults and a problem.
template <class T>
struct TuningAssetLoad {
    T asset;
    std::vector<std::string> problems;
};

// Shapes: numbers and flags as JSON values; curves as [[time, value], ...] or
// [[time, value, inTangent, outTangent], ...]; colours as "RRGGBBAA" text; references (templates,
// sprites, sounds, booster scripts, font styles) as resource-name text.
TuningAssetLoad<LevelVisuals> LevelVisualsFromJsonText(std::string_view text);
TuningAssetLoad<SoundDatabase> SoundDatabaseFromJsonText(std::string_view text);
TuningAssetLoad<PowerVisualSettings> PowerVisualSettingsFromJsonText(std::string_view text);
TuningAssetLoad<MapVisualSettings> MapVisualSettingsFromJsonText(std::string_view text);
TuningAssetLoad<ExperienceSettings> ExperienceSettingsFromJsonText(std::string_view text);
TuningAssetLoad<FortuneCatSettings> FortuneCatSettingsFromJsonText(std::string_view text);
TuningAssetLoad<ViewAnimatorCurves> ViewAnimatorCurvesFromJsonText(std::string_view text);
TuningAssetLoad<MultiTrackDatabase> MultiTrackDatabaseFromJsonText(std::string_view text);
TuningAssetLoad<powers::BossLevelDatabase> BossLevelDatabaseFromJsonText(std::string_view text);

// Reads dataDir + "/" + T::ResourcePath + ".json"; a missing file gives the defaults and a problem.
template <class T>
TuningAssetLoad<T> LoadTuningAsset(const std::string& dataDir);

}  // namespace board
