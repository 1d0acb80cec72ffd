// Stand-ins around the cross-promotion ad model: a fixed screen orientation, media caches in
// memory, a launcher that records what it was asked, general data the test sets, a game session
// manager the test starts sessions with, an ad cloud the test answers, and ads made from JSON.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game/GameSessionManager.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/ScreenOrientationGetter.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/crosspromotion/AdRetrieval.h"
#include "services/ads/crosspromotion/AdServerCloud.h"
#include "services/ads/crosspromotion/LimitedUrlCacher.h"
#include "services/ads/crosspromotion/PromotedGameLauncher.h"

namespace crosspromotion_test {

namespace Ads = VantrelModules::CrossPromotion::General::Ads;
namespace LUC = VantrelModules::CrossPromotion::General::LimitedUrlCaching;
namespace PGU = VantrelModules::CrossPromotion::General::PromotedGameUtility;
namespace DR = VantrelModules::CrossPromotion::Cloud::DataRetrievers;
namespace CPData = VantrelModules::CrossPromotion::Cloud::Data;
using engine::ScreenOrientation;

class FixedOrientation final : public VantrelModules::RuntimeTools::Orientation::IScreenOrientationGetter {
public:
    ScreenOrientation GetOrientation() override { return orientation; }
    ScreenOrientation GetOppositeOrientation() override { return ScreenOrientation::Portrait; }
    // Read at each call, so a test can turn the screen while the code under test is running.
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

// Files by URL in memory; asking for one records it, and `Arrive` puts it on the device.
class MemoryLimitedCacher final : public LUC::ILimitedUrlCacher {
public:
    explicit MemoryLimitedCacher(std::string folder) : folder(std::move(folder)) {}
    // Only notes the wish: the file stays uncached until Arrive is called with the same URL.
    // Repeated requests are kept, in order, so tests can count them.
    void EnsureAssetIsCached(const std::string& url) override { ensured.push_back(url); }
    bool IsCached(const std::string& url) override { return files.contains(url); }
    // The path is the folder, a slash and the whole URL, and it is returned whether or not the
    // file has arrived.
    std::string GetCachePath(const std::string& url) override { return folder + "/" + url; }
    void Arrive(const std::string& url) { files.insert(url); }

    // Appears in the paths, so two caches with different folders can be told apart.
    std::string folder;
    std::set<std::string> files;
    std::vector<std::string> ensured;
};

class RecordingLauncher final : public PGU::IPromotedGameLauncher {
public:
    void SendToStoreOrLaunchGame(const PGU::IPromotedGameUtilityData& data, const PGU::AdGroupContext& context,
                                 const PGU::IPromotedGameUtilityAdditionalData* campaign, std::function<void()> onComplete) override {
        // The entry reads package, "@", context, and "+campaign" when campaign data was passed.
        // Without a package name it begins with "@".
        opened.push_back(data.GetPackageName().value_or("") + "@" + context.ToString() + (campaign ? "+campaign" : ""));
        // The completion is held back, so the open sequence counts as running until CompleteAll.
        pending.push_back(std::move(onComplete));
    }
    bool IsGameInstalled(const PGU::IPromotedGameUtilityPrimaryData& data) override {
        // Data without a package name is looked up as an empty string.
        return installed.contains(data.GetPackageName().value_or(""));
    }
    void LogCrossPromotionImpression(const PGU::IPromotedGameUtilityData& data, const PGU::AdGroupContext& context,
                                     const PGU::IPromotedGameUtilityAdditionalData*) override {
        // Has the same form as an opened entry but never a campaign mark, as that argument is
        // ignored.
        impressions.push_back(data.GetPackageName().value_or("") + "@" + context.ToString());
    }
    // Ends every open sequence still running.
    void CompleteAll() {
        // The callbacks are moved out before any of them runs. One that opens another game then
        // adds to the emptied list and not to the one being walked, and it waits for the next
        // CompleteAll.
        auto done = std::move(pending);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly.
        pending.clear();
        for (auto& onComplete : done)
            if (onComplete) onComplete();
    }

