/*
 * Runs the in-level ad bubble: it offers a reward, waits for a press, has the claimer run the
 * claim and hands the booster over. The offer works with a bubble on screen, whose events drive
 * it, or without one, when a timed fiber stands in for the bubble's appearance. Each start of a
 * sequence or change of bubble first tears down what was running, which stops both fibers. Figures
 * go to the current attempt's record and the display to the analytics. The builder at the end
 * wires reward selection, tutorial and offer together.
 */
#include "game/ads/InLevelAds.h"

#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/continues/ContinueServices.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/start/PreGameBoosters.h"
#include "game/ads/views/InLevelAdsViewComponent.h"
#include "game/ads/views/InLevelAdsViewComponentController.h"
#include "engine/scene/Engine.h"
#include "game/screens/tutorials/SagaTutorials.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/util/random/EngineRandom.h"
#include "services/ads/AdsAnalytics.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace Fablewick::Ads {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// Does nothing without the tutorials or once the tutorial is completed, so it can be called at
// every appearance of the bubble.
void InLevelAdsTutorialHandler::TryRunTutorial() {
    const std::string id(InLevelAdsTutorialCondition::TUTORIAL_CONDITION_ID);
    if (!tutorials || tutorials->HasCompletedTutorial(id)) return;
    // The flag is up only during this one call, so the condition is opened by the bubble's
    // appearance and closed again afterwards.
    condition->ShouldRunTutorial = true;
    tutorials->TryToRunTutorial(id);
    condition->ShouldRunTutorial = false;
}

InLevelAdsOffer::InLevelAdsOffer(std::shared_ptr<IInLevelAdsClaimer> claimer, std::shared_ptr<VantrelModules::Ads::IRewardedVideoAnalytics> analytics,
                                 std::shared_ptr<LevelPlaying::IAdsDataGatherer> gatherer, std::shared_ptr<InLevelAdsTutorialHandler> tutorial)
    : claimer(std::move(claimer)), analytics(std::move(analytics)), gatherer(std::move(gatherer)), tutorial(std::move(tutorial)) {}

// The screen controller holds a reference to this offer, so it goes first. The tear-down then
// stops the fibers, whose coroutines use this object's members.
InLevelAdsOffer::~InLevelAdsOffer() {
    screens.reset();
    Teardown();
}

void InLevelAdsOffer::WatchLevelScreens() {
    // Repeated calls keep the first controller.
    if (!screens) screens = std::make_unique<InLevelAdsViewComponentController>(*this);
}

void InLevelAdsOffer::Attach(InLevelAdsViewComponent* component) {
    if (!component) return;
    // Runs while view still points at the previous bubble, so that one is torn down before its
    // subscriptions are dropped and the new one takes its place.
    Teardown();
    viewSubscriptions.Clear();
    view = component;
    viewSubscriptions += component->OnButtonClicked().Subscribe([this] { ButtonClicked(); });
    // With a bubble on screen, this event takes the role of ShowSequence.
    viewSubscriptions += component->OnBoosterIsVisible().Subscribe([this] {
        visible = true;
        BoosterIsVisible();
    });
    viewSubscriptions += component->BoosterActivated().Subscribe(
        [this](const std::string& item, int amount) { boosterActivated_(item, amount); });
}

void InLevelAdsOffer::Detach(InLevelAdsViewComponent* component) {
    // Only the current bubble can detach. If B replaced A and A is detached late, B keeps its
    // subscriptions and its running claim.
    if (!component || view.Get() != component) return;
    Teardown();
    viewSubscriptions.Clear();
    view = nullptr;
}

// Begins a new offer from a clean state. The claimer is set up before its data is read, and the
// press state is reset before the bubble starts, so events it raises at once already meet the new
// offer.
void InLevelAdsOffer::StartSequenceIfPossible() {
    Teardown();
    visible = false;
    claimer->Setup();
    data = claimer->GetAdInitialization();
    pressArea = true;
    // Without a usable bubble the press area stays but nothing listens to it.
    listening = data.canShowAds;
    // Just one of the two paths reports the appearance: the bubble's own event, or the timed fiber
    // when there is no bubble. A bubble is initialized even when no ad can be shown, so that it
    // receives that state too.
    if (InLevelAdsViewComponent* shown = view.Get()) {
        shown->Initialize(data, boosterPicture);
        shown->StartSequenceIfPossible();
    } else if (data.canShowAds) {
        showButtonFiber.Start(ShowSequence());
    }
}

Fibers::Coroutine InLevelAdsOffer::ShowSequence() {
    // A tear-down during this wait ends the fiber, and the offer is then neither logged nor
    // recorded as shown.
    co_yield Fibers::FiberHelper::Wait(waitDuration);
    visible = true;
    BoosterIsVisible();
}

void InLevelAdsOffer::BoosterIsVisible() {
    // Records the item on offer; a successful claim later overwrites it with the item really
    // given.
    if (data.reward && gatherer) gatherer->LevelData().RandomRewardedBoosterInLevelAds = data.reward->ItemId;
    if (analytics) {
        // Without a reward the placement is still logged, with a default item and amount, while
        // the attempt's record stays as it was.
        const game::ItemAmount shown = data.reward.value_or(game::ItemAmount{});
        analytics->LogVideoPlacementDisplayed(VantrelModules::Ads::RewardedVideoParameters(placement, shown.ItemId, shown.Amount));
    }
    if (tutorial) tutorial->TryRunTutorial();
}

