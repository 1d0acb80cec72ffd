#include "game/boot/HeadlessStart.h"

#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "game/boot/BootRegistration.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RunReset.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/boot/liveevents/OneLifeChallengeAdapters.h"
#include "game/boot/liveevents/TreasureHuntAdapters.h"
#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/sidefeatures/dailyquest/flows/DailyQuestFlows.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/tools/Singletons.h"

namespace Fablewick {

void PrepareHeadlessStart(engine::Engine& engine, core::reflection::Registry& registry, const std::filesystem::path& dataDirectory,
                          const std::filesystem::path& prefs) {
    ResetGameForNewRun();
    engine.application().dataPath = dataDirectory.string();
    engine.application().persistentDataPath = prefs.string();
    VantrelPrefStore::EnsureConfigured();
    RegisterGameTypes(registry);
    // A single instance that an earlier run in this process left behind does not block this one's.
    runtime::util::SingleInstanceRuntimeInitializer::InvokeInitializeMethods(registry);
    Constants::LoadSettings(dataDirectory);
    RegisterBootComponents(engine.registry());
}

std::shared_ptr<levels::LevelDatabaseSystem> LoadShippedLevelDatabases() {
    levels::LevelDatabaseClassRegistry classes;
    VantrelModules::PuzzleGame::RegisterProgressionLevelDatabases(classes);
    VantrelModules::Tournament::RegisterTournamentLevelDatabase(classes);
    VantrelModules::PuzzleGame::SlidesAndLadders::RegisterSlidesAndLaddersLevelDatabase(classes);
    VantrelModules::DailyQuest::RegisterDailyQuestLevelDatabase(classes);
    Fablewick::Economy::RegisterTreasureHuntLevelDatabase(classes);
    Fablewick::Economy::RegisterOneLifeChallengeLevelDatabase(classes);
    levels::RegisterStandInLevelDatabases(classes);
    return levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
}

}  // namespace Fablewick
