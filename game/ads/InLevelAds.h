// The in-level bubble's flow: a few seconds into each level it flies in with the booster the offer
// chose (or a gift), a press plays the video, and a watched video hands the booster to the level.
// It counts what happened in the attempt's ad figures and starts the bubble's one-time tutorial.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/ads/InLevelAdsClaimer.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/screens/tutorials/TutorialRegistries.h"

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Ads {
class IRewardedVideoAnalytics;
}
namespace VantrelModules::ViewTutorials {
class ISagaTutorials;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class IAdsDataGatherer;
}

namespace Fablewick::Ads {

class InLevelAdsViewComponent;
class InLevelAdsViewComponentController;

class InLevelAdsTutorialCondition final : public VantrelModules::ViewTutorials::ITutorialCondition {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.InLevelAdsTutorialCondition";
    static constexpr std::string_view TUTORIAL_CONDITION_ID = "Ads/InLevelAds";
    explicit InLevelAdsTutorialCondition(std::shared_ptr<IInLevelAdsClaimer> claimer) : claimer(std::move(claimer)) {}
    bool CanRun() override { return ShouldRunTutorial && claimer->CanClaim(); }

    bool ShouldRunTutorial = false;

private:
    std::shared_ptr<IInLevelAdsClaimer> claimer;
};

// Runs the bubble's tutorial only from its appearance, until the player completed it.
class InLevelAdsTutorialHandler {
public:
    InLevelAdsTutorialHandler(std::shared_ptr<InLevelAdsTutorialCondition> condition,
                              std::shared_ptr<VantrelModules::ViewTutorials::ISagaTutorials> tutorials)
        : condition(std::move(condition)), tutorials(std::move(tutorials)) {}
    void TryRunTutorial();

private:
    std::shared_ptr<InLevelAdsTutorialCondition> condition;
    std::shared_ptr<VantrelModules::ViewTutorials::ISagaTutorials> tutorials;
};

// What the level view is handed: one offer for the run, set up anew at each level's start (the
// level screen is pooled, so its bubble is set up per level rather than once at its creation).
// With the level screen's bubble attached it drives that bubble; without one (a level played
// without the screen's template) it runs the same flow without pictures.
class InLevelAdsOffer final : public gameview::IInLevelAdOffer {
public:
    static constexpr std::string_view placement = "InLevel";
    InLevelAdsOffer(std::shared_ptr<IInLevelAdsClaimer> claimer, std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics,
                    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> gatherer,
                    std::shared_ptr<InLevelAdsTutorialHandler> tutorial);
    ~InLevelAdsOffer() override;

    // A new level: chooses its booster and, when the bubble may be used, starts its entry.
    void StartSequenceIfPossible() override;
    // The bubble's press; ignored without a press area and while a claim runs.
    void ButtonClicked();

    // The level screen's bubble, as the screen's objects are created and destroyed; a later
    // bubble replaces an earlier one.
    void Attach(InLevelAdsViewComponent* component);
    void Detach(InLevelAdsViewComponent* component);
    // From now on every created bubble is attached; needs a running engine.
    void WatchLevelScreens();
    // The sprite name of a booster's picture; none leaves the bubble's picture as it is.
    void SetBoosterPictures(std::function<std::string(const std::string&)> pictures) { boosterPicture = std::move(pictures); }
    InLevelAdsViewComponent* AttachedView() const { return view.Get(); }

    bool PressAreaShown() const { return pressArea; }
    bool IsVisible() const { return visible; }
    bool ClaimRunning() const { return claiming; }
    const RewardedAdInitialization& Initialization() const { return data; }

    // Delay before the bubble flies in; 3 unless set.
    float waitDuration = 3.0f;

private:
    Fibers::Coroutine ShowSequence();
    Fibers::Coroutine RewardFlow();
    void BoosterIsVisible();
    void Teardown();

    std::shared_ptr<IInLevelAdsClaimer> claimer;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> gatherer;
    std::shared_ptr<InLevelAdsTutorialHandler> tutorial;
    RewardedAdInitialization data;
    bool pressArea = false;
    bool listening = false;
    bool visible = false;
    bool claiming = false;
    Fibers::Fiber showButtonFiber;
    Fibers::Fiber rewardFiber;
    engine::Ref<InLevelAdsViewComponent> view;
    engine::Subscriptions viewSubscriptions;
    std::function<std::string(const std::string&)> boosterPicture;
    std::unique_ptr<InLevelAdsViewComponentController> screens;
};

struct InLevelAdsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.InLevelAdsSystem";
    std::shared_ptr<gameview::IInLevelAdOffer> inLevelAdOffer;
};

class InLevelAdsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InLevelAdsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Ads.InLevelAdsSystemBuilder";
    InLevelAdsSystemBuilder(std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter,
                            std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters,
                            std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> repository,
                            std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters,
                            std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics,
                            std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> gatherer,
                            std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionGetter> sessions,
                            std::shared_ptr<VantrelModules::ViewTutorials::ITutorialConditionRegistry> conditions,
                            std::shared_ptr<VantrelModules::ViewTutorials::ISagaTutorials> tutorials)
        : presenter(std::move(presenter)),
          getters(std::move(getters)),
          repository(std::move(repository)),
          preGameBoosters(std::move(preGameBoosters)),
          analytics(std::move(analytics)),
          gatherer(std::move(gatherer)),
          sessions(std::move(sessions)),
          conditions(std::move(conditions)),
          tutorials(std::move(tutorials)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter> presenter;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> getters;
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository> repository;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IPreGameBoosters> preGameBoosters;
    std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::IAdsDataGatherer> gatherer;
    std::shared_ptr<VantrelModules::PuzzleCore::LevelPlaying::ILevelSessionGetter> sessions;
    std::shared_ptr<VantrelModules::ViewTutorials::ITutorialConditionRegistry> conditions;
    std::shared_ptr<VantrelModules::ViewTutorials::ISagaTutorials> tutorials;
};

void DescribeInLevelAdsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Ads
