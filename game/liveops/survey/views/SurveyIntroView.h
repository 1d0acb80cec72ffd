// The survey's first screen: the intro text and up to two buttons (go on, or not), laid out side
// by side. What it sends and how it closes is SurveyIntro's; this view shows it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "game/liveops/survey/views/SurveyIntro.h"
#include "ui/toolkit/views/UIView.h"

namespace OmbrelUI {
class InstantiatorBase;
class UIGridLayout;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::Survey {

class SurveyManager;

// Closes with 1 (go on) or 0 (declined or closed), after the answer was sent.
class SurveyIntroView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SurveyIntroView";
    static constexpr std::string_view FullTypeName = "VantrelModules.Survey.SurveyIntroView";
    static constexpr const char* kPositiveMethod = "OnPositiveOptionClick";
    static constexpr const char* kNegativeMethod = "OnNegativeOptionClick";
    static constexpr const char* kCloseMethod = "OnCloseClicked";

    SurveyIntroView();

    engine::Ref<OmbrelUI::UILabel> questionLabel;
    engine::Ref<OmbrelUI::UIGridLayout> grid;
    engine::Ref<OmbrelUI::InstantiatorBase> positiveButtonInstantiator;
    engine::Ref<OmbrelUI::InstantiatorBase> negativeButtonInstantiator;

    // Texts are shown as given. The manager must outlive the view's showing.
    void Initialize(const std::string& questionText, const std::vector<SurveyButtonData>& answerButtons, SurveyManager& surveyManager);
    void OnPositiveOptionClick(const std::string& label);
    void OnNegativeOptionClick(const std::string& label);
    void OnCloseClicked();

    const SurveyIntro& Intro() const { return intro; }

protected:
    void Awake() override;

private:
    // Parts left unset: "Question" (label), "Buttons" (grid) with "Buttons/Positive" and
    // "Buttons/Negative" (hosts); "CloseButton" sends OnCloseClicked.
    void FillInParts();
    void ShowHost(const engine::Ref<OmbrelUI::InstantiatorBase>& host, const SurveyIntro::ButtonHost& shown, const char* method);
    void CloseWhenAnswered();

    SurveyIntro intro;
    // A tap before Initialize has no survey to answer for.
    bool initialized = false;
};

}  // namespace VantrelModules::Survey
