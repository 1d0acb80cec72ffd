// What the intro view does, apart from drawing: its text, one button host per kind of answer,
// and the answer sent (page 0) before it closes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/liveops/survey/SurveyMetaData.h"

namespace VantrelModules::Survey {

class SurveyManager;

class SurveyIntro {
public:
    // One button host: shown or not, its object's name, the caption and the label it reports.
    struct ButtonHost {
        bool shown = false;
        std::string objectName;
        std::string caption;
    };

    // Texts are shown as given. A later button of one kind takes that kind's host over.
    void Initialize(std::string questionText, const std::vector<SurveyButtonData>& answerButtons, SurveyManager& surveyManager);

    // Send the clicked button's label as the answer, then close with 1 (positive) or 0.
    void OnPositiveOptionClick(const std::string& label);
    void OnNegativeOptionClick(const std::string& label);
    // Sends "Cancel" and closes with 0.
    void OnCloseClicked();

    std::string questionText;
    int gridColumns = 0;
    ButtonHost positive, negative;
    std::optional<int> closingResult;

private:
    void Answer(const std::string& answer, int result);

    SurveyManager* surveyManager = nullptr;
};

}  // namespace VantrelModules::Survey
