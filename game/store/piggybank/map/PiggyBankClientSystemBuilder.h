// The game's adaptation of the piggy bank, composed by the bootstrapper: the provider over the
// shop catalogue, the store's products and the play flows, and the map's animation provider (the
// marker template, its drop and the scroll curve).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/store/piggybank/map/PiggyBankMapPlugin.h"
#include "game/store/piggybank/model/PiggyBankProvider.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PiggyBank {

class PiggyBankMapAnimationProvider final : public IPiggyBankMapAnimationProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PiggyBank.PiggyBankMapAnimationProvider";
    static constexpr std::string_view kLevelDotIndicatorPath = "PiggyBank/PiggyBankLevelDotIndicator";
    static constexpr float kDropHeight = 500.0f;
    static constexpr float kDropDuration = 0.3f;

    // The common curves' "easeInOut" (an ease in and out before the curves are loaded).
    engine::AnimationCurve GetMapScrollCurve() override;
    // Shows the marker 500 units above its place, brings it down over 0.3 s along the common
    // "itemDropCurve", then shakes the cameras for as long.
    Fibers::Coroutine AnimateMapPiggyDrop(engine::GameObject* objectToDrop) override;
    std::string GetLevelDotIndicatorPrefab() override { return std::string(kLevelDotIndicatorPath); }
};

struct PiggyBankClientSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.PiggyBank.PiggyBankClientSystem";
    std::shared_ptr<IPiggyBankProvider> provider;
    std::shared_ptr<IPiggyBankMapAnimationProvider> mapAnimationProvider;
};

class PiggyBankClientSystemBuilder : public Foundation::SystemBuilderFor<PiggyBankClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.PiggyBank.PiggyBankClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    PiggyBankClientSystemBuilder(std::shared_ptr<economy::IShopManager> shopManager, std::shared_ptr<InAppPurchase::IProducts> products,
                                 std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents)
        : shopManager_(std::move(shopManager)), products_(std::move(products)), playFlowEvents_(std::move(playFlowEvents)) {}
    // std::invalid_argument without one of its inputs.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IShopManager> shopManager_;
    std::shared_ptr<InAppPurchase::IProducts> products_;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents> playFlowEvents_;
};

}  // namespace VantrelModules::PiggyBank
