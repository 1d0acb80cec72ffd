/*
 * Puts a SurveyQuestionnaire on screen and drives its paging coroutine on a fiber, one step per
 * Update. When a page is ready the questionnaire calls ShowPage, which fills reusable option rows
 * from its state. Row picks and Next clicks go to the questionnaire, and the Next button is then
 * set from its nextButtonEnabled. Once it has a closing result, CloseWhenDone closes the view with
 * it. The fiber works on the questionnaire object, so it has to be stopped before that object is
 * replaced or destroyed.
 */
#include "game/liveops/survey/views/SurveyQuestionnaireView.h"

#include <algorithm>
#include <any>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/liveops/survey/SurveyLocalizationData.h"
#include "game/liveops/survey/views/SurveyButton.h"
#include "game/liveops/survey/views/SurveyMultiOptionsView.h"
#include "game/liveops/survey/views/SurveyStateHandlers.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Survey {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;

void SurveyQuestionnaireView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Read when Initialize makes the questionnaire, whose constructor throws for a value below 1.
    registry.RegisterField<SurveyQuestionnaireView>(className, "maxQuestionsPerPage", &SurveyQuestionnaireView::maxQuestionsPerPage);
    registry.RegisterField<SurveyQuestionnaireView>(className, "surveyMultipleOptionTemplate",
                                                    &SurveyQuestionnaireView::surveyMultipleOptionTemplate);
    registry.RegisterField<SurveyQuestionnaireView>(className, "pageIndicatorTemplate", &SurveyQuestionnaireView::pageIndicatorTemplate);
}

