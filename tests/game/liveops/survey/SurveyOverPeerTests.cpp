// A survey scheduled by the loopback game web service, over real HTTP: switched on at a sync
// point, offered by the map popups, answered, claimed and ended for good; by a scripted player,
// and by taps on the shipped views.
#include <gtest/gtest.h>

#include "engine/web/WebRequest.h"
#include "peers/GameWebServicePeer.h"
#include "services/liveops/features/manager/FeatureMetaDataCache.h"
#include "services/liveops/features/sync/FeaturesCloud.h"
#include "services/sync/cloud/RegisterSyncCloudTypes.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/liveops/survey/SurveyFakes.h"
#include "tests/game/liveops/survey/SurveyScreens.h"
#include "tests/peers/CoreOverPeer.h"

namespace survey_test {
namespace {

namespace Api = VantrelModules::VantrelCloud::Api;
namespace TP = VantrelModules::VantrelCloud::TargetingParameters;

// Over the scripted views (SurveyFlowTest) or the shipped ones (SurveyScreensTest).
template <class Views>
class OverPeer : public Views {
public:
    using Views::cache;
    using Views::device;
    using Views::manager;
    using Views::types;

    // The order matters: the peer has to run before its BaseUrl is read, and the cloud needs the
    // finished core. The targeting handler is made by its member initializer, so it exists before
    // this body runs.
    OverPeer() {
        Api::RegisterWebRecordsTypes(types.registry.Get());
        VantrelModules::CloudSynchronization::RegisterSyncCloudTypes(types.registry.Get());
        // The requests go through the current engine, which is the screens' own when they have one.
        auto transport = std::make_shared<engine::CurlTransport>();
        device.running->SetHttpTransport(transport);
        engine::Engine::Current().SetHttpTransport(transport);
        peer = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret);
        peer->ServeScheduledFeatures();
        peer->Start(0);
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes);
        cloud = std::make_shared<FM::FeaturesCloud>(std::make_shared<Api::RequestFactory>(core), targeting);
    }
    // Runs before the members and the Views base are destroyed: the updater is dropped while the
    // manager and cache still exist, and the peer stops while core and cloud are still there.
    ~OverPeer() override {
        metaDataUpdating.reset();
        peer->Stop();
    }

    // One scheduled-features request, handed to the manager as a synchronisation delivers it; the
    // metadata cache follows the list as the composition wires it.
    void Synchronize() {
        // Built anew at each call from the current manager and cache, so a call after Restart does
        // not go on with the updater of the earlier one.
        metaDataUpdating = std::make_shared<FM::FeatureMetaDataUpdating>(manager, manager, cache, std::make_shared<FM::FeatureMetaDataPruning>(cache));
        auto data = std::make_shared<FM::SynchronizationData>();
        // The refresh fills `data`, which is read below through the same pointer, so the
        // completion callback has nothing to do.
        webrequest_test::RunOverPeer(cloud->RefreshFeatures(*manager, data, [](const FM::SynchronizationDataPtr&) {}));
        // A failed request leaves only this helper, before the manager gets the data; the calling
        // test still runs on to its next check.
        ASSERT_FALSE(data->cloudError);
        manager->OnReceiveFeaturesFromServer(data);
    }

    // Declared first, hence destroyed last of these members, after the core and cloud that send
    // requests to it.
    std::unique_ptr<peers::GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<TP::TargetingParametersHandler> targeting = std::make_shared<TP::TargetingParametersHandler>();
    std::shared_ptr<FM::FeaturesCloud> cloud;
    std::shared_ptr<FM::FeatureMetaDataUpdating> metaDataUpdating;
};

