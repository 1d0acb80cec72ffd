// The survey flow's fixture: a feature manager over the stand-ins, the real map popup manager with
// a "SurveyNormalPopup" entry, scripted survey views, a recording inventory and a translation table.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "game/liveops/survey/SurveyManager.h"
#include "services/localisation/L.h"
#include "tests/game/screens/placements/MapPopupFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/services/liveops/survey/SurveyFixtures.h"

namespace survey_test {

using Log = std::vector<std::string>;

// Records every item added, and what it held at each settings save.
class RecordingSurveyInventory : public ISurveyInventory {
public:
    // Joins the three values with spaces, so Add("coin", 50, "survey") is kept as "coin 50
    // survey".
    void Add(const std::string& itemId, int amount, const std::string& analyticsTag) override {
        added.push_back(itemId + " " + std::to_string(amount) + " " + analyticsTag);
    }
    Log added;
    // Filled by the fixture's SettingsSaved subscription, not by Add. An item found in added but
    // not here was granted after the last save.
    Log savedAtLastSave;
};

// A group "<header>" (subheader "<header> sub") of statements "<header>-0", "<header>-1", ...,
// each with the given answers.
inline SurveyGroupData Group(int questions, const std::string& header, std::vector<std::string> answers = {"Disagree", "Agree"}) {
    // Group(2, "A") has the header "A", the subheader "A sub" and the statements "A-0" and "A-1".
    // With 0 questions the group is still returned, but holds no statements.
    SurveyGroupData group{header, header + " sub", {}};
    for (int i = 0; i < questions; ++i) {
        SurveyQuestionData question;
        question.Question = header + "-" + std::to_string(i);
        for (const auto& answer : answers) question.Answers.push_back({answer});
        group.Questions.push_back(question);
    }
    return group;
}

// Counts the chest sounds.
class RecordingSurveySounds : public ISurveySounds {
public:
    void PlayRewardChestOpen() override { ++chestOpened; }
    int chestOpened = 0;
};

// How the scripted player meets each view.
struct PlayerScript {
    // The first three send an intro answer and set a result: 1 for Continue, 0 for the other two.
    // ClosedFromOutside sends nothing and leaves the result unset.
    enum class Intro { Continue, Decline, Close, ClosedFromOutside };
    Intro intro = Intro::Continue;
    // Questionnaire pages the player answers; -1 answers all of them (4 statements a page).
    int pagesAnswered = -1;
    // Looked at only after the last page has been sent: the questionnaire then ends with 0 instead
    // of 1, although every answer was given.
    bool closesQuestionnaire = false;
    // The claims are made back to back without a frame between them, so 2 acts like a double tap
    // and 0 leaves the reward unclaimed.
    int claims = 1;
    // Frames the chest animation takes after Claim.
    int chestFrames = 2;
};

// Plays the views as the script says and logs what was shown: "intro", "questionnaire",
// "reward", "claimed" after the claims.
class ScriptedSurveyViews : public ISurveyViews {
public:
    // The log entry is written at the call itself, before the coroutine takes its first step. The
    // coroutine gets the texts by value and the manager by pointer, so the manager must live until
    // the coroutine ends.
    Fibers::Coroutine ShowIntro(std::string questionText, std::vector<SurveyButtonData> answerButtons, SurveyManager& surveyManager,
                                Fibers::EnumeratorResult<int> closingResult) override {
        log.push_back("intro");
        return Intro(this, std::move(questionText), std::move(answerButtons), &surveyManager, closingResult);
    }
    Fibers::Coroutine ShowQuestionnaire(std::vector<SurveyGroupData> surveyGroups, SurveyManager& surveyManager,
                                        std::shared_ptr<SurveyLocalizationData>, Fibers::EnumeratorResult<int> closingResult) override {
        log.push_back("questionnaire");
        return Questionnaire(this, std::move(surveyGroups), &surveyManager, closingResult);
    }
    Fibers::Coroutine ShowReward(std::shared_ptr<SurveyRewardData>, std::function<void()> claim) override {
        log.push_back("reward");
        return Reward(this, std::move(claim));
    }

