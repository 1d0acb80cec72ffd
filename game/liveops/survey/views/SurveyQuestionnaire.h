// What the questionnaire view does, apart from drawing: the groups' statements split into pages
// (shuffled within each group), one answer per statement, Next enabled once every statement on
// the page is answered, each finished page sent to the survey manager, Finish on the last page.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/liveops/survey/SurveyLocalizationData.h"
#include "runtime/util/random/IRandom.h"
#include "services/liveops/survey/SurveyMetaData.h"

namespace VantrelModules::Survey {

class SurveyManager;

class SurveyQuestionnaire {
public:
    static constexpr int kDefaultMaxQuestionsPerPage = 4;

    // `random` shuffles the statements; none: the engine's shared source. It outlives this.
    explicit SurveyQuestionnaire(int maxQuestionsPerPage = kDefaultMaxQuestionsPerPage, Random::IRandom* random = nullptr);

    // The manager outlives this object.
    void Initialize(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                    std::shared_ptr<SurveyLocalizationData> localizations);
    // The paging coroutine, run on the view's fiber: one page after the other, each waiting one
    // frame at a time for Next; closes with 1 after the last page. This object outlives it.
    Fibers::Coroutine Paging();

    // The page's statements in shown order; their Id is their place in the shuffled group.
    const std::vector<SurveyQuestionData>& PageQuestions() const { return pageQuestions; }
    // The shown captions of row `row`'s options.
    std::vector<std::string> OptionCaptions(int row) const;
    // The player picks option `option` of row `row`: reported with its shown caption.
    void OnOptionClick(int row, int option);
    void OnChooseOption(const SurveyQuestionData& question, const std::string& answer);
    // Ignored while Next is disabled.
    void OnNextClicked();
    // Closes with 0; the open page's answers are not sent.
    void OnCloseClicked();

    int totalPagesCount = 0;
    int currentPage = 0;
    int questionsPerPage = 0;
    std::string titleText, descriptionText, nextButtonText;
    bool nextButtonEnabled = false;
    // One dot a page, left to right, when there are two pages or more; true: lit.
    std::vector<bool> pageIndicators;
    // The option picked in each row of the page, or none.
    std::vector<std::optional<int>> activeOption;
    // 1 when every page was answered, 0 when closed; none while open.
    std::optional<int> closingResult;
    // Called by the paging coroutine once a page's state is set, before it waits for Next.
    std::function<void()> onPageShown;

private:
    void ChangeNextButtonState(bool isActive) { nextButtonEnabled = isActive; }

    int maxQuestionsPerPage;
    Random::IRandom* random;
    std::vector<SurveyGroupData> groups;
    SurveyManager* surveyManager = nullptr;
    std::shared_ptr<SurveyLocalizationData> localizations;
    std::vector<SurveyQuestionData> pageQuestions;
    std::map<int, std::pair<std::string, std::string>> answeredQuestions;
    std::vector<int> answerOrder;  // ids in the order first answered
    bool isPageCompleted = false;
};

}  // namespace VantrelModules::Survey
