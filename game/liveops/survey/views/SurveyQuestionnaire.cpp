/*
 * Runs a survey's paging and answer bookkeeping without touching the scene. Initialize stores the
 * groups and counts the pages; Paging then prepares one page at a time, calls onPageShown and
 * yields until isPageCompleted is set. OnChooseOption collects answers by question Id and enables
 * Next when the page is full, and OnNextClicked sends them and sets the flag that lets the
 * coroutine go on. Initialize must come before Paging, which relies on its page count and
 * localizations.
 */
#include "game/liveops/survey/views/SurveyQuestionnaire.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/liveops/survey/SurveyManager.h"
#include "runtime/util/collections/CollectionExtensions.h"

namespace VantrelModules::Survey {

namespace {
int PagesOf(const SurveyGroupData& group, int perPage) {
    // Rounds up: 9 questions at 4 a page give 2.25 and so 3 pages, and an empty group gives 0. The
    // casts come before the division, as whole-number division would already have dropped the
    // rest.
    return static_cast<int>(std::ceil(static_cast<float>(group.Questions.size()) / static_cast<float>(perPage)));
}
}  // namespace

SurveyQuestionnaire::SurveyQuestionnaire(int maxQuestionsPerPage_, Random::IRandom* random_)
    : maxQuestionsPerPage(maxQuestionsPerPage_), random(random_) {
    if (maxQuestionsPerPage < 1) throw std::invalid_argument("maxQuestionsPerPage must be at least 1");
}

void SurveyQuestionnaire::Initialize(std::vector<SurveyGroupData> surveyGroups, SurveyManager& manager,
                                     std::shared_ptr<SurveyLocalizationData> localizations_) {
    groups = std::move(surveyGroups);
    surveyManager = &manager;
    localizations = std::move(localizations_);
    nextButtonText = localizations->GetNextButtonText();
    ChangeNextButtonState(false);
    answeredQuestions.clear();
    answerOrder.clear();
    isPageCompleted = false;
    totalPagesCount = 0;
    // Counted group by group because a page never mixes groups: groups of 5 and 3 at 4 a page need
    // 2 + 1 = 3 pages, though 8 questions together would fit on 2.
    for (const SurveyGroupData& group : groups) totalPagesCount += PagesOf(group, maxQuestionsPerPage);
    pageIndicators.assign(totalPagesCount > 1 ? totalPagesCount : 0, false);
}

Fibers::Coroutine SurveyQuestionnaire::Paging() {
    currentPage = 0;
    for (SurveyGroupData& group : groups) {
        if (random)
            runtime::util::CollectionExtensions::Shuffle(group.Questions, *random);
        else
            runtime::util::CollectionExtensions::Shuffle(group.Questions);
        const int pages = PagesOf(group, maxQuestionsPerPage);
        int next = 0;
        for (int page = 0; page < pages; ++page) {
            nextButtonText = totalPagesCount == currentPage + 1 ? localizations->GetFinishButtonText() : localizations->GetNextButtonText();
            // Dots are lit and not put out again, so they show progress: on the second page the
            // first two are lit. The check covers a survey of one page, which has no dots.
            if (currentPage < static_cast<int>(pageIndicators.size())) pageIndicators[currentPage] = true;
            answeredQuestions.clear();
            answerOrder.clear();
            ChangeNextButtonState(false);
            isPageCompleted = false;
            titleText = group.Header;
            descriptionText = group.Subheader;
            // The last page of a group takes what is left: with 5 questions at 4 a page, min(4, 5
            // - 0) = 4 and then min(4, 5 - 4) = 1.
            questionsPerPage = std::min(maxQuestionsPerPage, static_cast<int>(group.Questions.size()) - next);
            pageQuestions.clear();
            for (int k = 0; k < questionsPerPage; ++k, ++next) {
                // Set before the copy into pageQuestions, so that the Id handed out with the page
                // is the one answers are stored under.
                group.Questions[next].Id = next;
                pageQuestions.push_back(group.Questions[next]);
            }
            activeOption.assign(pageQuestions.size(), std::nullopt);
            if (onPageShown) onPageShown();
            while (!isPageCompleted) co_yield nullptr;
            ++currentPage;
        }
    }
    // Reached at once when no group has a question, as there is then no page to wait on.
    closingResult = 1;
}

std::vector<std::string> SurveyQuestionnaire::OptionCaptions(int row) const {
    std::vector<std::string> captions;
    for (const SurveyAnswerData& answer : pageQuestions.at(row).Answers) captions.push_back(localizations->GetAnswerButtonText(answer.Answer));
    return captions;
}

void SurveyQuestionnaire::OnOptionClick(int row, int option) {
    const std::vector<std::string> captions = OptionCaptions(row);
    activeOption.at(row) = option;
    OnChooseOption(pageQuestions.at(row), captions.at(option));
}

void SurveyQuestionnaire::OnChooseOption(const SurveyQuestionData& question, const std::string& answer) {
    // A changed answer keeps its first place: picking for Ids 2, 0 and then 2 again sends 2 before
    // 0, with the newer answer for 2.
    if (!answeredQuestions.count(question.Id)) answerOrder.push_back(question.Id);
    answeredQuestions[question.Id] = {question.Question, answer};
    ChangeNextButtonState(static_cast<int>(answeredQuestions.size()) == questionsPerPage);
}

void SurveyQuestionnaire::OnNextClicked() {
    if (!nextButtonEnabled || isPageCompleted) return;
    ChangeNextButtonState(false);
    // Only raises the flag; Paging sees it when next resumed and moves on. Until then currentPage
    // still names the page being sent.
    isPageCompleted = true;
    std::vector<std::pair<std::string, std::string>> answers;
    for (int id : answerOrder) answers.push_back(answeredQuestions.at(id));
    // Pages are numbered from 1 here, as page 0 is the intro's answer.
    surveyManager->SendPageAnswers(currentPage + 1, answers);
}

void SurveyQuestionnaire::OnCloseClicked() {
    // A result already set is kept, so closing after the last page has finished does not turn its
    // 1 into 0.
    if (!closingResult) closingResult = 0;
}

}  // namespace VantrelModules::Survey
