#include "game/ads/InLevelAds.h"

#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/util/random/EngineRandom.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

void InLevelAdsTutorialHandler::TryRunTutorial() {
    const std::string id(InLevelAdsTutorialCondition::TUTORIAL_CONDITION_ID);
    if (!tutorials || tutorials->HasCompletedTutorial(id)) return;
    condition->ShouldRunTutorial = true;
    tutorials->TryToRunTutorial(id);
    condition->ShouldRunTutorial = false;
}

InLevelAdsOffer::InLevelAdsOffer(std::shared_ptr<IInLevelAdsClaimer> claimer, std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics,
                                 std::shared_ptr<LevelPlaying::IAdsDataGatherer> gatherer, std::shared_ptr<InLevelAdsTutorialHandler> tutorial)
    : claimer(std::move(claimer)), analytics(std::move(analytics)), gatherer(std::move(gatherer)), tutorial(std::move(tutorial)) {}

InLevelAdsOffer::~InLevelAdsOffer() { Teardown(); }

void InLevelAdsOffer::StartSequenceIfPossible() {
    Teardown();
    visible = false;
    claimer->Setup();
    data = claimer->GetAdInitialization();
    pressArea = true;
    // Without a usable bubble the press area stays but nothing listens to it.
    listening = data.canShowAds;
    if (data.canShowAds) showButtonFiber.Start(ShowSequence());
}

Fibers::Coroutine InLevelAdsOffer::ShowSequence() {
    co_yield Fibers::FiberHelper::Wait(waitDuration);
    visible = true;
    BoosterIsVisible();
}

void InLevelAdsOffer::BoosterIsVisible() {
    if (data.reward && gatherer) gatherer->LevelData().RandomRewardedBoosterInLevelAds = data.reward->ItemId;
    if (analytics) {
        const game::ItemAmount shown = data.reward.value_or(game::ItemAmount{});
        analytics->LogVideoPlacementDisplayed(VantrelModules::Ads::RewardedVideoParameters(placement, shown.ItemId, shown.Amount));
    }
    if (tutorial) tutorial->TryRunTutorial();
}

void InLevelAdsOffer::ButtonClicked() {
    // A second press while the video runs would start another claim whose video could pay twice.
    if (!listening || !pressArea || claiming) return;
    claiming = true;
    rewardFiber.Start(RewardFlow());
}

Fibers::Coroutine InLevelAdsOffer::RewardFlow() {
    Fibers::EnumeratorResult<InLevelAdsClaimResult> result;
    co_yield claimer->Claim(result);
    pressArea = false;
    const InLevelAdsClaimResult claimed = result.value();
    if (!claimed.WasClaimed) {
        claiming = false;
        listening = false;
        showButtonFiber.Terminate();
        co_return;
    }
    if (gatherer) {
        LevelPlaying::AdsLevelData& figures = gatherer->LevelData();
        figures.InLevelAdUsed += 1;
        figures.MovesAddedByInLevelAds += claimed.ItemAmount.Amount;
        figures.RandomRewardedBoosterInLevelAds = claimed.ItemAmount.ItemId;
        figures.ClickedWithGiftIconActivatedInLevelAds = claimer->ShouldShowGiftIcon();
    }
    visible = false;
    claiming = false;
    boosterActivated_(claimed.ItemAmount.ItemId, claimed.ItemAmount.Amount);
}

void InLevelAdsOffer::Teardown() {
    listening = false;
    claiming = false;
    showButtonFiber.Terminate();
    rewardFiber.Terminate();
}

std::shared_ptr<VantrelModules::Foundation::ISystem> InLevelAdsSystemBuilder::Build() {
    auto rewardedConfig = getters->GetConfiguration<RewardedAdConfig>();
    auto giftIcon = std::make_shared<GiftIconConfigGetter>(rewardedConfig);
    auto rewards = std::make_shared<ItemRewardsConfigGetter>(rewardedConfig, repository);
    auto filter = std::make_shared<PreGameBoostersRewardFilter>(rewards, preGameBoosters);
    // The engine's stream, which the run seeds, rather than a generator seeded from the clock.
    auto selector = std::make_shared<WeightedRewardSelector>(filter, std::make_shared<VantrelModules::Random::EngineRandom>());
    auto claimer = std::make_shared<InLevelAdsClaimer>(presenter, giftIcon, selector, sessions);
    auto condition = std::make_shared<InLevelAdsTutorialCondition>(claimer);
    if (conditions) conditions->AddCondition(condition);
    auto handler = std::make_shared<InLevelAdsTutorialHandler>(condition, tutorials);
    auto system = std::make_shared<InLevelAdsSystem>();
    system->inLevelAdOffer = std::make_shared<InLevelAdsOffer>(claimer, analytics, gatherer, handler);
    return system;
}

void DescribeInLevelAdsTypes(core::reflection::Registry& registry) {
    registry.Class<InLevelAdsTutorialCondition>().Attribute(
        VantrelModules::ViewTutorials::TutorialConditionIdAttribute(std::string(InLevelAdsTutorialCondition::TUTORIAL_CONDITION_ID)));
    registry.Class<InLevelAdsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("inLevelAdOffer", &InLevelAdsSystem::inLevelAdOffer);
    VantrelModules::Foundation::RegisterSystemBuilder<InLevelAdsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::Ads::IRewardedVideoPresenter>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationRepository>,
                     std::shared_ptr<LevelPlaying::IPreGameBoosters>, std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics>,
                     std::shared_ptr<LevelPlaying::IAdsDataGatherer>, std::shared_ptr<LevelPlaying::ILevelSessionGetter>,
                     std::shared_ptr<VantrelModules::ViewTutorials::ITutorialConditionRegistry>,
                     std::shared_ptr<VantrelModules::ViewTutorials::ISagaTutorials>>();
}

}  // namespace Fablewick::Ads
