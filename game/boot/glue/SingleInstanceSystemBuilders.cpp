/*
 * Builds three systems, each a holder for one shared object: the map streamer collection, the
 * effect pool or the game event bus. Build fills the system's field and returns it as an ISystem,
 * while Describe enters the system, its field and its builder in the type registry. The map
 * streamer collection also gets an adapter that turns its reports into analytics events. The
 * effect pool differs from the other two in that an instance already in use may be kept.
 */
#include "game/boot/glue/SingleInstanceSystemBuilders.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/analytics/Analytics.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/levels/LevelAnalyticsData.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/presentation/effects/EffectPool.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/bundles/ManagedAssetBundles.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace VantrelModules::MapStreaming {

namespace {

// The map streaming's analytics straight to the analytics module: the client errors, and the dot
// taps as the game's own "mapPlayClicked" event.
class MapStreamingAnalytics final : public PuzzleGame::MapStreaming::IMapStreamingAnalytics {
public:
    // The pointer is used without a test at each event, so it must not be null; Build checks its
    // own before coming here.
    explicit MapStreamingAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {}
    void LogClientError(const std::string& errorName, const std::string& stackTrace, const std::string& data0) override {
        // The third argument is left unset so that data0 lands in the fourth place.
        analytics_->LogEvent(Analytics::ClientErrorEvent(errorName, stackTrace, std::nullopt, data0));
    }
    void LogMapPlayClicked(const levels::LevelProxy& level, const std::string& source) override {
        // The event carries no proxy: the level is first reduced to its number and database name.
        const levels::LevelAnalyticsData data = levels::LevelAnalyticsData::Create(level);
        analytics_->LogEvent(Fablewick::Analytics::MapPlayClickedEvent(data.levelNumber, data.levelDatabaseName, source));
    }

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

}  // namespace

// The adapter class is local to this file, so other code gets one through this function and sees
// only the interface.
std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamingAnalytics> MakeMapStreamingAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics) {
    return std::make_shared<MapStreamingAnalytics>(std::move(analytics));
}

std::shared_ptr<Foundation::ISystem> MapStreamingSystemBuilder::Build() {
    // Checked before anything is made, so a missing analytics object stops the start-up here and
    // not at the first logged event.
    if (!analytics_) throw std::invalid_argument("MapStreamingSystemBuilder needs the analytics");
    auto system = std::make_shared<MapStreamingSystem>();
    // The adapter gets a copy of the analytics pointer and the builder keeps its own, so Build
    // does not use up its inputs.
    system->mapStreamerCollection =
        PuzzleGame::MapStreaming::MapStreamerCollection::Make(managedAssetBundleManager_, std::make_shared<MapStreamingAnalytics>(analytics_));
    return system;
}

void MapStreamingSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<PuzzleGame::MapStreaming::IMapStreamerCollection>();
    registry.Class<MapStreamingSystem>()
        .Implements<Foundation::ISystem>()
        .Field("mapStreamerCollection", &MapStreamingSystem::mapStreamerCollection);
    // The argument types stand in the order of the builder's constructor: bundle manager first,
    // then analytics.
    Foundation::RegisterSystemBuilder<MapStreamingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<Content::IManagedAssetBundleManager>, std::shared_ptr<Analytics::IAnalytics>>();
}

}  // namespace VantrelModules::MapStreaming

namespace VantrelModules::EffectPoolModule {

std::shared_ptr<Foundation::ISystem> EffectPoolSystemBuilder::Build() {
    auto system = std::make_shared<EffectPoolSystem>();
    // Held in a local shared pointer, so the pool stays alive through the tests and the loop
    // below.
    std::shared_ptr<effects::EffectPool> pool = effects::EffectPool::Instance;
    // The tests run from left to right, each relying on the one before. An instance that has lost
    // its pool object or its pool fails them and is replaced by a new one.
    if (pool && pool->PoolObject() && pool->pool()) {
        // A pool made by hand earlier and still alive on this engine stays the single instance: a
        // second would fight it for the "Effects" pool name. Its missing pools are made now, as a
        // preloading instance would have. (One made before the boot scene loads is gone by now.)
        const std::vector<std::string> pooled = pool->EnumerateAllPooledEffectNames();
        // Compares by object name: with "A" pooled and effects "A" and "B" known, only "B" gets a
        // new pool. Existing pools are left as they are.
        for (effects::SpawnedEffect* effect : pool->EnumerateAllEffects())
            if (std::find(pooled.begin(), pooled.end(), effect->gameObject()->name()) == pooled.end()) pool->CreatePool(*effect);
    } else {
        // The argument asks for preloading, so the pools are made now and not at an effect's first
        // use.
        pool = effects::EffectPool::CreateInstance(true);
    }
    system->effectPool = pool;
    return system;
}

void EffectPoolSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The registered name is written out because it differs from the C++ one: the interface lives
    // in the namespace effects.
    registry.Interface<effects::IEffectPool>("VantrelModules.EffectPoolModule.IEffectPool");
    registry.Class<EffectPoolSystem>().Implements<Foundation::ISystem>().Field("effectPool", &EffectPoolSystem::effectPool);
    Foundation::RegisterSystemBuilder<EffectPoolSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::EffectPoolModule

namespace VantrelModules::GameEvents {

std::shared_ptr<Foundation::ISystem> GameEventsSystemBuilder::Build() {
    auto system = std::make_shared<GameEventsSystem>();
    // Unlike the effect pool, no earlier instance is looked for: each Build makes a new bus.
    system->gameEventManager = GameEventManager::CreateInstance();
    return system;
}

void GameEventsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IGameEventManager>("VantrelModules.GameEvents.IGameEventManager");
    // The system's field below has the class type, so this entry is what ties the bus to its
    // interface in the registry.
    registry.Class<GameEventManager>("VantrelModules.GameEvents.GameEventManager").Implements<IGameEventManager>();
    registry.Class<GameEventsSystem>().Implements<Foundation::ISystem>().Field("gameEventManager", &GameEventsSystem::gameEventManager);
    Foundation::RegisterSystemBuilder<GameEventsSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::GameEvents