SurveyQuestionnaireView::SurveyQuestionnaireView() {
    OnMessage<OmbrelUI::UIEvent>(kNextMethod, [this](const OmbrelUI::UIEvent&) { OnNextClicked(); });
    OnMessage<OmbrelUI::UIEvent>(kCloseMethod, [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

// The paging coroutine reads the questionnaire: it stops before the questionnaire goes.
SurveyQuestionnaireView::~SurveyQuestionnaireView() { fiber.Terminate(); }

void SurveyQuestionnaireView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Called from Awake and again from Initialize, so the view can be filled whichever runs first.
// Parts set beforehand are kept.
void SurveyQuestionnaireView::FillInParts() {
    if (!titleLabel) titleLabel = ChildComponent<OmbrelUI::UILabel>(*this, "Title");
    if (!descriptionLabel) descriptionLabel = ChildComponent<OmbrelUI::UILabel>(*this, "Description");
    if (!surveyMultipleOptionContainer)
        if (engine::GameObject* options = Child(*this, "Options")) surveyMultipleOptionContainer = options->transform();
    if (!nextButtonInstantiator) nextButtonInstantiator = ChildComponent<OmbrelUI::InstantiatorBase>(*this, "NextButton");
    if (!pageIndicatorLayout) pageIndicatorLayout = ChildComponent<OmbrelUI::UIFlowLayout>(*this, "PageIndicators");
    widgets::template_parts::Bind(*this, "CloseButton", gameObject(), kCloseMethod);
}

void SurveyQuestionnaireView::Initialize(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                                         std::shared_ptr<SurveyLocalizationData> localizations_) {
    FillInParts();
    // A pooled view may still page its last showing.
    fiber.Terminate();
    // The questionnaire and the option rows use the localizations without a null check, so a null
    // argument is replaced by a default object.
    localizations = localizations_ ? std::move(localizations_) : std::make_shared<SurveyLocalizationData>();
    if (!nextButton && nextButtonInstantiator) nextButton = nextButtonInstantiator->GetInstance<SurveyButton>();
    if (nextButton) nextButton->Initialize(localizations->GetNextButtonText(), gameObject(), kNextMethod);
    ChangeNextButtonState(false);
    for (const auto& label : {titleLabel, descriptionLabel})
        if (label)
            if (auto font = OmbrelUI::UIFont::Default()) label->SetFont(font);

    // A fresh questionnaire per showing starts without a closing result or old answers. The
    // assignment destroys the previous one, which is why the fiber was terminated first.
    questionnaire = std::make_unique<SurveyQuestionnaire>(maxQuestionsPerPage);
    questionnaire->Initialize(std::move(surveyGroups), surveyManager, localizations);
    // Set before the fiber starts, because the first page is announced during the first step. The
    // dots made on the next line are needed by then too, as ShowPage lights them.
    questionnaire->onPageShown = [this] { ShowPage(); };
    MakePageIndicators();
    fiber.Start(questionnaire->Paging());
    // Brings up the first page within Initialize instead of leaving it to the next Update.
    fiber.Step();
}

void SurveyQuestionnaireView::MakePageIndicators() {
    // Dots of an earlier showing are removed first, so the layout below places just this survey's
    // dots.
    for (const auto& dot : pageIndicators)
        if (dot) engine::Object::DestroyImmediate(dot->gameObject());
    pageIndicators.clear();
    // The questionnaire keeps no indicators for a survey of one page or none, so no dots are made.
    if (!pageIndicatorLayout || questionnaire->pageIndicators.empty()) return;
    for (std::size_t i = 0; i < questionnaire->pageIndicators.size(); ++i) {
        engine::GameObject* made = engine::Engine::Current().Instantiate(pageIndicatorTemplate, pageIndicatorLayout->transform());
        SpriteStateHandler* dot = made ? made->GetComponent<SpriteStateHandler>() : nullptr;
        if (!dot) break;  // no template: no dots
        made->SetName("Page" + std::to_string(i));
        made->SetLayerRecursively(gameObject()->layer());
        dot->SetState(false);
        pageIndicators.emplace_back(dot);
    }
    // Has to run before the sort, which compares the positions the layout gives the dots. ShowPage
    // matches dots to pages by index.
    pageIndicatorLayout->Layout();
    std::stable_sort(pageIndicators.begin(), pageIndicators.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->transform()->position().x - b->transform()->position().x) < 0;
    });
}

void SurveyQuestionnaireView::ShowPage() {
    // Rows are kept between pages and hidden here, then shown again as needed: after a page of 4
    // statements, a page of 1 shows row 0 and leaves the other three hidden.
    for (const auto& row : optionRows)
        if (row) row->gameObject()->SetActive(false);
    if (nextButton) nextButton->SetLabelText(questionnaire->nextButtonText);
    // Both sizes are checked because making the dots may have stopped early, leaving fewer than
    // there are pages.
    for (std::size_t i = 0; i < pageIndicators.size() && i < questionnaire->pageIndicators.size(); ++i)
        if (pageIndicators[i]) pageIndicators[i]->SetState(questionnaire->pageIndicators[i]);
    ChangeNextButtonState(false);
    if (titleLabel) titleLabel->SetText(questionnaire->titleText);
    if (descriptionLabel) descriptionLabel->SetText(questionnaire->descriptionText);

    const auto& questions = questionnaire->PageQuestions();
    for (std::size_t k = 0; k < questions.size(); ++k) {
        // Grows the list by one row when the page needs more than exist. With 4 statements on the
        // first page, four rows are made, and later pages of up to 4 make none.
        if (k == optionRows.size()) {
            engine::GameObject* made = surveyMultipleOptionContainer
                                           ? engine::Engine::Current().Instantiate(surveyMultipleOptionTemplate, surveyMultipleOptionContainer.Get())
                                           : nullptr;
            SurveyMultiOptionsView* row = made ? made->GetComponent<SurveyMultiOptionsView>() : nullptr;
            if (!row) break;  // no template: the page cannot be answered, and the player closes it
            made->SetLayerRecursively(gameObject()->layer());
            optionRows.emplace_back(row);
        }
        SurveyMultiOptionsView& row = *optionRows[k];
        row.gameObject()->SetActive(true);
        row.gameObject()->SetName("Option" + std::to_string(k));
        // The row keeps a copy of the question, Id included, and hands it back with the pick; that
        // Id is what the questionnaire counts answers by.
        row.Initialize(questions[k], localizations,
                       [this](const SurveyQuestionData& question, const std::string& answer) { OnChooseOption(question, answer); });
    }
    // Done last, when the page's rows are shown and the unused ones hidden.
    if (surveyMultipleOptionContainer)
        if (auto* layout = surveyMultipleOptionContainer->gameObject()->GetComponent<OmbrelUI::UILayout>()) layout->Layout();
}

// Clickability and look change together, so a Next button that takes no clicks also looks
// inactive.
void SurveyQuestionnaireView::ChangeNextButtonState(bool isActive) {
    if (!nextButton) return;
    nextButton->SetActiveButtonState(isActive);
    nextButton->SetActiveVisiualsState(isActive);
}

void SurveyQuestionnaireView::OnChooseOption(const SurveyQuestionData& question, const std::string& answer) {
    if (!questionnaire || IsClosing()) return;
    questionnaire->OnChooseOption(question, answer);
    // The questionnaire decides: on a page of 4, the first three statements answered leave Next
    // disabled and the fourth enables it. Changing an earlier pick does not add to the count.
    ChangeNextButtonState(questionnaire->nextButtonEnabled);
}

void SurveyQuestionnaireView::OnNextClicked() {
    if (!questionnaire || IsClosing()) return;
    // The new page does not appear within this call. The questionnaire sends the answers and marks
    // the page complete, and a later fiber step in Update moves on and calls ShowPage.
    questionnaire->OnNextClicked();
    ChangeNextButtonState(questionnaire->nextButtonEnabled);
}

void SurveyQuestionnaireView::OnCloseClicked() {
    if (!questionnaire || IsClosing()) return;
    // Paging stops before the result is set, so no further page can come up while the view closes.
    fiber.Terminate();
    questionnaire->OnCloseClicked();
    CloseWhenDone();
}

void SurveyQuestionnaireView::Update() {
    // Stepped before the check below, so the step that finishes the last page also closes the view
    // in the same Update.
    if (!fiber.IsTerminated()) fiber.Step();
    CloseWhenDone();
}

void SurveyQuestionnaireView::CloseWhenDone() {
    // Runs on each Update and after the close button, so IsClosing keeps a result that stays set
    // from closing the view again. The result is passed as an int in the std::any: 1 for finished,
    // 0 for closed early.
    if (questionnaire && questionnaire->closingResult && !IsClosing()) Close(std::any(*questionnaire->closingResult));
}

// A view on its way out stops paging; Update then skips the step, as the fiber is terminated.
void SurveyQuestionnaireView::ViewWillDisappear() { fiber.Terminate(); }

}  // namespace VantrelModules::Survey
