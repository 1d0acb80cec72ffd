/*
 * Looks up the survey's shown texts by key, with the English caption or the answer itself as the
 * key.
 */
#include "game/liveops/survey/SurveyLocalizationData.h"

#include "services/liveops/survey/SurveyMetaData.h"
#include "services/localisation/L.h"

namespace VantrelModules::Survey {

// The match is exact and case-sensitive; an answer that differs in one character comes back
// unchanged.
std::string SurveyLocalizationData::GetAnswerButtonText(const std::string& answer) const {
    if (answer == SurveyAnswerData::DISAGREE || answer == SurveyAnswerData::NEITHER || answer == SurveyAnswerData::AGREE)
        return Localization::L::Get(answer);
    return answer;
}

std::string SurveyLocalizationData::GetNextButtonText() const { return Localization::L::Get("Next"); }

std::string SurveyLocalizationData::GetFinishButtonText() const { return Localization::L::Get("Finish"); }

}  // namespace VantrelModules::Survey
