// The current ad per kind and the general data over clouds the test answers: when an update asks
// for a new ad, one request at a time, the stored ad after a restart, presentability while the
// media download; the general data once per run with its stored copy, the installed games through
// the activity plug-in stand-in, and the hub icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>

#include "platform/android/ActivityPlugin.h"
#include "runtime/util/assets/TextureLoader.h"
#include "services/ads/crosspromotion/AdRetrieval.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "services/analytics/external/MeasurementPartners.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/store/StoreLauncher.h"
#include "tests/services/ads/crosspromotion/AdModelFakes.h"
#include "tests/services/ads/crosspromotion/CrossPromotionFakes.h"

using namespace crosspromotion_test;

namespace {

namespace CPA = VantrelModules::CrossPromotion::Analytics;
namespace Hub = VantrelModules::CrossPromotion::Hub;
namespace Models = VantrelModules::CrossPromotion::General::Ads::AdModels;
using VantrelModules::CrossPromotion::AdType;

// Runs the real retriever and updater against a cloud that answers on request, caches in memory
// and a clock set by hand. The fixture keeps its own pointer to each fake, so a test can change
// the limits, the time or the last success after the retriever is built.
class RetrieverTest : public SignedStoreTest {
public:
    RetrieverTest() {
        // The 600 is the maximum ad age in seconds. The boundary times in the tests below (599,
        // 600 and 601) are chosen around it, so changing it here means changing them too.
        general->data.CrossPromotionClientConfiguration = {600, 1, 1};
        general->installed = {"com.example.a"};
    }
    // Each call builds a new retriever and updater over the same cloud, storage and clock. A
    // second call in one test therefore acts as a restart of the game: what was only in memory is
    // gone, what was stored remains.
    std::shared_ptr<Models::CrossPromotionAdRetriever> MakeRetriever() {
        auto events = std::make_shared<CPA::CrossPromotionAnalyticsEventFactory>(AdType::Interstitial, dataFactory, selector);
        auto factory = std::make_shared<Ads::CrossPromotionAdFactory>(Ads::CrossPromotionAdServices{
            std::make_shared<LUC::LimitedUrlCacherRetriever>(images, videos), selector, std::make_shared<RecordingLauncher>(),
            std::make_shared<VantrelModules::RuntimeTools::TextureLoader>(), general, clock, analytics});
        retriever = std::make_shared<Models::CrossPromotionAdRetriever>(factory, session, cloud, storage, general, events, clock, progress);
        // The updater is built from the retriever just created, so both have to be replaced
        // together. An updater kept from an earlier call would not be tied to the new retriever.
        updater = std::make_shared<Models::CrossPromotionAdUpdater>(retriever, general, clock, state);
        return retriever;
    }
    // Answers the running request and lets it end.
    void Answer(bool success, AdPtr ad) {
        cloud->answers.push_back({success, std::move(ad)});
        // The request ends during a later frame, so the engine has to be stepped. The limit of
        // five frames turns a request that never ends into a failed assertion instead of an
        // endless loop.
        for (int i = 0; i < 5 && retriever->IsRequesting(); ++i) engine.Step();
        // A fatal assertion only leaves this helper, not the test that called it. That is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(retriever->IsRequesting());
    }
    // Gives "none" when no ad is held and an empty string when the held ad has no request id, so
    // the two situations cannot be confused in an expectation.
    std::string CurrentRequestId() {
        auto ad = retriever->GetPromotion();
        return ad ? ad->Data().RequestId.value_or("") : "none";
    }