    std::set<std::string> installed;
    std::vector<std::string> opened, impressions;
    std::vector<std::function<void()>> pending;
};

class SetGeneralData final : public DR::IGeneralDataRetriever {
public:
    // Hands out a reference to the member: later changes by the test show through it, and it is
    // valid no longer than this object.
    const CPData::CrossPromotionGeneralData& GetGeneralData() override { return data; }
    std::vector<std::shared_ptr<VantrelModules::CrossPromotion::Hub::IHubGame>> GetAllCachedHubGames() override { return {}; }
    std::vector<std::string> GetAllInstalledGames() override { return installed; }
    int GetMaxAdsPerSession(VantrelModules::CrossPromotion::AdType type) override {
        // Any type other than interstitial gets the limit for rewarded ads.
        return type == VantrelModules::CrossPromotion::AdType::Interstitial ? data.CrossPromotionClientConfiguration.MaxInterstitialAdsPerSession
                                                                           : data.CrossPromotionClientConfiguration.MaxRewardedAdsPerSession;
    }
    CPData::CrossPromotionGeneralData data;
    std::vector<std::string> installed;
};

class SessionStarter final : public game::IGameSessionManager {
public:
    // Each call wraps the same event, so everyone who subscribes hears the same StartNewSession.
    VantrelModules::Foundation::EventView<> NewSessionStarted() override { return VantrelModules::Foundation::EventView<>(started); }
    void StartNewSession() override { started.Invoke(); }
    // No session is ever pending here and consuming or checking does nothing, so listeners learn
    // of a new session through the event alone.
    bool HasPendingSessionForRecipient(const void*) override { return false; }
    void ConsumeSessionForRecipient(const void*) override {}
    void CheckNewSession() override {}
    engine::Event<> started;
};

class FixedProgress final : public Ads::IUserProgressProvider {
public:
    int GetUserProgress() override { return progress; }
    int progress = 7;
};

using AdPtr = std::shared_ptr<CPData::CrossPromotionAdMetaData>;

class SetRequestState final : public VantrelModules::CrossPromotion::Cloud::IRequestStateHandler {
public:
    void SetLastSuccessfulRequestTimestamp(runtime::util::DateTime dateTime) override { last = dateTime; }
    runtime::util::DateTime GetLastSuccessfulRequestTimestamp() override { return last; }
    // Stays at the minimum date until a request succeeds or a test sets it.
    runtime::util::DateTime last = runtime::util::DateTime::MinValue;
};

// Each request waits until the test answers it: an ad, no ad (a success) or a failure.
class AnsweredAdCloud final : public VantrelModules::CrossPromotion::Cloud::ICrossPromotionAdCloud {
public:
    AnsweredAdCloud(std::shared_ptr<SetRequestState> state, std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> clock) : state(std::move(state)), clock(std::move(clock)) {}
    // The list and the result are taken by value, so they live in the coroutine while it waits
    // across frames.
    Fibers::Coroutine GetCrossPromotionAd(std::vector<std::string> installedApps, int userProgress,
                                          Fibers::EnumeratorResult<AdPtr> result) override {
        // Recorded before the wait, so a test can check what was asked before it answers.
        requests.push_back({std::move(installedApps), userProgress});
        while (answers.empty()) co_yield nullptr;
        // Copied before the pop, which destroys the queued element. Each request uses up one
        // answer in order, and one queued beforehand is taken without waiting a frame.
        const Answer answer = answers.front();
        answers.pop_front();
        // Only a success moves the timestamp. An answer of {true, nullptr} means no ad but stamps
        // the time; {false, nullptr} gives the caller the same empty ad and leaves the time alone.
        if (answer.success) state->SetLastSuccessfulRequestTimestamp(clock->UtcNow());
        result.Set(answer.ad);
    }
    struct Answer {
        bool success;
        AdPtr ad;
    };
    struct Request {
        std::vector<std::string> installed;
        int progress;
    };
    // Held jointly with the test, which can read the timestamp after an answer.
    std::shared_ptr<SetRequestState> state;
    std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> clock;
    std::deque<Answer> answers;
    std::vector<Request> requests;
};

// The text must parse to a JSON object, because the result is dereferenced directly.
inline std::shared_ptr<CPData::CrossPromotionAdMetaData> AdFromJson(const std::string& json) {
    return std::make_shared<CPData::CrossPromotionAdMetaData>(
        CPData::CrossPromotionAdMetaData::FromJson(*VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(json)));
}

// An interstitial of "com.example.other" with both image creatives and no video.
inline std::shared_ptr<CPData::CrossPromotionAdMetaData> ImageAd(const std::string& requestId = "r1") {
    // The request id is pasted in without escaping, so it must not contain quotes or backslashes.
    // Campaign and package are the same for every ad made here; the id is what sets two apart.
    return AdFromJson(R"({"requestId":")" + requestId + R"(","campaignId":"c1","packageName":"com.example.other",
        "assetImage":{"portrait":{"id":"ip","url":"https://cdn/p.png","name":"p.png"},
                      "landscape":{"id":"il","url":"https://cdn/l.png","name":"l.png"}}})");
}

}  // namespace crosspromotion_test
