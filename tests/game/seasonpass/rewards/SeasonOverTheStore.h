// A season over the game's store: the purchase pipeline and the real-money handler over the billing
// plug-in's stand-in, whose deliveries reach the season pass's items handler.
#pragma once

#include "game/seasonpass/model/RegisterSeasonPassModelTypes.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "tests/game/seasonpass/rewards/SeasonPassRewardsFakes.h"
#include "tests/game/store/purchasing/iap/BillingRun.h"

namespace seasonpass_rewards_test {

// The pass is sold as the catalogue's "CoinPack2".
class SeasonOverTheStore {
public:
    // The script goes to the billing run's options, so a test sets the plug-in's outcome and
    // timing when it builds the world, before it buys. An empty script leaves the defaults.
    explicit SeasonOverTheStore(std::function<void(platform::billing::BillingPlugin&)> script = {}, const std::vector<Stage>& stages = TwoStages(),
                                int points = 0)
        : run(billing_test::RunOptions("", true, std::move(script))) {
        VantrelModules::FeatureManager::RegisterLiveopsFeaturesTypes(run.registry.Get());
        SP::RegisterSeasonPassModelTypes(run.registry.Get());
        manager->RegisterFeatureHandler(handler);
        registry->RegisterSupportedGameItems(inventory);
        registry->RegisterSupportedGameItems(seasonItems);
        // Passes the run's deliveries on to the two handlers registered above. Without this link a
        // purchase would show up in run.items->deliveries but give no coins and no pass.
        run.items->forwardTo = registry;
        // The identifier replaces SeasonJson's default "SeasonPass", so that buying the pass asks
        // the store for a product of its catalogue.
        manager->Offer("season-1", SP::SeasonPassFeatureHandler::FEATURE_TYPE_ID,
                       seasonpass_test::Table(SeasonJson(stages, "s1", {}, "CoinPack2")), 7);
        activation->ActivateFeature();
        // The record belongs to the active instance, so the points can be set just after
        // activation, and the check covers an activation that gave none. The default of 0 reaches
        // Stage 1 of TwoStages; 150 would reach both.
        if (const auto record = activation->GetInstanceCustomData()) record->AccumulatedPoints = points;
    }

    // Collected free and premium Stage values.
    std::pair<std::vector<int>, std::vector<int>> Collected() {
        // Needs an active season: the record is used without a null check.
        const auto record = activation->GetInstanceCustomData();
        return {record->FreeRewardsStagesCollected, record->PremiumRewardsStagesCollected};
    }

    // Declared first because the items handler below takes its shop from run.pipeline. Members are
    // built in this order and destroyed in reverse, so keep each one below those its initialiser
    // names.
    billing_test::BillingRun run;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<seasonpass_test::SettableConfig> config = std::make_shared<seasonpass_test::SettableConfig>();
    std::shared_ptr<features_test::FakeUserSettings> settings = std::make_shared<features_test::FakeUserSettings>();
    std::shared_ptr<SP::SeasonPassFeatureHandler> handler =
        std::make_shared<SP::SeasonPassFeatureHandler>(manager, config, std::make_shared<SP::MetadataUpgrader>());
    std::shared_ptr<SP::SeasonPassFeatureDataProvider> provider = std::make_shared<SP::SeasonPassFeatureDataProvider>(manager, handler);
    std::shared_ptr<SP::SeasonPassActivation> activation = std::make_shared<SP::SeasonPassActivation>(
        manager, handler, settings, std::make_shared<seasonpass_test::RecordingRequirements>(), config);
    std::shared_ptr<SP::SeasonPassProgression> progression = std::make_shared<SP::SeasonPassProgression>(settings, activation, provider);
    std::shared_ptr<GI::SupportedGameItemsRegistry> registry = std::make_shared<GI::SupportedGameItemsRegistry>(nullptr);
    std::shared_ptr<InventoryRecorder> inventory = std::make_shared<InventoryRecorder>();
    std::shared_ptr<SP::SeasonPassSupportedGameItems> seasonItems =
        std::make_shared<SP::SeasonPassSupportedGameItems>(provider, handler, progression, activation);
    // Buys through the pipeline's own shop, so free claims and the in-app pass share one queue.
    std::shared_ptr<SP::SeasonPassGameItemsHandler> items =
        std::make_shared<SP::SeasonPassGameItemsHandler>(handler, run.pipeline->shop, provider, progression);
    std::shared_ptr<RecordingLives> lives = std::make_shared<RecordingLives>();
    std::shared_ptr<SP::SeasonPassRewardsController> controller =
        std::make_shared<SP::SeasonPassRewardsController>(progression, provider, items, manager, lives, config);
};

}  // namespace seasonpass_rewards_test