    // The order of these members matters, because their initializers run in declaration order and
    // later ones use earlier ones: the selector needs the orientation, the data factory needs
    // both, and the cloud needs the state and the clock. The constructor body runs after all of
    // them, so it can already fill in the general data.
    std::shared_ptr<FixedOrientation> orientation = std::make_shared<FixedOrientation>();
    std::shared_ptr<Ads::AdCreativeSelector> selector = std::make_shared<Ads::AdCreativeSelector>(orientation);
    std::shared_ptr<CPA::CrossPromotionAnalyticsDataFactory> dataFactory = std::make_shared<CPA::CrossPromotionAnalyticsDataFactory>(orientation, selector);
    std::shared_ptr<MemoryLimitedCacher> images = std::make_shared<MemoryLimitedCacher>("/images");
    std::shared_ptr<MemoryLimitedCacher> videos = std::make_shared<MemoryLimitedCacher>("/videos");
    std::shared_ptr<SetGeneralData> general = std::make_shared<SetGeneralData>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    SessionStarter sessions;
    // Built from the general data and the session starter, so it has to stay below both. The
    // limits are looked up when asked for, which lets a test change them after this line has run.
    std::shared_ptr<Ads::AdSession> session = std::make_shared<Ads::AdSession>(AdType::Interstitial, general, sessions);
    std::shared_ptr<SetRequestState> state = std::make_shared<SetRequestState>();
    std::shared_ptr<AnsweredAdCloud> cloud = std::make_shared<AnsweredAdCloud>(state, clock);
    // The record name has to match the one used by the test that stores unreadable text, otherwise
    // that test would write to a record nobody loads.
    std::shared_ptr<VantrelModules::VantrelPrefs::LocalStorageJSONObject<CPData::CrossPromotionAdRetrieverData>> storage =
        SignedRecord<CPData::CrossPromotionAdRetrieverData>("InterstitialAdRetrieverData");
    std::shared_ptr<FixedProgress> progress = std::make_shared<FixedProgress>();
    std::shared_ptr<Models::CrossPromotionAdRetriever> retriever;
    std::shared_ptr<Models::CrossPromotionAdUpdater> updater;
};

// With no ad held, only the time of the last successful request decides. The limit is inclusive
// here: 599 s is too early and exactly 600 s is enough, unlike the age of a held ad, which has to
// exceed the maximum.
TEST_F(RetrieverTest, WithoutAnAdAnUpdateAsksOnlyOnceTheLastSuccessIsAtLeastTheMaximumAgeOld) {
    MakeRetriever();
    const DateTime last = Utc(2026, 5, 4, 11, 0);
    // Pretends a request succeeded at 11:00 without leaving an ad, so the retriever starts with
    // nothing to show but a wait still running.
    state->last = last;
    const struct {
        int secondsSince;
        // A running total, because the cloud's list is not cleared between cases. The cases must
        // stay in order of time: the single request belongs to the 600 s step.
        size_t requests;
    } cases[] = {{0, 0}, {599, 0}, {600, 1}};
    for (const auto& c : cases) {
        clock->now = last.AddSeconds(c.secondsSince);
        updater->UpdateCrossPromotionAd();
        EXPECT_EQ(cloud->requests.size(), c.requests) << c.secondsSince << " s after the last success";
    }
    // The installed games from the general data and the player's progress travel with the request.
    EXPECT_EQ(cloud->requests[0].installed, general->installed);
    EXPECT_EQ(cloud->requests[0].progress, 7);

    // A success without an ad restarts the wait; a failure does not.
    ASSERT_NO_FATAL_FAILURE(Answer(true, nullptr));
    // The success was recorded at 11:10, the current time, so the wait is 0 s old and this update
    // must not ask.
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 1u);
    // Moves the clock to 11:20, exactly 600 s after the recorded success, which is the first
    // moment a second request is allowed.
    clock->now = clock->now.AddSeconds(600);
    updater->UpdateCrossPromotionAd();
    ASSERT_EQ(cloud->requests.size(), 2u);
    // The failure leaves the last success at 11:10. At 11:20 that is still 600 s ago, so the
    // following update asks a third time without the clock moving.
    ASSERT_NO_FATAL_FAILURE(Answer(false, nullptr));
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 3u) << "the last success is still old enough: ask again at once";
}

