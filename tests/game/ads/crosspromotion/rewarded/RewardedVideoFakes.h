// Stand-ins around a cross-promotion rewarded video: an ad that records its reports and plays a
// video the test sets the length of, a retriever and updater the test fills, a view controller
// that records what the players told it, and a basic dialog the test answers.
#pragma once

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/crosspromotion/rewarded/RewardedVideoProvider.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/views/UIView.h"

namespace rewarded_test {

namespace RV = VantrelModules::CrossPromotion::RewardedVideos;
namespace CPData = VantrelModules::CrossPromotion::Cloud::Data;
using VantrelModules::CrossPromotion::General::Ads::AdGroupContext;
using VantrelModules::CrossPromotion::General::Ads::ICrossPromotionAd;

// Ties the fake ad to the headless playback: the ad returns this path, and its clip is registered
// under the same key.
inline const std::string kVideoPath = "/cache/video/ad.mp4";

// Its video lasts `seconds` at 30 frames a second; the creative announces `durationMs`.
class FakeAd final : public ICrossPromotionAd {
public:
    // The clip's length and the announced duration are set separately, so a test can make them
    // disagree. The frame count is cut to a whole number: 2.5 seconds gives 75 frames, 0.05 gives
    // 1. The clip table is shared, so a second FakeAd replaces the first one's clip.
    FakeAd(int durationMs, double seconds) {
        creative.Duration = durationMs;
        engine::VideoPlayback::Current().clips[kVideoPath] = {static_cast<std::int64_t>(seconds * 30.0), 30.0};
    }
    std::string GetVideoPath() override { return kVideoPath; }
    // Makes a new texture on each call, so two results can't be compared by pointer. The sizes,
    // 3x5 here and 1x1 for the button, tell the two images apart.
    std::shared_ptr<engine::Texture2D> GetImage() override { return std::make_shared<engine::Texture2D>(3, 5); }
    std::shared_ptr<engine::Texture2D> GetButtonImage() override { return std::make_shared<engine::Texture2D>(1, 1); }
    // Points into this ad, so the result is valid only while the ad lives. A test can change
    // `creative` and the players will see it.
    const CPData::CrossPromotionVideoAdCreative* GetVideoCreative() override { return &creative; }
    void EnsureIsCached() override {}
    bool IsCached() override { return true; }
    void ReportAsShown(const AdGroupContext& context) override { reports.push_back("shown " + context.ToString()); }
    void ReportAsClicked(const AdGroupContext& context) override { reports.push_back("clicked " + context.ToString()); }
    void ReportAsCompletedWatching(const AdGroupContext& context) override { reports.push_back("completed " + context.ToString()); }
    void ReportAsClosed(const AdGroupContext& context) override { reports.push_back("closed " + context.ToString()); }
    bool CanShowInThisSession() override { return true; }
    bool HasExpired() override { return false; }
    // Completes at once, inside the call, and leaves no report, unlike SendToStoreOrLaunchGame,
    // which records "store" first. Both need a callable callback, since an empty std::function
    // throws when invoked.
    void OpenEmbeddedStoreIfPossible(const AdGroupContext&, std::function<void()> onComplete) override { onComplete(); }
    void SendToStoreOrLaunchGame(const AdGroupContext& context, std::function<void()> onComplete) override {
        reports.push_back("store " + context.ToString());
        onComplete();
    }
    const CPData::CrossPromotionAdMetaData& Data() const override { return data; }
    // Compares the whole string, so the context's text has to be part of the argument, after the
    // word and a space.
    int Count(const std::string& report) const { return static_cast<int>(std::count(reports.begin(), reports.end(), report)); }

