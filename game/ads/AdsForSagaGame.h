// The saga's side of the ads: the level requirements over the main progression, the requester
// that loads an interstitial at each level start, and the controller that shows one when the
// main map appears, never at its first appearance in a run.
#pragma once

#include <memory>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IPlayFlowEvents;
}

namespace VantrelModules::PuzzleGame::Ad::Requirements {

// The farthest unlocked level's number (from 1) reaches the placement's "LevelRequired"; a
// placement without an entry never holds.
class RewardedVideoLevelRequirement final : public Ads::IRewardedVideoRequirement {
public:
    RewardedVideoLevelRequirement(std::shared_ptr<Ads::Configuration::IAdConfigurationProvider> configuration,
                                  std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
        : configuration(std::move(configuration)), mainProgression(std::move(mainProgression)) {}
    bool MeetsRequirement(const Ads::Analytics::AdGroupContext& context) override;

private:
    std::shared_ptr<Ads::Configuration::IAdConfigurationProvider> configuration;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

// The farthest unlocked level's index (from 0) reaches "LevelRequiredForInterstitials".
class InterstitialLevelRequirement final : public Ads::IInterstitialRequirement {
public:
    InterstitialLevelRequirement(std::shared_ptr<Ads::Configuration::IAdConfigurationProvider> configuration,
                                 std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
        : configuration(std::move(configuration)), mainProgression(std::move(mainProgression)) {}
    bool RequirementIsMet(const Ads::InterstitialProviderManagerData& data) override;

private:
    std::shared_ptr<Ads::Configuration::IAdConfigurationProvider> configuration;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
};

}  // namespace VantrelModules::PuzzleGame::Ad::Requirements

namespace VantrelModules::SagaGame::AdsForSagaGame {

// Port: filled by the mediation section's switch (game/ads/mediation/IronsourceMediationClientSystemBuilder.h,
// InterstitialAvailabilityProvider); stand-in: tests/game/ads/SagaAdsTests.cpp (Switch).
class IInterstitialAvailabilityProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SagaGame.AdsForSagaGame.IInterstitialAvailabilityProvider";
    virtual ~IInterstitialAvailabilityProvider() = default;
    virtual bool AreInterstitialsEnabled() = 0;
};

class IInterstitialController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SagaGame.AdsForSagaGame.IInterstitialController";
    virtual ~IInterstitialController() = default;
    virtual void TryShowInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool CanShowInterstitial() = 0;
};

// One show at a time on its own fiber; starting it again stops whatever it ran.
class InterstitialController final : public IInterstitialController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SagaGame.AdsForSagaGame.InterstitialController";
    InterstitialController(std::shared_ptr<Ads::IInterstitialPresenter> presenter,
                           std::shared_ptr<IInterstitialAvailabilityProvider> availability,
                           Fibers::FiberBucket bucket = Fibers::FiberBucket::Update)
        : presenter(std::move(presenter)), availability(std::move(availability)), executionFiber(bucket) {}

    void TryShowInterstitial() override;
    void ShowInterstitial() override;
    bool CanShowInterstitial() override;
    Fibers::Fiber& ExecutionFiber() { return executionFiber; }

private:
    std::shared_ptr<Ads::IInterstitialPresenter> presenter;
    std::shared_ptr<IInterstitialAvailabilityProvider> availability;
    Fibers::Fiber executionFiber;
    bool hasAvoidedFirstTime = false;
};

// Every level attempt's start loads an interstitial for the next return to the map.
class InterstitialRequester final {
public:
    InterstitialRequester(std::shared_ptr<Ads::IInterstitialPresenter> presenter, PuzzleCore::LevelPlaying::IPlayFlowEvents& playFlowEvents);

private:
    std::shared_ptr<Ads::IInterstitialPresenter> presenter;
    std::shared_ptr<int> lifeline = std::make_shared<int>(0);
    engine::Subscription created;
};

}  // namespace VantrelModules::SagaGame::AdsForSagaGame