// A held ad is judged by its own age, and strictly: at 600 s it stays and its downloads are
// ensured again, at 601 s it is dropped and a new request starts.
TEST_F(RetrieverTest, AHeldAdIsReplacedOnlyOnceItIsOlderThanTheMaximumAgeAndMeanwhileItsMediaAreEnsured) {
    MakeRetriever();
    // Asks directly instead of through the updater, so the first ad does not depend on when the
    // last request succeeded.
    retriever->RequestNewPromotion();
    // The clock moves only when the test sets it, so the time read here is also the time at which
    // the answer arrives a few frames later.
    const DateTime received = clock->now;
    ASSERT_NO_FATAL_FAILURE(Answer(true, ImageAd("first")));
    EXPECT_EQ(images->ensured, (std::vector<std::string>{"https://cdn/p.png"})) << "the new ad's downloads start at once";

    clock->now = received.AddSeconds(600);
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 1u);
    // The cache fake records every call, even for an address it was already asked for. Two entries
    // therefore mean two calls for the same image, not two different images.
    EXPECT_EQ(images->ensured.size(), 2u) << "not expired: its media are ensured again";

    clock->now = received.AddSeconds(601);
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 2u);
    EXPECT_EQ(CurrentRequestId(), "none") << "dropped while the next one is fetched";
    ASSERT_NO_FATAL_FAILURE(Answer(true, ImageAd("second")));
    EXPECT_EQ(CurrentRequestId(), "second");
}

// Tries to start a second request in both possible ways, directly and through the updater, while
// the first one is still waiting for its answer.
TEST_F(RetrieverTest, ARequestWhileOneRunsChangesNothing) {
    MakeRetriever();
    retriever->RequestNewPromotion();
    retriever->RequestNewPromotion();
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 1u);
    EXPECT_TRUE(retriever->IsRequesting());
    ASSERT_NO_FATAL_FAILURE(Answer(true, ImageAd("only")));
    EXPECT_EQ(CurrentRequestId(), "only");
    // The single queued answer was taken by the single request, so nothing is left in the queue.
    EXPECT_TRUE(cloud->answers.empty());
}

// The ad lives in two places, in memory and in the stored record. A failed request clears only the
// first, so a rebuilt retriever finds the ad again.
TEST_F(RetrieverTest, AfterARestartTheStoredAdIsCurrentAgainAndDownloadsAtOnceAndAFailureLosesIt) {
    MakeRetriever();
    retriever->RequestNewPromotion();
    ASSERT_NO_FATAL_FAILURE(Answer(true, ImageAd("kept")));
    const DateTime received = clock->now;

    // The next request fails: the ad is gone from memory, not from the record.
    retriever->RequestNewPromotion();
    ASSERT_NO_FATAL_FAILURE(Answer(false, nullptr));
    EXPECT_EQ(CurrentRequestId(), "none");

    // Forgets the downloads of the first retriever. Whatever is recorded afterwards comes from
    // building the second one, since no update runs in between.
    images->ensured.clear();
    retriever.reset();
    MakeRetriever();
    EXPECT_EQ(CurrentRequestId(), "kept");
    EXPECT_EQ(images->ensured, (std::vector<std::string>{"https://cdn/p.png"}));
    clock->now = received.AddSeconds(601);
    EXPECT_TRUE(retriever->GetPromotion()->HasExpired()) << "its age counts from when it arrived, not from the restart";
}

// GetPromotion returns whatever ad is held, while GetPresentablePromotion also demands cached
// media, an age within the maximum and room in the session. The test lets one condition fail at a
// time.
TEST_F(RetrieverTest, AnAdIsPresentableOnlyOnceItsMediaAreCachedWhileFreshAndAllowedInTheSession) {
    MakeRetriever();
    retriever->RequestNewPromotion();
    ASSERT_NO_FATAL_FAILURE(Answer(true, ImageAd()));
    ASSERT_NE(retriever->GetPromotion(), nullptr);
    EXPECT_EQ(retriever->GetPresentablePromotion(), nullptr) << "its image is still downloading";
    // Puts the image on the device without any call to the retriever, so the next check shows that
    // the cache is consulted at the moment of asking.
    images->Arrive("https://cdn/p.png");
    EXPECT_EQ(retriever->GetPresentablePromotion(), retriever->GetPromotion());

    general->data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession = 0;
    EXPECT_EQ(retriever->GetPresentablePromotion(), nullptr) << "the session admits none";
    // The limit is restored before the clock moves, so the last null can only come from the age of
    // 601 s.
    general->data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession = 1;
    clock->now = clock->now.AddSeconds(601);
    EXPECT_EQ(retriever->GetPresentablePromotion(), nullptr) << "expired";
}

