// One statement of a questionnaire page with a row of option buttons; the player picks one, and the
// row reports the statement with the picked option's shown (translated) caption.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "services/liveops/survey/SurveyMetaData.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIFlowLayout;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::Survey {

class SurveyButton;
class SurveyLocalizationData;

class SurveyMultiOptionsView : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "SurveyMultiOptionsView";
    static constexpr const char* kOptionClickMethod = "OnOptionClick";
    static constexpr const char* kButtonNamePrefix = "SurveyButton";
    // Template field "surveyButtonTemplate" (a template path). Parts left unset: "Statement"
    // (label) and "Buttons" (flow layout).
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    using ChooseOption = std::function<void(const SurveyQuestionData&, const std::string&)>;

    SurveyMultiOptionsView();

    engine::Ref<OmbrelUI::UILabel> statementLabel;
    engine::Ref<OmbrelUI::UIFlowLayout> surveyButtonsLayout;
    std::string surveyButtonTemplate = "Survey/SurveyButton";
    SurveyQuestionData question;
    std::vector<engine::Ref<SurveyButton>> surveyButtons;
    engine::Ref<SurveyButton> currentActiveButton;

    // Shows the statement (untranslated) and one button per answer, reusing the buttons shown under
    // the layout; every button looks inactive until picked. `localizations` must outlive the row's use.
    void Initialize(const SurveyQuestionData& question, std::shared_ptr<SurveyLocalizationData> localizations,
                    ChooseOption onChooseOptionCallback);
    // The clicked button looks active, the one before inactive; the callback gets its caption.
    void OnOptionClick(SurveyButton& clicked);

    // Raised with every choice, after the callback.
    engine::EventView<const SurveyQuestionData&, const std::string&> OnChooseOption() { return onChooseOption; }

protected:
    void Awake() override;

private:
    void FindParts();

    ChooseOption onChooseOptionCallback;
    engine::Event<const SurveyQuestionData&, const std::string&> onChooseOption;
    std::shared_ptr<SurveyLocalizationData> localizations;
};

}  // namespace VantrelModules::Survey
