/*
 * Checks the composed parts once, then builds rewards objects and controllers from them on
 * request. Separate rewards objects still agree with each other, because claims and collected
 * items live in the instance record they all read.
 */
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardsFactory.h"

#include <stdexcept>

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

SlidesAndLaddersRewardsFactory::SlidesAndLaddersRewardsFactory(SlidesAndLaddersRewardsParts parts) : parts_(std::move(parts)) {
    // True for a pointer that was never set as well as for a handler already gone. The factory
    // does not keep the handler alive, so this holds for the moment of construction only.
    if (parts_.handler.expired()) throw std::invalid_argument("handler");
    if (!parts_.levelDatabase) throw std::invalid_argument("levelDatabase");
    if (!parts_.config) throw std::invalid_argument("config");
    if (!parts_.inventory) throw std::invalid_argument("inventory");
    if (!parts_.rewardFlow) throw std::invalid_argument("rewardFlow");
}

std::shared_ptr<ISlidesAndLaddersRewards> SlidesAndLaddersRewardsFactory::GetRewards() {
    return std::make_shared<SlidesAndLaddersRewards>(std::make_shared<FeatureDataProvider<SlidesAndLaddersInstanceCustomData>>(parts_.handler),
                                                     std::make_shared<FeatureDataProvider<SlidesAndLaddersMetaData>>(parts_.handler), parts_.config,
                                                     parts_.levelDatabase);
}

std::unique_ptr<SlidesAndLaddersRewardController> SlidesAndLaddersRewardsFactory::CreateRewardController() {
    // The random source, the error reporter and the wheel's bucket keep their defaults: the
    // engine's random, the log and the Update bucket. `slideRewards` may be null here.
    SlidesAndLaddersRewardServices services;
    services.featureRewards = GetRewards();
    services.inventory = parts_.inventory;
    services.config = parts_.config;
    services.rewardFlow = parts_.rewardFlow;
    services.slideRewards = parts_.slideRewards;
    return std::make_unique<SlidesAndLaddersRewardController>(std::move(services));
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