void InLevelAdsOffer::ButtonClicked() {
    // A second press while the video runs would start another claim whose video could pay twice.
    if (!listening || !pressArea || claiming) return;
    // Set before the fiber starts, so that RewardFlow's own reset cannot be overwritten here.
    claiming = true;
    rewardFiber.Start(RewardFlow());
}

// Waits for the claim, then closes the press area in either outcome, so a started sequence gives
// at most one completed claim. Success updates the figures, plays the animation and activates the
// booster, in that order.
Fibers::Coroutine InLevelAdsOffer::RewardFlow() {
    Fibers::EnumeratorResult<InLevelAdsClaimResult> result;
    co_yield claimer->Claim(result);
    pressArea = false;
    if (view) view->DisableButtonCollider();
    const InLevelAdsClaimResult claimed = result.value();
    // The steps are written out because the member Teardown would terminate rewardFiber, the fiber
    // this coroutine is running on.
    if (!claimed.WasClaimed) {
        // The bubble stays without its press area for the rest of the level.
        claiming = false;
        listening = false;
        showButtonFiber.Terminate();
        if (view) view->Teardown();
        co_return;
    }
    if (gatherer) {
        // Fetched after the claim's wait, so the figures go into the record that is current now.
        // Counts add up within an attempt: a second claim takes InLevelAdUsed from 1 to 2.
        LevelPlaying::AdsLevelData& figures = gatherer->LevelData();
        figures.InLevelAdUsed += 1;
        figures.MovesAddedByInLevelAds += claimed.ItemAmount.Amount;
        figures.RandomRewardedBoosterInLevelAds = claimed.ItemAmount.ItemId;
        figures.ClickedWithGiftIconActivatedInLevelAds = claimer->ShouldShowGiftIcon();
    }
    // A bubble gone meanwhile ends this fiber in its tear-down, so the reference holds here.
    const engine::Ref<InLevelAdsViewComponent> shown = view;
    if (shown) co_yield shown->AnimateReward();
    visible = false;
    claiming = false;
    // With a bubble the booster comes back through its BoosterActivated event, which Attach
    // forwards to the same signal; without one the signal is raised directly. Listeners therefore
    // hear it in both cases.
    if (shown) shown->ActivateBooster(claimed.ItemAmount);
    else boosterActivated_(claimed.ItemAmount.ItemId, claimed.ItemAmount.Amount);
}

// Can be repeated without harm: it clears the press flags, stops both fibers and resets the bubble
// if there is one. The bubble stays attached, so a new sequence can start on it.
void InLevelAdsOffer::Teardown() {
    listening = false;
    claiming = false;
    showButtonFiber.Terminate();
    rewardFiber.Terminate();
    if (view) view->Teardown();
}

// Chains the reward choice: the configured rewards are filtered by the pre-game boosters, and the
// selector picks one for the claimer. The claimer is shared by the tutorial condition and the
// offer, so both refer to the same reward.
std::shared_ptr<VantrelModules::Foundation::ISystem> InLevelAdsSystemBuilder::Build() {
    auto rewardedConfig = getters->GetConfiguration<RewardedAdConfig>();
    auto giftIcon = std::make_shared<GiftIconConfigGetter>(rewardedConfig);
    auto rewards = std::make_shared<ItemRewardsConfigGetter>(rewardedConfig, repository);
    auto filter = std::make_shared<PreGameBoostersRewardFilter>(rewards, preGameBoosters);
    // The engine's stream, which the run seeds, rather than a generator seeded from the clock.
    auto selector = std::make_shared<WeightedRewardSelector>(filter, std::make_shared<VantrelModules::Random::EngineRandom>());
    auto claimer = std::make_shared<InLevelAdsClaimer>(presenter, giftIcon, selector, sessions);
    // The registry and the handler must hold this same instance; otherwise the flag raised by the
    // handler would not reach the registered condition.
    auto condition = std::make_shared<InLevelAdsTutorialCondition>(claimer);
    if (conditions) conditions->AddCondition(condition);
    auto handler = std::make_shared<InLevelAdsTutorialHandler>(condition, tutorials);
    auto system = std::make_shared<InLevelAdsSystem>();
    auto offer = std::make_shared<InLevelAdsOffer>(claimer, analytics, gatherer, handler);
    // The level screen's bubbles are found as the engine creates them.
    if (engine::Engine::TryCurrent()) offer->WatchLevelScreens();
    system->inLevelAdOffer = offer;
    return system;
}

// The attribute carries the same id constant that the handler passes to the tutorials, which ties
// the condition to that tutorial.
void DescribeInLevelAdsTypes(core::reflection::Registry& registry) {
    registry.Class<InLevelAdsTutorialCondition>().Attribute(
        VantrelModules::ViewTutorials::TutorialConditionIdAttribute(std::string(InLevelAdsTutorialCondition::TUTORIAL_CONDITION_ID)));
    registry.Class<InLevelAdsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("inLevelAdOffer", &InLevelAdsSystem::inLevelAdOffer);
    // The types stand in the order of the builder's constructor parameters and have to change
    // together with them.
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