// The peer's schedule: one survey, "survey-1", of two groups (5 and 2 statements) and two items.
JSON::HashtablePtr OneSurveySchedule() {
    // The meta is decoded before it goes in, so it is sent as a nested object rather than as a
    // string. Five statements take two questionnaire pages and two take one; with page 0 for the
    // intro, the survey reports pages 0 to 3.
    return JSON::Hashtable::Make(
        {{"available", JSON::ArrayList::Make({JSON::Hashtable::Make({{"id", "survey-1"}, {"type", "survey-normal"}, {"name", "mood"},
                                                                      {"startAt", 100}, {"endAt", 5000}, {"maxDuration", 0},
                                                                      {"minDuration", 0}, {"meta", JSON::MiniJSON::jsonDecode(SurveyMetaJson(5, 2))},
                                                                      {"metaVersion", 3}})})}});
}

using SurveyOverPeerTest = OverPeer<SurveyFlowTest>;
using SurveyOverPeerOnScreenTest = OverPeer<SurveyScreensTest>;

TEST_F(SurveyOverPeerTest, AScheduledSurveyGoesOnAtASyncPointIsAnsweredAndClaimedAndNeverComesBack) {
    peer->SetSchedule(OneSurveySchedule());
    Synchronize();
    EXPECT_TRUE(ActiveIds().empty()) << "scheduled, not yet switched on";
    // Receiving the list does not switch the survey on; the fade to black is the sync point that
    // does.
    manager->FadedToBlack();
    ASSERT_EQ(ActiveIds(), std::vector<std::string>{"survey-1"});

    RunPopups();
    EXPECT_EQ(views->log, (Log{"intro", "questionnaire", "reward", "claimed"}));
    Log pages;
    for (const auto& record : surveyAnalytics->events) {
        EXPECT_EQ(record.EventName, "surveyResults");
        EXPECT_EQ(record.Param("surveyId"), "survey-1");
        pages.push_back(*record.Param("surveyPage"));
    }
    EXPECT_EQ(pages, (Log{"0", "1", "2", "3"})) << "the intro, two pages of the first group, one of the second";
    EXPECT_EQ(inventory->added, (Log{"Coin 50 Survey", "Coin 51 Survey"}));
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), Log{"featureEnded survey-1"});

    Restart();
    views->log.clear();
    // The peer still serves the same schedule, so the survey arrives again and passes another sync
    // point. The record of its end, kept across Restart, is what stops it from being offered.
    Synchronize();
    manager->FadedToBlack();
    RunPopups();
    EXPECT_TRUE(ActiveIds().empty());
    EXPECT_TRUE(views->log.empty()) << "an ended survey is not offered again";
    EXPECT_EQ(inventory->added.size(), 2u);
}

TEST_F(SurveyOverPeerOnScreenTest, AScheduledSurveyIsTappedThroughItsShippedViewsAndClaimedOnce) {
    peer->SetSchedule(OneSurveySchedule());
    Synchronize();
    manager->FadedToBlack();
    ASSERT_EQ(ActiveIds(), std::vector<std::string>{"survey-1"});

    // PlaySurvey taps through the whole survey and returns false if no intro appeared, so this
    // also asserts that the survey was offered.
    ASSERT_TRUE(PlaySurvey());
    Log pages;
    for (const auto& record : surveyAnalytics->events) {
        EXPECT_EQ(record.Param("surveyId"), "survey-1");
        pages.push_back(*record.Param("surveyPage"));
    }
    EXPECT_EQ(pages, (Log{"0", "1", "2", "3"}));
    EXPECT_EQ(inventory->added, (Log{"Coin 50 Survey", "Coin 51 Survey"}));
    EXPECT_EQ(sounds->chestOpened, 1);
    EXPECT_EQ(managerAnalytics->Lines("featureEnded"), Log{"featureEnded survey-1"});

    Restart();
    Synchronize();
    manager->FadedToBlack();
    EXPECT_FALSE(PlaySurvey()) << "an ended survey is not offered again";
    // Counts over both runs: the two items of the single claim and nothing more.
    EXPECT_EQ(inventory->added.size(), 2u);
}

}  // namespace
}  // namespace survey_test
