// The survey feature: its handler for the feature manager, the map popup that offers the first
// active survey, the intro → questionnaire → reward flow, and the answers sent to analytics.
// Each survey is shown once: whatever the player does, its instance ends with the flow.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/reflection/fwd.h"
#include "game/liveops/survey/SurveyLocalizationData.h"
#include "game/liveops/survey/SurveyPorts.h"
#include "game/screens/placements/MapPopupManager.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/liveops/survey/SurveyNormalFeatureTypeHandler.h"

namespace VantrelModules::Survey {

class SurveyManager : public std::enable_shared_from_this<SurveyManager> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyManager";
    static constexpr const char* kRewardAnalyticsTag = "Survey";
    static constexpr const char* kIntroCancelAnswer = "Cancel";

    class ISurveyProvider {
    public:
        virtual ~ISurveyProvider() = default;
        // Ends when the reward was shown and claimed; `claim` grants it (once, however often called).
        virtual Fibers::Coroutine ShowRewards(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) = 0;
    };

    // std::invalid_argument naming the first missing of "featureManager", "mapPopupManager",
    // "provider", "views", "inventory", "analytics". Registers the survey popup with the map popup
    // manager (a second manager over the same popup manager is refused there).
    static std::shared_ptr<SurveyManager> Create(std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                                                 std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                                 std::shared_ptr<ISurveyProvider> provider, std::shared_ptr<ISurveyViews> views,
                                                 std::shared_ptr<ISurveyInventory> inventory,
                                                 std::shared_ptr<Analytics::IAnalytics> analytics);

    // The created handlers, for the feature manager's bulk registration.
    std::vector<std::shared_ptr<FeatureManager::IFeatureTypeHandler>> GetSurveyHandlers() const;
    // The first created handler of class T; std::runtime_error "FeatureHandler not found!" for none.
    template <class T>
    std::shared_ptr<T> GetHandler() const {
        for (const auto& handler : featureHandlers)
            if (auto typed = std::dynamic_pointer_cast<T>(handler)) return typed;
        throw std::runtime_error("FeatureHandler not found!");
    }
    // The first running instance of the handler's type, or none.
    std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData> GetSurveyToShow(FeatureManager::IFeatureTypeHandler& featureTypeHandler);

    // The whole flow for one instance, run inside the map popup flow. The manager must outlive it.
    Fibers::Coroutine StartSurvey(std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData> instance);

    // Page 0: the intro's question and the player's answer.
    void SendIntroAnswer(const std::string& question, const std::string& answer);
    // Page `pageNumber` (from 1): (question, answer) pairs in the order given.
    void SendPageAnswers(int pageNumber, const std::vector<std::pair<std::string, std::string>>& answers);
    SurveyResultData CreateSurveyResultData(int pageNumber) const;

    // The survey being shown, or none.
    const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>& CurrentSurveyData() const { return currentSurveyData; }

    // Use Create; public for make_shared.
    SurveyManager(std::shared_ptr<FeatureManager::IFeatureManager> featureManager, std::shared_ptr<ISurveyProvider> provider,
                  std::shared_ptr<ISurveyViews> views, std::shared_ptr<ISurveyInventory> inventory,
                  std::shared_ptr<Analytics::IAnalytics> analytics);

private:
    static Fibers::Coroutine Flow(std::shared_ptr<SurveyManager> self, std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData> instance);
    // Adds the reward's items, then ends the instance, so that its saved end carries the items; a
    // second call for the same flow does nothing.
    void ClaimReward(const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>& instance,
                     const std::shared_ptr<SurveyRewardData>& reward);
    // Ends the instance unless it has ended already.
    void EndSurvey(const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>& instance);
    void LogResult(const SurveyResultData& result);

    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<ISurveyProvider> provider;
    std::shared_ptr<ISurveyViews> views;
    std::shared_ptr<ISurveyInventory> inventory;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<SurveyLocalizationData> localizations = std::make_shared<SurveyLocalizationData>();
    std::vector<std::shared_ptr<FeatureManager::IFeatureTypeHandler>> featureHandlers;
    std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData> currentSurveyData;
};

namespace SurveyManagerPopups {

// Offers the first active survey; its entry in "PopupConfig" is "SurveyNormalPopup".
class SurveyNormalPopup : public placements::IMapPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Survey.SurveyManagerPopups.SurveyNormalPopup";

    SurveyNormalPopup(std::weak_ptr<SurveyManager> surveyManager, std::shared_ptr<SurveyLocalizationData> localizations,
                      std::shared_ptr<FeatureManager::IFeatureManager> featureManager,
                      std::shared_ptr<SurveyNormalFeatureTypeHandler> featureTypeHandler);
    // The level index is not read.
    void TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) override;

private:
    std::weak_ptr<SurveyManager> surveyManager;
    std::shared_ptr<SurveyLocalizationData> localizations;
    std::shared_ptr<FeatureManager::IFeatureManager> featureManager;
    std::shared_ptr<SurveyNormalFeatureTypeHandler> _featureTypeHandler;
};

}  // namespace SurveyManagerPopups

// The game's provider: a reward without items is over at once; otherwise the reward view runs.
class SurveyManagerProvider : public SurveyManager::ISurveyProvider {
public:
    explicit SurveyManagerProvider(std::shared_ptr<ISurveyViews> views);
    Fibers::Coroutine ShowRewards(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) override;

private:
    std::shared_ptr<ISurveyViews> views;
};

// The event, the popup and the manager; RegisterLiveopsSurveyTypes goes first.
void RegisterGameLiveopsSurveyTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Survey
