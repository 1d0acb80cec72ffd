/*
 * Draws a SurveyIntro and feeds the player's clicks back into it. Initialize fills the intro
 * first, then copies its question, hosts and column count into the scene parts. A click comes back
 * as a message named by one of the method constants, the intro sends the answer and sets its
 * closing result, and CloseWhenAnswered closes the view with that result.
 */
#include "game/liveops/survey/views/SurveyIntroView.h"

#include <any>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/liveops/survey/SurveyManager.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::Survey {

using widgets::template_parts::Child;
using widgets::template_parts::ChildComponent;

namespace {

std::string LabelOf(const OmbrelUI::UIEvent& event) {
    // Matches the std::string payload that ShowHost stores; another payload type gives an empty
    // label.
    if (const auto* label = std::any_cast<std::string>(&event.payload)) return *label;
    return {};
}
}  // namespace

SurveyIntroView::SurveyIntroView() {
    OnMessage<OmbrelUI::UIEvent>(kPositiveMethod, [this](const OmbrelUI::UIEvent& event) { OnPositiveOptionClick(LabelOf(event)); });
    OnMessage<OmbrelUI::UIEvent>(kNegativeMethod, [this](const OmbrelUI::UIEvent& event) { OnNegativeOptionClick(LabelOf(event)); });
    OnMessage<OmbrelUI::UIEvent>(kCloseMethod, [this](const OmbrelUI::UIEvent&) { OnCloseClicked(); });
}

void SurveyIntroView::Awake() {
    UIView::Awake();
    FillInParts();
}

// Runs from both Awake and Initialize, so either may come first. Parts already set are kept, while
// the close button is bound again on each call.
void SurveyIntroView::FillInParts() {
    if (!questionLabel) questionLabel = ChildComponent<OmbrelUI::UILabel>(*this, "Question");
    if (!grid) grid = ChildComponent<OmbrelUI::UIGridLayout>(*this, "Buttons");
    if (!positiveButtonInstantiator) positiveButtonInstantiator = ChildComponent<OmbrelUI::InstantiatorBase>(*this, "Buttons/Positive");
    if (!negativeButtonInstantiator) negativeButtonInstantiator = ChildComponent<OmbrelUI::InstantiatorBase>(*this, "Buttons/Negative");
    widgets::template_parts::Bind(*this, "CloseButton", gameObject(), kCloseMethod);
}

void SurveyIntroView::Initialize(const std::string& questionText, const std::vector<SurveyButtonData>& answerButtons,
                                 SurveyManager& surveyManager) {
    FillInParts();
    intro.Initialize(questionText, answerButtons, surveyManager);
    initialized = true;
    if (questionLabel) questionLabel->SetText(intro.questionText);
    ShowHost(positiveButtonInstantiator, intro.positive, kPositiveMethod);
    ShowHost(negativeButtonInstantiator, intro.negative, kNegativeMethod);
    if (grid) {
        // Counts the answer buttons, so one of each kind gives two columns. Layout comes last,
        // once both hosts have been shown or hidden.
        grid->numColums = intro.gridColumns;
        grid->Layout();
    }
}

void SurveyIntroView::ShowHost(const engine::Ref<OmbrelUI::InstantiatorBase>& host, const SurveyIntro::ButtonHost& shown, const char* method) {
    if (!host) return;
    // A host without a button this time is hidden before the early return, which clears what an
    // earlier showing left there.
    host->gameObject()->SetActive(shown.shown);
    if (!shown.shown) return;
    host->gameObject()->SetName(shown.objectName);
    engine::GameObject* button = host->GetInstance();
    if (!button) return;
    if (auto* clickable = button->GetComponentInChildren<OmbrelUI::UIButton>(true)) {
        clickable->receiver = gameObject();
        clickable->methodName = method;
        // The caption doubles as the answer: the click carries this text back through LabelOf to
        // the manager.
        clickable->SetPayload(shown.caption);
    }
    if (auto* caption = button->GetComponentInChildren<OmbrelUI::UILabel>(true)) caption->SetText(shown.caption);
}

void SurveyIntroView::OnPositiveOptionClick(const std::string& label) {
    if (!initialized) return;
    intro.OnPositiveOptionClick(label);
    CloseWhenAnswered();
}

void SurveyIntroView::OnNegativeOptionClick(const std::string& label) {
    if (!initialized) return;
    intro.OnNegativeOptionClick(label);
    CloseWhenAnswered();
}

void SurveyIntroView::OnCloseClicked() {
    if (!initialized) return;
    intro.OnCloseClicked();
    CloseWhenAnswered();
}

void SurveyIntroView::CloseWhenAnswered() {
    // The result is set by the first answer and stays set, so a later tap gets here again;
    // IsClosing keeps it from closing the view twice. The value travels as an int inside the
    // std::any.
    if (intro.closingResult && !IsClosing()) Close(std::any(*intro.closingResult));
}

}  // namespace VantrelModules::Survey