    CPData::CrossPromotionVideoAdCreative creative;
    CPData::CrossPromotionAdMetaData data;
    std::vector<std::string> reports;
};

// Holds one ad until a show asks for the next.
class HeldAdRetriever final : public VantrelModules::CrossPromotion::General::Ads::AdModels::ICrossPromotionAdRetriever {
public:
    std::shared_ptr<ICrossPromotionAd> GetPromotion() override { return ad; }
    std::shared_ptr<ICrossPromotionAd> GetPresentablePromotion() override { return ad; }
    bool IsRequesting() override { return requesting; }
    // Leaves the retriever without an ad and still requesting. Nothing in this class ends that
    // state, so the test has to set `ad` and `requesting` itself to play the arrival of the next
    // one.
    void RequestNewPromotion() override {
        ++newPromotions;
        ad.reset();
        requesting = true;
    }
    std::shared_ptr<ICrossPromotionAd> ad;
    bool requesting = false;
    int newPromotions = 0;
};

class CountingUpdater final : public VantrelModules::CrossPromotion::General::Ads::AdModels::ICrossPromotionAdUpdater {
public:
    void UpdateCrossPromotionAd() override { ++updates; }
    int updates = 0;
};

// What the players told their view.
class RecordingViewController final : public RV::IRewardedVideoViewController {
public:
    bool IsViewOpen() override { return open; }
    void ShowView() override { open = true; }
    void CloseView() override { open = false; }
    // `object` refers to the latest view object. A second call replaces the pointer but doesn't
    // destroy the earlier object.
    engine::VideoPlayer* AddAndGetVideoPlayer() override {
        object = engine::Engine::Current().CreateGameObject("VideoView");
        ++added;
        return object->AddComponent<engine::VideoPlayer>();
    }
    // Counts the call and leaves the player in place, so a test can still inspect it after
    // removal.
    void RemoveVideoPlayer() override { ++removed; }
    void SetVideoPlaying() override { calls.push_back("playing"); }
    void SetVideoEnded() override { calls.push_back("ended"); }
    void SetTimeRemaining(float secondsRemaining) override { remaining.push_back(secondsRemaining); }
    // Starts open, so players can be driven without a ShowView call. A test of a closed view has
    // to clear it.
    bool open = true;
    int added = 0, removed = 0;
    engine::GameObject* object = nullptr;
    // Holds just the state changes in order. The remaining times go to their own list, so frequent
    // updates don't bury "playing" and "ended".
    std::vector<std::string> calls;
    std::vector<float> remaining;
};

// Dialogs as bare views; the test answers the last one with `Answer`.
class AnsweredDialog final : public VantrelModules::OmbrelUi::SharedViewControllers::IBasicDialogViewController {
public:
    OmbrelUI::IUIView* ShowBasicDialogView(const std::optional<std::string>& header, const std::optional<std::string>& message,
                                           const std::optional<std::string>& button0, const std::optional<std::string>& button1) override {
        // A missing text and an empty one are both stored as "", so the record can't tell them
        // apart.
        texts.push_back({header.value_or(""), message.value_or(""), button0.value_or(""), button1.value_or("")});
        last = engine::Engine::Current().CreateGameObject("Dialog")->AddComponent<OmbrelUI::UIView>();
        return last;
    }
    // Polls once per resume and checks before yielding, so a dialog that is already closing gives
    // its result without waiting. The view must stay alive until then, because it is read again
    // after each yield.
    Fibers::Coroutine WaitForClosingResult(OmbrelUI::IUIView* uiView, Fibers::EnumeratorResult<std::any> result) override {
        while (!uiView->IsClosing()) co_yield nullptr;
        result.Set(uiView->ClosingResult());
    }
    // Closes with an int 0, the same result as Answer(0).
    void CloseBasicDialogView(OmbrelUI::IUIView* uiView) override { uiView->Close(std::any(0)); }
    // Acts on the latest dialog, so one must have been shown first: `last` is null until then. The
    // int is wrapped in std::any, and whoever reads the result must cast it back to int.
    void Answer(int button) { last->Close(std::any(button)); }
    std::vector<std::vector<std::string>> texts;
    OmbrelUI::UIView* last = nullptr;
};

class CountingSpinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        messages.push_back(message.value_or(""));
        return engine::Engine::Current().CreateGameObject("Spinner")->AddComponent<OmbrelUI::UIView>();
    }
    // Only counts and leaves the spinner view open. Comparing `closed` with the size of `messages`
    // shows whether each spinner shown was also dismissed.
    void CloseSpinnerView(OmbrelUI::IUIView*) override { ++closed; }
    std::vector<std::string> messages;
    int closed = 0;
};

}  // namespace rewarded_test
