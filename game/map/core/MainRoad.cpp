/*
 * Wires the main road into the saga core by storing two factory makers in its dependencies, and
 * reads the map set-up from a text asset. The makers run later and share one copy of the services.
 * The loader stands apart from them: it touches no shared state and reports a broken asset by
 * throwing.
 */
#include "game/map/core/MainRoad.h"

#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace VantrelModules::SagaCore {

void UseMainRoad(SagaCoreDependencies& dependencies, MainRoadServices services) {
    // All checks run before the dependencies are written, so a throw leaves them as they were.
    if (!services.playFlowFactory || !services.mainProgression || !services.mainLevelVictory || !services.gateVictory ||
        !dependencies.gateManager || !dependencies.leaderBoards || !dependencies.flowStack || !dependencies.fullScreenManager ||
        !services.mainMap.placementRunner || !services.mainMap.mapPopupManager)
        throw std::invalid_argument("The main road needs the play flow, the progression, both victories, the gates, the leaderboards, "
                                    "the flow stack, the full screen, the placements and the map popups");
    // This default must be filled in before the services are moved into the shared copy below.
    if (!services.mainMap.mainProgression) services.mainMap.mainProgression = services.mainProgression;
    auto shared = std::make_shared<MainRoadServices>(std::move(services));
    // The gate manager and leaderboards are captured by value at this point. Replacing them in the
    // dependencies afterwards does not change what this maker uses.
    dependencies.mainLevelsFlowFactoryMaker = [shared, gates = dependencies.gateManager, leaderboards = dependencies.leaderBoards] {
        return std::make_shared<MainLevelsFlowFactory>(shared->playFlowFactory, shared->mainProgression, leaderboards, gates,
                                                       shared->gateVictory, shared->mainLevelVictory, shared->gateConfig);
    };
    dependencies.mainMapFlowFactoryMaker = [shared, screens = dependencies.fullScreenManager, flows = dependencies.flowStack](
                                               std::shared_ptr<IMapFacade> facade, std::shared_ptr<IAssetModel> assets,
                                               std::shared_ptr<IMainLevelsFlowFactory> levels) -> std::shared_ptr<IMainMapFlowFactory> {
        // Each call works on its own copy, so the shared services stay unchanged and the maker can
        // run again. The levels factory is always replaced, whereas the asset model is taken from
        // the argument only if none was set.
        MainMapServices mainMap = shared->mainMap;
        mainMap.mainLevelsFlowFactory = std::move(levels);
        if (!mainMap.assetModel) mainMap.assetModel = std::move(assets);
        return std::make_shared<MainMapFlowFactory>(std::move(facade), screens, flows, std::move(mainMap));
    };
}

MapSystemSetup LoadMapSystemSetup(std::string_view resourcePath) {
    const auto asset = engine::Resources::LoadText(resourcePath);
    MapSystemSetup setup;
    if (!asset) return setup;
    // Builds the exception without throwing it, so each caller writes the throw and the message
    // always names the asset.
    const auto broken = [&](const std::string& why) {
        return std::runtime_error("The map set-up " + std::string(resourcePath) + " is broken: " + why);
    };
    std::string error;
    const auto document = engine::AssetValue::Parse(asset->text, &error);
    if (!document) throw broken(error);
    // A document that is not an object is treated like one without the curve: both give the
    // default set-up.
    const engine::AssetValue* curve = document->isObject() ? document->Find("avatarMoveCurve") : nullptr;
    if (!curve) return setup;
    if (!curve->isArray() || curve->AsArray()->empty()) throw broken("\"avatarMoveCurve\" is not a list of keys");
    std::vector<engine::Keyframe> keys;
    for (const engine::AssetValue& key : *curve->AsArray()) {
        const auto* parts = key.AsArray();
        // A key such as [0, 0, 1, 1] passes, while one with three numbers is refused. The four
        // values go to the keyframe in their written order.
        if (!parts || parts->size() != 4) throw broken("a key is [time, value, inTangent, outTangent]");
        float numbers[4] = {};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto number = (*parts)[i].AsNumber();
            if (!number) throw broken("a key holds numbers only");
            numbers[i] = static_cast<float>(*number);
        }
        keys.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    // The curve is set only after every key has been read, and the keys are passed on in the order
    // of the asset.
    setup.avatarMoveCurve = engine::AnimationCurve(std::move(keys));
    return setup;
}

}  // namespace VantrelModules::SagaCore
