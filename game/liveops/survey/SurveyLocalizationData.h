// The survey's shown texts: the three known answers and the two page-button captions are
// translated; any other answer is shown as the dashboard wrote it.
#pragma once

#include <string>

namespace VantrelModules::Survey {

class SurveyLocalizationData {
public:
    virtual ~SurveyLocalizationData() = default;
    std::string GetAnswerButtonText(const std::string& answer) const;
    std::string GetNextButtonText() const;
    std::string GetFinishButtonText() const;
};

}  // namespace VantrelModules::Survey
