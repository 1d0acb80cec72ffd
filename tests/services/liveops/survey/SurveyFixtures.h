// A feature manager over the stand-ins with the survey classes registered, and survey metadata
// as the dashboard writes it.
#pragma once

#include <memory>
#include <string>

#include "runtime/json/MiniJSON.h"
#include "services/liveops/survey/SurveyNormalFeatureTypeHandler.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

namespace survey_test {

using namespace VantrelModules::Survey;
using features_test::ManagerTest;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;

// Two groups (`firstGroupQuestions` and 2 statements), intro with one button of each kind, and a
// reward of `rewardItems` (none: no reward at all).
inline std::string SurveyMetaJson(int firstGroupQuestions = 2, int rewardItems = 1, std::string name = "Mood") {
    auto question = [](int i) {
        return R"({"Question":"Q)" + std::to_string(i) +
               R"(","Answers":[{"Answer":"Disagree"},{"Answer":"Neither agree nor disagree"},{"Answer":"Agree"}]})";
    };
    std::string first;
    for (int i = 0; i < firstGroupQuestions; ++i) first += (i ? "," : "") + question(i + 1);
    std::string json = R"({"Name":")" + name + R"(","Intro":{"Text":"Help us?","Buttons":[{"Label":"Sure","Action":"continue"},)"
                       R"({"Label":"Later","Action":"cancel"}]},"Groups":[{"Header":"H1","Subheader":"S1","Questions":[)" +
                       first + R"(]},{"Header":"H2","Subheader":"S2","Questions":[)" + question(101) + "," + question(102) + "]}]";
    if (rewardItems >= 0) {
        json += R"(,"Reward":{"Text":"Thanks","Items":[)";
        for (int i = 0; i < rewardItems; ++i) json += std::string(i ? "," : "") + R"({"Type":"Coin","Amount":)" + std::to_string(50 + i) + "}";
        json += "]}";
    }
    return json + "}";
}

class SurveyManagerTest : public ManagerTest {
public:
    SurveyManagerTest() { RegisterLiveopsSurveyTypes(types.registry.Get()); }

    std::shared_ptr<FM::FeatureData> Survey(std::string id, const std::string& metaJson = SurveyMetaJson()) {
        auto feature = Feature(std::move(id), SurveyNormalFeatureTypeHandler::Type);
        feature->MetaData = JSON::MiniJSON::jsonDecode(metaJson).asHashtable();
        feature->MetaVersion = 3;
        return feature;
    }
};

}  // namespace survey_test