    PlayerScript script;
    Log log;

private:
    static Fibers::Coroutine Intro(ScriptedSurveyViews* self, std::string text, std::vector<SurveyButtonData> buttons, SurveyManager* manager,
                                   Fibers::EnumeratorResult<int> result) {
        co_yield nullptr;
        // Finds the label of the first button with the given action. If there is none, the result
        // is an empty string, and that is what would be sent as the answer.
        auto button = [&](const char* action) {
            for (const auto& b : buttons)
                if (b.Action == action) return b.Label;
            return std::string();
        };
        switch (self->script.intro) {
        case PlayerScript::Intro::Continue:
            manager->SendIntroAnswer(text, button(SurveyButtonData::ACTION_CONTINUE));
            result.Set(1);
            break;
        case PlayerScript::Intro::Decline:
            manager->SendIntroAnswer(text, button(SurveyButtonData::ACTION_CANCEL));
            result.Set(0);
            break;
        case PlayerScript::Intro::Close:
            manager->SendIntroAnswer(text, SurveyManager::kIntroCancelAnswer);
            result.Set(0);
            break;
        case PlayerScript::Intro::ClosedFromOutside: break;
        }
    }
    // Pages hold up to 4 statements and never span two groups: groups of 6 and 3 statements give
    // pages of 4, 2 and 3. Each page takes one frame, and every statement is answered with AGREE.
    static Fibers::Coroutine Questionnaire(ScriptedSurveyViews* self, std::vector<SurveyGroupData> groups, SurveyManager* manager,
                                           Fibers::EnumeratorResult<int> result) {
        int page = 0;
        for (const auto& group : groups)
            for (std::size_t first = 0; first < group.Questions.size(); first += 4) {
                co_yield nullptr;
                // Here page is the number of pages already sent. With pagesAnswered at 1, the
                // first page goes out and the second visit ends with 0; with 0, nothing is sent.
                // If the limit equals the number of pages, the loop runs out first and the
                // questionnaire counts as completed.
                if (self->script.pagesAnswered >= 0 && page >= self->script.pagesAnswered) {
                    result.Set(0);
                    co_return;
                }
                std::vector<std::pair<std::string, std::string>> answers;
                for (std::size_t i = first; i < group.Questions.size() && i < first + 4; ++i)
                    answers.emplace_back(group.Questions[i].Question, SurveyAnswerData::AGREE);
                // The increment comes first, so pages are numbered from 1, and the numbering
                // carries on from one group to the next.
                manager->SendPageAnswers(++page, answers);
            }
        result.Set(self->script.closesQuestionnaire ? 0 : 1);
    }
    // Waits one frame, claims, and only then logs "claimed", which is written even when the script
    // makes no claims.
    static Fibers::Coroutine Reward(ScriptedSurveyViews* self, std::function<void()> claim) {
        co_yield nullptr;
        for (int i = 0; i < self->script.claims; ++i) claim();
        self->log.push_back("claimed");
        // Keeps the view running after the claim, so whoever waits for this coroutine is held up
        // for that many more frames.
        for (int i = 0; i < self->script.chestFrames; ++i) co_yield nullptr;
    }
};

using widgets_test::TableLocalization;

// Steps a coroutine on a manual fiber until it ends.
inline void RunToEnd(Fibers::Coroutine code) {
    Fibers::Fiber fiber(std::move(code), Fibers::FiberBucket::Manual);
    // The guard turns an endless coroutine into a failure. A fatal assertion only returns from
    // this helper, so the calling test goes on unless it checks for the failure itself.
    for (int guard = 0; fiber.Step(); ++guard) ASSERT_LT(guard, 10000) << "the coroutine does not end";
}

class SurveyFlowTest : public SurveyManagerTest {
public:
    // The survey types and the popup entry are in place before Boot creates the survey manager.
    // The map popup manager is reset first, so that no instance from an earlier test is carried
    // over.
    SurveyFlowTest() {
        VantrelModules::Survey::RegisterGameLiveopsSurveyTypes(types.registry.Get());
        placements::MapPopupManager::ResetInstance();
        popups = placements::MapPopupManager::CreateInstance(sessions, nullptr, nullptr);
        placements::PopupConfigData entry;
        entry.PopupClassName = "SurveyNormalPopup";
        entry.Enabled = true;
        entry.PopupLocation = placements::PopupLocation::PostProgress;
        popupConfig->MaxPopupSequence = 10;
        popupConfig->PopupConfigDatas.push_back(entry);
        // Copies the inventory log at each save. Subscribing before Boot means that saves made
        // during the boot are seen as well.
        saved = settings->SettingsSaved().Subscribe([this] { inventory->savedAtLastSave = inventory->added; });
        Boot();
        // The time arrives after Boot, so the survey handlers are already registered when the
        // feature manager receives it. Restart keeps the same order.
        manager->ServerTimeUpdated(1000);
    }
    // The survey manager is released before the popup manager it was created with, and the shared
    // instance is cleared last so that the next test starts without it.
    ~SurveyFlowTest() override {
        surveys.reset();
        popups.reset();
        placements::MapPopupManager::ResetInstance();
    }