TEST_F(RetrieverTest, AStoredRecordThatDoesNotReadIsAFreshOne) {
    // Written before the retriever exists, because the stored ad is picked up when the retriever
    // is built. It goes through the signed preference class, so it is the JSON that cannot be
    // read.
    std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>("CrossPromotion", "InterstitialAdRetrieverData")->Save("{not json");
    MakeRetriever();
    EXPECT_EQ(CurrentRequestId(), "none");
    updater->UpdateCrossPromotionAd();
    EXPECT_EQ(cloud->requests.size(), 1u) << "with no success on record the first update asks";
}

// ---- the general data ---------------------------------------------------------------------------

class AnsweredGeneralDataCloud final : public VantrelModules::CrossPromotion::Cloud::ICrossPromotionGeneralDataCloud {
public:
    // Counts the request, then waits frame by frame until the test raises the flag. A null answer
    // plays the part of a failed request.
    Fibers::Coroutine GetCrossPromotionGeneralData(Fibers::EnumeratorResult<std::shared_ptr<CPData::CrossPromotionGeneralData>> result) override {
        ++requests;
        while (!answered) co_yield nullptr;
        result.Set(answer);
    }
    int requests = 0;
    // Stays raised once set, so a test that builds a second retriever has to lower it first if
    // that request is to wait as well.
    bool answered = false;
    std::shared_ptr<CPData::CrossPromotionGeneralData> answer;
};

// Icons in memory: each download takes one frame and succeeds unless listed to fail.
class MemoryIconCache final : public VantrelModules::UrlCaching::IUrlCacher {
public:
    // The address is taken by value because the coroutine continues a frame later, when a string
    // owned by the caller might be gone.
    Fibers::Coroutine Cache(std::string url, Fibers::EnumeratorResult<bool> success) override {
        started.push_back(url);
        // Counts a download as running from before the yield until after it. If two overlapped,
        // the counter would reach 2 and the maximum would keep that value after both had ended.
        mostAtOnce = std::max(mostAtOnce, ++running);
        co_yield nullptr;
        --running;
        if (!failing.contains(url)) files.insert(url);
        // Success means that the icon is in the set, so an icon already present counts as
        // downloaded even if it is listed to fail.
        success.Set(files.contains(url));
    }
    std::string GetCachePath(const std::string& url) override { return "/icons/" + url; }
    bool IsCached(const std::string& url) override { return files.contains(url); }
    void Delete(const std::string& path) override { files.erase(path); }
    std::vector<std::string> GetAllCached() override { return {files.begin(), files.end()}; }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(const std::string&) override { return nullptr; }
    std::set<std::string> files, failing;
    std::vector<std::string> started;
    int running = 0, mostAtOnce = 0;
};

// Keeps the name and icon path it was created with, so a test can read back what the retriever
// passed to the factory.
class NamedHubGame final : public Hub::IHubGame {
public:
    NamedHubGame(std::string name, std::string iconPath) : name(std::move(name)), iconPath(std::move(iconPath)) {}
    std::string GetGameTitle() override { return name; }
    void SendToStoreOrLaunchGame() override {}
    std::shared_ptr<engine::Texture2D> GetIconTexture() override { return nullptr; }
    std::string name, iconPath;
};

class NamedHubGames final : public Hub::IHubGameFactory {
public:
    std::shared_ptr<Hub::IHubGame> Create(const CPData::HubGameData& data, const std::string& iconPath) override {
        // Takes the name from the entry's raw table, so it has to match the "name" key used in the
        // reply below.
        return std::make_shared<NamedHubGame>(data.Table->getString("name"), iconPath);
    }
};

