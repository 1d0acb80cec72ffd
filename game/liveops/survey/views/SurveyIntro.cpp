/*
 * Sorts the answer buttons into a positive and a negative host, then turns the first click into
 * one sent answer and a closing result. Initialize has to run before a click, since it sets the
 * manager that Answer uses.
 */
#include "game/liveops/survey/views/SurveyIntro.h"

#include "game/liveops/survey/SurveyManager.h"

namespace VantrelModules::Survey {

void SurveyIntro::Initialize(std::string questionText_, const std::vector<SurveyButtonData>& answerButtons, SurveyManager& manager) {
    questionText = std::move(questionText_);
    surveyManager = &manager;
    // Cleared so that a kind without a button this time stays hidden after reuse.
    positive = {};
    negative = {};
    closingResult.reset();
    gridColumns = static_cast<int>(answerButtons.size());
    for (std::size_t i = 0; i < answerButtons.size(); ++i) {
        const SurveyButtonData& button = answerButtons[i];
        ButtonHost& host = button.Action == SurveyButtonData::ACTION_CONTINUE ? positive : negative;
        host.shown = true;
        // The index counts both kinds: a "No" in second place is named "1_No".
        host.objectName = std::to_string(i) + "_" + button.Label;
        host.caption = button.Label;
    }
}

void SurveyIntro::OnPositiveOptionClick(const std::string& label) { Answer(label, 1); }

void SurveyIntro::OnNegativeOptionClick(const std::string& label) { Answer(label, 0); }

void SurveyIntro::OnCloseClicked() { Answer(SurveyManager::kIntroCancelAnswer, 0); }

void SurveyIntro::Answer(const std::string& answer, int result) {
    // One answer per intro: a second tap while it closes sends nothing.
    if (closingResult) return;
    surveyManager->SendIntroAnswer(questionText, answer);
    closingResult = result;
}

}  // namespace VantrelModules::Survey
