/*
 * Shows one question as a statement and a row of SurveyButtons, and reports the player's pick.
 * Initialize hides the buttons already under the layout, makes more only when there are too few,
 * then captions and shows one per answer. A click returns as a message with the button as payload,
 * and OnOptionClick moves the active look and passes on the question with the caption. Nothing
 * here locks the row after a pick, so the player can change it and each click is reported.
 */
#include "game/liveops/survey/views/SurveyMultiOptionsView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/liveops/survey/SurveyLocalizationData.h"
#include "game/liveops/survey/views/SurveyButton.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Survey {

void SurveyMultiOptionsView::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField<SurveyMultiOptionsView>(className, "surveyButtonTemplate", &SurveyMultiOptionsView::surveyButtonTemplate);
}

SurveyMultiOptionsView::SurveyMultiOptionsView() {
    // Initialize gives the buttons this same method name and this object as receiver, which is how
    // their clicks arrive here. A payload that is not a SurveyButton is dropped.
    OnMessage<OmbrelUI::UIEvent>(kOptionClickMethod, [this](const OmbrelUI::UIEvent& event) {
        if (SurveyButton* clicked = SurveyButton::FromEvent(event)) OnOptionClick(*clicked);
    });
}

void SurveyMultiOptionsView::Awake() { FindParts(); }

void SurveyMultiOptionsView::FindParts() {
    widgets::template_parts::FillIn(statementLabel, widgets::template_parts::ChildComponent<OmbrelUI::UILabel>(*this, "Statement"));
    widgets::template_parts::FillIn(surveyButtonsLayout, widgets::template_parts::ChildComponent<OmbrelUI::UIFlowLayout>(*this, "Buttons"));
}

void SurveyMultiOptionsView::Initialize(const SurveyQuestionData& question_, std::shared_ptr<SurveyLocalizationData> localizations_,
                                        ChooseOption callback) {
    FindParts();
    question = question_;
    localizations = std::move(localizations_);
    onChooseOptionCallback = std::move(callback);
    // The earlier pick belonged to the previous question; its button may now stand for another
    // answer.
    currentActiveButton = nullptr;
    if (statementLabel) {
        if (auto font = OmbrelUI::UIFont::Default()) statementLabel->SetFont(font);
        statementLabel->SetText(question.Question);
    }
    if (!surveyButtonsLayout) return;

    // Every button made before is reused, hidden ones too, so a reused row never grows buttons it
    // hides again.
    surveyButtons.clear();
    // With five buttons from before and three answers, all five are hidden here and the first
    // three shown again below. With two buttons and four answers, the loop after this makes two
    // more.
    for (SurveyButton* button : surveyButtonsLayout->gameObject()->GetComponentsInChildren<SurveyButton>(true)) {
        button->SetActiveVisiualsState(false);
        button->gameObject()->SetActive(false);
        surveyButtons.emplace_back(button);
    }
    auto* layoutElement = surveyButtonsLayout->gameObject()->GetComponent<OmbrelUI::UIElement>();
    while (surveyButtons.size() < question.Answers.size()) {
        engine::GameObject* made = engine::Engine::Current().Instantiate(surveyButtonTemplate, surveyButtonsLayout->transform());
        SurveyButton* button = made ? made->GetComponent<SurveyButton>() : nullptr;
        if (!button) break;  // no template: the row shows what it could make
        made->SetLayerRecursively(gameObject()->layer());
        // A new button keeps its own width and takes the height of the layout's element.
        if (auto* element = made->GetComponent<OmbrelUI::UIElement>(); element && layoutElement)
            element->SetSize({element->Size().x, layoutElement->Size().y});
        button->SetActiveVisiualsState(false);
        surveyButtons.emplace_back(button);
    }
    // Bounded by both sizes because the loop above may stop early with fewer buttons than answers.
    // Each answer's caption is read through localizations, which therefore must not be null when
    // there are answers.
    for (std::size_t i = 0; i < question.Answers.size() && i < surveyButtons.size(); ++i) {
        SurveyButton& button = *surveyButtons[i];
        button.gameObject()->SetActive(true);
        button.gameObject()->SetName(kButtonNamePrefix + std::to_string(i));
        button.Initialize(localizations->GetAnswerButtonText(question.Answers[i].Answer), gameObject(), kOptionClickMethod);
    }
    surveyButtonsLayout->Layout();
}

void SurveyMultiOptionsView::OnOptionClick(SurveyButton& clicked) {
    // Off before on, so clicking the active button again leaves it active.
    if (currentActiveButton) currentActiveButton->SetActiveVisiualsState(false);
    currentActiveButton = &clicked;
    clicked.SetActiveVisiualsState(true);
    // The text is read back from the label, so the reported answer is what the player saw, not the
    // answer key from the question data.
    const std::string answer = clicked.LabelText();
    if (onChooseOptionCallback) onChooseOptionCallback(question, answer);
    onChooseOption.Invoke(question, answer);
}

}  // namespace VantrelModules::Survey