    // The boot's part: the survey manager and the bulk registration of its handlers.
    void Boot() {
        // Reads surveyViews at the time of the call, so a fixture can replace the views and boot
        // again.
        surveys = SurveyManager::Create(manager, popups, std::make_shared<SurveyManagerProvider>(surveyViews), surveyViews, inventory,
                                        surveyAnalytics);
        manager->RegisterFeatureHandlers(surveys->GetSurveyHandlers());
        handler = surveys->GetHandler<SurveyNormalFeatureTypeHandler>();
    }
    // A kill and a new start over the same stored state.
    void Restart() {
        // Only the survey manager, its handler, the popup manager and the feature manager are
        // replaced. Settings, cache and the other collaborators stay, which is how stored state
        // survives. The inventory, views and analytics stay too, so their logs continue across the
        // restart.
        surveys.reset();
        handler.reset();
        placements::MapPopupManager::ResetInstance();
        popups = placements::MapPopupManager::CreateInstance(sessions, nullptr, nullptr);
        // Released explicitly first: with the assignment alone, the new manager would be
        // constructed while this pointer still held the old one.
        manager.reset();
        manager = std::make_shared<FM::FeatureManager>(timeSystem->TimeTracker, getter, settings, assetBundles, urlFiles, availabilityModel,
                                                       featuresCloud, managerAnalytics, scheduler, cache);
        Boot();
        manager->ServerTimeUpdated(1000);
    }
    // Schedules the surveys and runs a sync point.
    void Schedule(std::vector<std::shared_ptr<FM::FeatureData>> features) {
        // Offering only makes the features known; the fade that follows is the sync point at which
        // the manager can act on them.
        Offer(std::move(features));
        manager->FadedToBlack();
    }
    void RunPopups() { RunToEnd(popups->Run(popupProvider, false, -1)); }
    std::vector<std::string> ActiveIds() {
        std::vector<std::string> ids;
        for (const auto& instance : manager->GetActivatedFeatures(*handler)) ids.push_back(instance->Id());
        return ids;
    }
    // "<id> <page> <answers>" of each "surveyResults" logged.
    Log Results() const {
        // Keeps the events in the order they were logged and skips all other names. The three
        // parameters are dereferenced unchecked, so each "surveyResults" event must carry them
        // all.
        Log lines;
        for (const auto& record : surveyAnalytics->events)
            if (record.EventName == "surveyResults")
                lines.push_back(*record.Param("surveyId") + " " + *record.Param("surveyPage") + " " + *record.Param("surveyAnswers"));
        return lines;
    }

    std::shared_ptr<map_popups_test::FakeSessionManager> sessions = std::make_shared<map_popups_test::FakeSessionManager>();
    std::shared_ptr<placements::PopupConfig> popupConfig = std::make_shared<placements::PopupConfig>();
    // Built from popupConfig, which therefore has to be declared above it. Both share the one
    // object, so the entry that the constructor adds later belongs to the provider's configuration
    // too.
    std::shared_ptr<map_popups_test::RecordingProvider> popupProvider =
        std::make_shared<map_popups_test::RecordingProvider>(std::make_shared<map_popups_test::Log>(), popupConfig);
    std::shared_ptr<placements::MapPopupManager> popups;
    // Must stay above surveyViews, whose initializer copies this pointer. Tests set the script and
    // read the log through this one.
    std::shared_ptr<ScriptedSurveyViews> views = std::make_shared<ScriptedSurveyViews>();
    // The views the manager shows: the scripted ones unless a fixture boots again with others.
    std::shared_ptr<ISurveyViews> surveyViews = views;
    std::shared_ptr<RecordingSurveyInventory> inventory = std::make_shared<RecordingSurveyInventory>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> surveyAnalytics =
        std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<SurveyManager> surveys;
    std::shared_ptr<SurveyNormalFeatureTypeHandler> handler;
    // Declared last and so destroyed first: the callback uses inventory through this, and it is
    // disconnected before that member goes.
    engine::Subscription saved;
};

}  // namespace survey_test