class NoPartners final : public VantrelModules::Analytics::IMobileMeasurementPartnerRegistry {
public:
    void Register(std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>) override {}
    // Returns a reference, so the empty list has to be a member that lives as long as the registry
    // and not a local variable.
    const std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>>& GetMeasurementPartners() const override { return none; }
    std::vector<std::shared_ptr<VantrelModules::Analytics::IMobileMeasurementPartner>> none;
};

class NoStore final : public VantrelModules::AppStoreLauncher::IStoreLauncher {
public:
    void OpenCurrentStore() override {}
    void OpenStoreForGameId(const std::string&) override {}
    void OpenStoreForUserReview() override {}
};

// The cloud, the icons and the stored record belong to the fixture and outlive any retriever, so
// building a second retriever in the same test acts as the next run of the game.
class GeneralDataTest : public SignedStoreTest {
public:
    // Building the retriever already starts the request, so anything that request or the stored
    // copy should meet has to be set up before this call.
    std::shared_ptr<DR::GeneralDataRetriever> Make() {
        auto launcher = std::make_shared<PGU::PromotedGameLauncher>(
            PGU::PromotedGameUtilityFactory(std::make_shared<NoStore>(), std::make_shared<NoPartners>(),
                                            std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(),
                                            std::make_shared<VantrelModules::Analytics::RecordingAnalytics>())
                .Create("FBW"));
        return std::make_shared<DR::GeneralDataRetriever>(cloud, storage, icons, std::make_shared<NamedHubGames>(), launcher);
    }
    // Only the maximum age varies, so a test can tell by that number which copy of the data is in
    // use. The apps are listed as c, a, b on purpose: a result in list order differs from a sorted
    // one. The text must stay valid JSON, as the parsed table is dereferenced without a check.
    static std::shared_ptr<CPData::CrossPromotionGeneralData> Reply(int maxAdAge) {
        return std::make_shared<CPData::CrossPromotionGeneralData>(CPData::CrossPromotionGeneralData::FromJson(
            *VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(R"({"clientConfiguration":{"maxAdAge":)" + std::to_string(maxAdAge) +
                                                                          R"(,"maxInterstitialAdsPerSession":1,"maxRewardedAdsPerSession":2},
            "availableApps":[{"packageName":"com.example.c"},{"packageName":"com.example.a"},{"packageName":"com.example.b"}],
            "hub":[{"name":"One","iconUrl":"https://cdn/one.png"},{"name":"Two","iconUrl":"https://cdn/two.png"},
                   {"name":"Three","iconUrl":"https://cdn/three.png"}]})")));
    }
    void Answer(DR::GeneralDataRetriever& retriever, std::shared_ptr<CPData::CrossPromotionGeneralData> reply) {
        cloud->answer = std::move(reply);
        cloud->answered = true;
        // Icon downloads follow the reply, so the loop waits for both. Each download takes one
        // frame, and ten frames leave room for the reply and its three icons.
        for (int i = 0; i < 10 && (retriever.IsRequesting() || retriever.IsCachingIcons()); ++i) engine.Step();
        ASSERT_FALSE(retriever.IsRequesting());
        ASSERT_FALSE(retriever.IsCachingIcons());
    }
    static std::vector<std::string> Titles(const std::vector<std::shared_ptr<Hub::IHubGame>>& games) {
        std::vector<std::string> titles;
        for (const auto& game : games) titles.push_back(game->GetGameTitle());
        return titles;
    }

    std::shared_ptr<AnsweredGeneralDataCloud> cloud = std::make_shared<AnsweredGeneralDataCloud>();
    std::shared_ptr<MemoryIconCache> icons = std::make_shared<MemoryIconCache>();
    std::shared_ptr<VantrelModules::VantrelPrefs::LocalStorageJSONObject<CPData::CrossPromotionGeneralData>> storage =
        SignedRecord<CPData::CrossPromotionGeneralData>("GeneralData");
};

TEST_F(GeneralDataTest, RequestedOnceAtStartTheReplyIsKeptAndTheInstalledGamesFollowTheListThroughTheActivityPlugin) {
    // Set before the retriever is built. The unlisted package is there to show that being
    // installed is not enough: a game must also be in the server's list.
    platform::android::ActivityPlugin::Current().installedPackages = {"com.example.a", "com.example.c", "com.example.unlisted"};
    auto retriever = Make();
    EXPECT_EQ(cloud->requests, 1);
    EXPECT_TRUE(retriever->GetAllInstalledGames().empty()) << "no general data yet";
    // Without general data the limit is 0, which means that no ad may be shown yet.
    EXPECT_EQ(retriever->GetMaxAdsPerSession(AdType::Interstitial), 0);
    retriever->RequestData();
    EXPECT_EQ(cloud->requests, 1) << "one request at a time";

    ASSERT_NO_FATAL_FAILURE(Answer(*retriever, Reply(600)));
    // The order is that of the server's list, not of the installed packages. Game b is left out
    // because it is not installed, and the unlisted one because the list does not name it.
    EXPECT_EQ(retriever->GetAllInstalledGames(), (std::vector<std::string>{"com.example.c", "com.example.a"}));
    EXPECT_EQ(retriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge, 600);
    EXPECT_EQ(retriever->GetMaxAdsPerSession(AdType::Interstitial), 1);
    EXPECT_EQ(retriever->GetMaxAdsPerSession(AdType::Rewarded), 2);
}

// Each inner block is one run of the game. The ages 300 and 900 tell the stored copy from the new
// reply.
TEST_F(GeneralDataTest, TheStoredCopyServesUntilTheReplyAndWhenTheRequestFails) {
    storage->Save(*Reply(300));
    {
        auto retriever = Make();
        EXPECT_EQ(retriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge, 300) << "before the reply";
        ASSERT_NO_FATAL_FAILURE(Answer(*retriever, nullptr));
        EXPECT_EQ(retriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge, 300) << "after a failure";
    }
    // Makes the second run's request wait for its own answer. Otherwise it would at once receive
    // the null left over from the first run.
    cloud->answered = false;
    {
        auto retriever = Make();
        // The total over both runs, one request each; the failure in the first run was not
        // followed by another attempt.
        EXPECT_EQ(cloud->requests, 2) << "once per run";
        ASSERT_NO_FATAL_FAILURE(Answer(*retriever, Reply(900)));
        EXPECT_EQ(retriever->GetGeneralData().CrossPromotionClientConfiguration.MaxAdAge, 900);
    }
    EXPECT_EQ(storage->Load().CrossPromotionClientConfiguration.MaxAdAge, 900) << "the reply is stored";
}

// The three games cover the three outcomes: the icon of One is downloaded, that of Two is already
// there, and that of Three fails.
TEST_F(GeneralDataTest, HubIconsDownloadOneAfterAnotherAndOnlyGamesWithAnIconOnTheDeviceReachTheHub) {
    icons->files = {"https://cdn/two.png"};
    icons->failing = {"https://cdn/three.png"};
    auto retriever = Make();
    // The icon of Two is already on the device, but without general data there is no list of games
    // to match it with.
    EXPECT_TRUE(retriever->GetAllCachedHubGames().empty()) << "nothing stored yet";
    ASSERT_NO_FATAL_FAILURE(Answer(*retriever, Reply(600)));
    EXPECT_EQ(icons->mostAtOnce, 1) << "one download at a time";
    EXPECT_EQ(icons->started, (std::vector<std::string>{"https://cdn/one.png", "https://cdn/three.png"})) << "a cached icon is not fetched again";

    const auto games = retriever->GetAllCachedHubGames();
    EXPECT_EQ(Titles(games), (std::vector<std::string>{"One", "Two"})) << "a failed icon leaves its game out";
    // The cast holds because the factory above creates no other type. The path is the cache's own,
    // "/icons/" followed by the full address.
    EXPECT_EQ(static_cast<NamedHubGame&>(*games[0]).iconPath, "/icons/https://cdn/one.png");
}

}  // namespace
