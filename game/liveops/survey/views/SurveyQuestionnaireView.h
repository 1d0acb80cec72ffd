// The questionnaire screen: a page of statements at a time, each answered in its option row, the
// page dots, and the Next/Finish button. The paging and what is sent are SurveyQuestionnaire's;
// this view shows each page and carries the taps to it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "game/liveops/survey/views/SurveyQuestionnaire.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace OmbrelUI {
class InstantiatorBase;
class UIFlowLayout;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::Survey {

class SpriteStateHandler;
class SurveyButton;
class SurveyMultiOptionsView;

// Closes with 1 after the last page's Next, with 0 when closed (the open page is not sent).
// Statements are shuffled with the engine's shared random source.
class SurveyQuestionnaireView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SurveyQuestionnaireView";
    static constexpr std::string_view FullTypeName = "VantrelModules.Survey.SurveyQuestionnaireView";
    static constexpr const char* kNextMethod = "OnNextClicked";
    static constexpr const char* kCloseMethod = "OnCloseClicked";
    // Template fields "maxQuestionsPerPage", "surveyMultipleOptionTemplate" and
    // "pageIndicatorTemplate" (template paths), with the view's own.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    SurveyQuestionnaireView();
    ~SurveyQuestionnaireView() override;

    int maxQuestionsPerPage = SurveyQuestionnaire::kDefaultMaxQuestionsPerPage;
    engine::Ref<OmbrelUI::UILabel> titleLabel;
    engine::Ref<OmbrelUI::UILabel> descriptionLabel;
    engine::Ref<engine::Transform> surveyMultipleOptionContainer;
    std::string surveyMultipleOptionTemplate = "Survey/SurveyMultiOptionsView";
    engine::Ref<OmbrelUI::InstantiatorBase> nextButtonInstantiator;
    engine::Ref<OmbrelUI::UIFlowLayout> pageIndicatorLayout;
    std::string pageIndicatorTemplate = "Survey/SurveyPageIndicator";
    engine::Ref<SurveyButton> nextButton;
    std::vector<engine::Ref<SpriteStateHandler>> pageIndicators;
    std::vector<engine::Ref<SurveyMultiOptionsView>> optionRows;
    // Runs the paging; stepped by the view every frame.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};

    // The manager must outlive the view's showing. Starts the paging at once: the first page shows.
    void Initialize(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                    std::shared_ptr<SurveyLocalizationData> localizations);
    void OnChooseOption(const SurveyQuestionData& question, const std::string& answer);
    void OnNextClicked();
    void OnCloseClicked();
    void ChangeNextButtonState(bool isActive);

    // None before Initialize.
    const SurveyQuestionnaire* Questionnaire() const { return questionnaire.get(); }

    void ViewWillDisappear() override;

protected:
    void Awake() override;
    void Update() override;

private:
    // Parts left unset: "Title", "Description" (labels), "Options" (the rows' parent), "NextButton"
    // (host), "PageIndicators" (flow layout); "CloseButton" sends OnCloseClicked.
    void FillInParts();
    void MakePageIndicators();
    void ShowPage();
    void CloseWhenDone();

    std::unique_ptr<SurveyQuestionnaire> questionnaire;
    std::shared_ptr<SurveyLocalizationData> localizations;
};

}  // namespace VantrelModules::Survey
