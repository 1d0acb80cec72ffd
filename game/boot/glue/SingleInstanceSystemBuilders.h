// The thin start-up builders through which the bootstrapper creates the single instances of the
// map streaming, the effect pool and the game events; each system offers exactly its one field.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
}
namespace effects {
class IEffectPool;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::Content {
class IManagedAssetBundleManager;
}
namespace VantrelModules::PuzzleGame::MapStreaming {
class IMapStreamerCollection;
class IMapStreamingAnalytics;
}

namespace VantrelModules::MapStreaming {

struct MapStreamingSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.MapStreaming.MapStreamingSystem";
    std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamerCollection> mapStreamerCollection;
};

// The map streaming's client errors and dot taps, straight to the analytics module.
std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamingAnalytics> MakeMapStreamingAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics);

class MapStreamingSystemBuilder : public Foundation::SystemBuilderFor<MapStreamingSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.MapStreaming.MapStreamingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    MapStreamingSystemBuilder(std::shared_ptr<Content::IManagedAssetBundleManager> managedAssetBundleManager,
                              std::shared_ptr<Analytics::IAnalytics> analytics)
        : managedAssetBundleManager_(std::move(managedAssetBundleManager)), analytics_(std::move(analytics)) {}
    // A collection over the bundle manager, whose client errors and dot taps go to the analytics.
    // std::invalid_argument without the analytics.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<Content::IManagedAssetBundleManager> managedAssetBundleManager_;
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

}  // namespace VantrelModules::MapStreaming

namespace VantrelModules::EffectPoolModule {

struct EffectPoolSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.EffectPoolModule.EffectPoolSystem";
    std::shared_ptr<effects::IEffectPool> effectPool;
};

// Must run before anything reads effects::EffectPool::Instance; the bootstrapper runs it during
// composition, before manager registration.
class EffectPoolSystemBuilder : public Foundation::SystemBuilderFor<EffectPoolSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EffectPoolModule.EffectPoolSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    // Creates the pool's single instance with every shipped effect's pool made at once; the
    // templates' component classes must be registered with the engine first. An instance that is
    // alive on the current engine already is kept and offered, with its missing pools made.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::EffectPoolModule

namespace VantrelModules::GameEvents {

// The bus under its class, which the builders that listen take, and which stands for its interface.
struct GameEventsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.GameEvents.GameEventsSystem";
    std::shared_ptr<GameEventManager> gameEventManager;
};

class GameEventsSystemBuilder : public Foundation::SystemBuilderFor<GameEventsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.GameEvents.GameEventsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    // A new bus for the run, also set as GameEventManager::Instance.
    std::shared_ptr<Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::GameEvents
