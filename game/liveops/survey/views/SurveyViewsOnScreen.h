// The survey's three screens on the view manager: each is shown from its template in the view
// table, initialised and awaited; its closing result is the flow's. A view that cannot be shown,
// or that closes without a result (a close-all, say), reads as 0, so the flow stops.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/liveops/survey/SurveyPorts.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class IUIViewManager;
}

namespace VantrelModules::Survey {

class SurveyViewsOnScreen : public ISurveyViews {
public:
    // The view manager is looked up at each show (none: no screen); `sounds` may be none.
    explicit SurveyViewsOnScreen(std::shared_ptr<ISurveySounds> sounds,
                                 std::function<OmbrelUI::IUIViewManager*()> viewManager = nullptr);

    Fibers::Coroutine ShowIntro(std::string questionText, std::vector<SurveyButtonData> answerButtons, SurveyManager& surveyManager,
                                Fibers::EnumeratorResult<int> closingResult) override;
    Fibers::Coroutine ShowQuestionnaire(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                                        std::shared_ptr<SurveyLocalizationData> localizations,
                                        Fibers::EnumeratorResult<int> closingResult) override;
    Fibers::Coroutine ShowReward(std::shared_ptr<SurveyRewardData> reward, std::function<void()> claim) override;

private:
    std::shared_ptr<ISurveySounds> sounds;
    std::function<OmbrelUI::IUIViewManager*()> viewManager;
};

// The survey's views and their parts, for templates.
void RegisterSurveyViewComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::Survey
