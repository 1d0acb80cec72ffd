/*
 * Runs a survey from offer to end. Create registers a popup that takes the first active instance
 * and queues Flow, which yields to the intro, questionnaire and reward views in turn. Answers sent
 * back through the manager are stamped with the current survey and logged. Both the claim and the
 * end of the flow can end the instance, and the feature manager's activated state keeps that from
 * happening twice.
 */
#include "game/liveops/survey/SurveyManager.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/liveops/survey/SurveyAnalytics.h"

namespace VantrelModules::Survey {

using FeatureManager::ActivatedFeatureInstanceData;
using InstancePtr = std::shared_ptr<ActivatedFeatureInstanceData>;

// The checks come first because the constructor dereferences the feature manager. The popup is
// registered here, not in the constructor, since it needs a manager already owned by a shared_ptr.
// It holds the manager weakly, so something else must keep the returned pointer or the popup
// offers nothing.
std::shared_ptr<SurveyManager> SurveyManager::Create(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                                     std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                                     std::shared_ptr<ISurveyProvider> provider, std::shared_ptr<ISurveyViews> views,
                                                     std::shared_ptr<ISurveyInventory> inventory,
                                                     std::shared_ptr<Analytics::IAnalytics> analytics) {
    if (!featureManager) throw std::invalid_argument("Value cannot be null. (Parameter 'featureManager')");
    if (!mapPopupManager) throw std::invalid_argument("Value cannot be null. (Parameter 'mapPopupManager')");
    if (!provider) throw std::invalid_argument("Value cannot be null. (Parameter 'provider')");
    if (!views) throw std::invalid_argument("Value cannot be null. (Parameter 'views')");
    if (!inventory) throw std::invalid_argument("Value cannot be null. (Parameter 'inventory')");
    if (!analytics) throw std::invalid_argument("Value cannot be null. (Parameter 'analytics')");
    // The feature manager is copied, not moved, because the popup below needs it too.
    auto manager = std::make_shared<SurveyManager>(featureManager, std::move(provider), std::move(views), std::move(inventory),
                                                   std::move(analytics));
    auto handler = manager->GetHandler<SurveyNormalFeatureTypeHandler>();
    mapPopupManager->RegisterPopupObject(
        std::make_shared<SurveyManagerPopups::SurveyNormalPopup>(manager, manager->localizations, featureManager, handler));
    return manager;
}

SurveyManager::SurveyManager(std::shared_ptr<FeatureManager::IFeatureManager> featureManager_, std::shared_ptr<ISurveyProvider> provider_,
                             std::shared_ptr<ISurveyViews> views_, std::shared_ptr<ISurveyInventory> inventory_,
                             std::shared_ptr<Analytics::IAnalytics> analytics_)
    : featureManager(std::move(featureManager_)),
      provider(std::move(provider_)),
      views(std::move(views_)),
      inventory(std::move(inventory_)),
      analytics(std::move(analytics_)) {
    // This handler must stay first: ClaimReward and EndSurvey look instances up through front().
    featureHandlers.push_back(std::make_shared<SurveyNormalFeatureTypeHandler>(*featureManager));
}

std::vector<std::shared_ptr<FeatureManager::IFeatureTypeHandler>> SurveyManager::GetSurveyHandlers() const { return featureHandlers; }

InstancePtr SurveyManager::GetSurveyToShow(FeatureManager::IFeatureTypeHandler& featureTypeHandler) {
    const auto active = featureManager->GetActivatedFeatures(featureTypeHandler);
    return active.empty() ? nullptr : active.front();
}

// Gives the flow its own share of the manager; throws std::bad_weak_ptr if no shared_ptr owns the
// manager.
Fibers::Coroutine SurveyManager::StartSurvey(InstancePtr instance) { return Flow(shared_from_this(), std::move(instance)); }

// Static with `self` as a parameter, so the coroutine frame owns the manager across every yield
// while the views get only a plain reference.
Fibers::Coroutine SurveyManager::Flow(std::shared_ptr<SurveyManager> self, InstancePtr instance) {
    // Set before any view runs, as the answers sent from the views take their survey id and name
    // from it.
    self->currentSurveyData = instance;
    auto metaData = self->featureManager->GetFeatureInstanceMetaData<SurveyMetaData>(instance->FeatureData());
    if (!metaData) throw std::runtime_error("The survey " + instance->Id() + " has no survey metadata");
    // Nothing to ask: offered again at the next popup run.
    if (metaData->Groups.empty() || metaData->Groups.front().Questions.empty()) co_return;

    // Starts at 0, so an intro that writes no result counts as a stop: 0 skips the questionnaire
    // and the reward and ends the instance below, 1 goes on to the questionnaire.
    Fibers::EnumeratorResult<int> introResult(0);
    {
        Fibers::Coroutine intro = self->views->ShowIntro(metaData->Intro.Text, metaData->Intro.Buttons, *self, introResult);
        co_yield std::move(intro);
    }
    if (introResult.value() >= 1) {
        Fibers::EnumeratorResult<int> questionnaireResult(0);
        {
            Fibers::Coroutine questionnaire = self->views->ShowQuestionnaire(metaData->Groups, *self, self->localizations, questionnaireResult);
            co_yield std::move(questionnaire);
        }
        if (questionnaireResult.value() >= 1) {
            // Held weakly, so a view that keeps the callback does not keep the manager alive, and
            // a call after the manager is gone does nothing.
            std::weak_ptr<SurveyManager> weak = self;
            auto reward = metaData->Reward;
            Fibers::Coroutine rewards = self->provider->ShowRewards(reward, [weak, instance, reward] {
                if (auto manager = weak.lock()) manager->ClaimReward(instance, reward);
            });
            co_yield std::move(rewards);
        }
    }
    self->currentSurveyData = nullptr;
    // Does nothing after a claim, which has already ended the instance; after a stop or an
    // unclaimed reward, this is what ends the survey.
    self->EndSurvey(instance);
}

// The activated instance itself is the once-only mark: the first call finds it, adds the items and
// deactivates it, and a second call finds none and returns before adding.
void SurveyManager::ClaimReward(const InstancePtr& instance, const std::shared_ptr<SurveyRewardData>& reward) {
    // Ended already: this flow's reward was granted (or the survey is gone).
    if (!reward || !featureManager->GetActivatedFeature(*featureHandlers.front(), instance->Id())) return;
    for (const game::ItemAmount& item : reward->Items) inventory->Add(item.ItemId, item.Amount, kRewardAnalyticsTag);
    EndSurvey(instance);
}

void SurveyManager::EndSurvey(const InstancePtr& instance) {
    if (!featureManager->GetActivatedFeature(*featureHandlers.front(), instance->Id())) return;
    featureManager->DeactivateFeature(*featureHandlers.front(), instance);
}

void SurveyManager::SendIntroAnswer(const std::string& question, const std::string& answer) {
    SurveyResultData result = CreateSurveyResultData(0);
    result.AnswerResults.push_back({question, answer});
    LogResult(result);
}

void SurveyManager::SendPageAnswers(int pageNumber, const std::vector<std::pair<std::string, std::string>>& answers) {
    SurveyResultData result = CreateSurveyResultData(pageNumber);
    for (const auto& [question, answer] : answers) result.AnswerResults.push_back({question, answer});
    LogResult(result);
}

// With no current survey only the page number is filled; with a survey but no metadata only the
// name is left out.
SurveyResultData SurveyManager::CreateSurveyResultData(int pageNumber) const {
    SurveyResultData result;
    result.PageNumber = pageNumber;
    if (!currentSurveyData) return result;
    result.SurveyId = currentSurveyData->Id();
    if (auto meta = featureManager->GetFeatureInstanceMetaData<SurveyMetaData>(currentSurveyData->FeatureData())) result.SurveyName = meta->Name;
    return result;
}

void SurveyManager::LogResult(const SurveyResultData& result) {
    SurveyAnalytics::LogSurveyResultsEvent(*analytics, result.SurveyId, result.SurveyName, result.PageNumber, result.GetAnswersAsJSON());
}

namespace SurveyManagerPopups {

SurveyNormalPopup::SurveyNormalPopup(std::weak_ptr<SurveyManager> surveyManager_, std::shared_ptr<SurveyLocalizationData> localizations_,
                                     std::shared_ptr<FeatureManager::IFeatureManager> featureManager_,
                                     std::shared_ptr<SurveyNormalFeatureTypeHandler> featureTypeHandler)
    : surveyManager(std::move(surveyManager_)),
      localizations(std::move(localizations_)),
      featureManager(std::move(featureManager_)),
      _featureTypeHandler(std::move(featureTypeHandler)) {}

// The lock is needed only for this call, as the queued coroutine carries its own share of the
// manager.
void SurveyNormalPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    auto manager = surveyManager.lock();
    if (!manager) return;
    if (InstancePtr instance = manager->GetSurveyToShow(*_featureTypeHandler)) popupFlow.AddPopup(manager->StartSurvey(instance));
}

}  // namespace SurveyManagerPopups

SurveyManagerProvider::SurveyManagerProvider(std::shared_ptr<ISurveyViews> views_) : views(std::move(views_)) {
    if (!views) throw std::invalid_argument("Value cannot be null. (Parameter 'views')");
}

namespace {
// A free function taking its arguments by value, so the running coroutine does not depend on the
// provider object. Without items it finishes without calling `claim`, and Flow then ends the
// instance.
Fibers::Coroutine ShowRewardView(std::shared_ptr<ISurveyViews> views, std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) {
    if (!reward || reward->Items.empty()) co_return;
    Fibers::Coroutine view = views->ShowReward(std::move(reward), std::move(claim));
    co_yield std::move(view);
}
}  // namespace

Fibers::Coroutine SurveyManagerProvider::ShowRewards(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) {
    return ShowRewardView(views, std::move(reward), std::move(claim));
}

// The event brings its own description with base and attributes; the popup and the manager are
// registered by class alone.
void RegisterGameLiveopsSurveyTypes(core::reflection::Registry& registry) {
    SurveyAnalytics::SurveyResults::Describe(registry);
    registry.Class<SurveyManagerPopups::SurveyNormalPopup>();
    registry.Class<SurveyManager>();
}

}  // namespace VantrelModules::Survey
