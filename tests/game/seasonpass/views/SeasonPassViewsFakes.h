// The season views' test world: an activation, a data provider, a progression and a play-level
// controller whose answers a test sets, bundle downloads that answer after a number of frames,
// and an engine stepped frame by frame with the fibers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/storage/AssetBundle.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "services/localisation/L.h"
#include "tests/support/BracketLocalization.h"
#include "ui/toolkit/ToolkitRegistration.h"

namespace seasonviews_test {

namespace SP = VantrelModules::SeasonPass;
namespace Automatic = VantrelModules::AutomaticAssetBundles;

// Lets season views and asset code run without a live season or a network. The fakes keep their
// state in public fields that a test writes and their getters read on each call, and events are
// raised by the test itself. A download request takes a copy of the current script and plays it as
// a coroutine, one yield for each scripted frame. The fixture moves engine and fibers on together
// in Frame, so scripted downloads and views share one clock.
class FakeActivation final : public SP::ISeasonPassActivation {
public:
    // While inactive the season has an empty id and -1 seconds left. While active it reports the
    // same 3600 seconds however many frames pass, so it does not run out by itself.
    std::string FeatureID() override { return active ? featureId : std::string(); }
    // The interface's activation calls leave this fake untouched. A test changes the state through
    // Activate or by writing the active field, and the second way raises no event.
    void ActivateFeature() override {}
    void ActivateLocalFeature() override {}
    void DeactivateFeature() override {}
    bool ShouldActivateFeature() override { return false; }
    bool ShouldActivateLocalFeature(std::int32_t) override { return false; }
    bool ShouldDeactivateFeature() override { return false; }
    bool HasActiveFeature() override { return active; }
    std::int32_t GetSecondsLeft() override { return active ? 3600 : -1; }
    bool FeatureEnabled() override { return enabled; }
    engine::EventView<InstancePtr> FeatureActivated() override { return activated; }
    engine::EventView<InstancePtr> FeatureDeactivated() override { return deactivated; }
    std::shared_ptr<SP::SeasonPassInstanceCustomData> GetInstanceCustomData() override { return nullptr; }
    engine::EventView<> AboutToDeactivateFeature() override { return aboutToDeactivate; }
    void OnBeginFeatureDeactivation() override {}

    // The flag is set before the event, so a subscriber that asks HasActiveFeature from its
    // handler gets true. The event carries a null instance. A second call raises it again although
    // the season is already active, which is how tests provoke a retry.
    void Activate() {
        active = true;
        activated.Invoke(nullptr);
    }

    bool active = false;
    bool enabled = true;
    std::string featureId = "season-7";
    // Activate raises the first of these. The deactivation events stay silent unless a test
    // invokes them.
    engine::Event<InstancePtr> activated, deactivated;
    engine::Event<> aboutToDeactivate;
};

class FakeDataProvider final : public SP::ISeasonPassFeatureDataProvider {
public:
    std::shared_ptr<SP::SeasonPassMetadata> GetSeasonPassMetadata() override { return metadata; }
    std::shared_ptr<SP::SeasonPassTypeCustomData> GetSeasonPassTypeCustomData() override { return nullptr; }
    // Starts as empty metadata rather than null, so a test can fill in its Rewards directly, and
    // each caller gets the same object.
    std::shared_ptr<SP::SeasonPassMetadata> metadata = std::make_shared<SP::SeasonPassMetadata>();
};

class FakeProgression final : public SP::ISeasonPassProgression {
public:
    std::int32_t GetPoints() override { return 0; }
    std::int32_t GetStage() override { return 0; }
    std::int32_t GetPointsRemainingForStage(std::int32_t) override { return 0; }
    bool HasPurchasedSeasonPass() override { return purchased; }
    // Collected rewards are kept by stage number, free and premium apart, so one stage can be
    // collected on one side and open on the other. OnRewardsClaimed does not write to these sets;
    // a test fills them.
    bool HasCollectedFreeReward(std::int32_t stage) override { return freeCollected.contains(stage); }
    bool HasCollectedPremiumReward(std::int32_t stage) override { return premiumCollected.contains(stage); }
    void OnPointsAdded(std::int32_t) override {}
    void OnSeasonPassPurchased() override {}
    void OnUnclaimedRewardsClaimed(const SP::SeasonPassMetadata&) override {}
    void OnRewardsClaimed(SP::SeasonPassRewardsCategoryEnum, std::int32_t) override {}
    runtime::util::DateTime GetAboutToEndViewShownTimestamp() override { return {}; }
    void OnAboutToEndViewShown(runtime::util::DateTime) override {}
    std::int32_t GetNumberOfTimesAboutToEndViewShown() override { return 0; }
    engine::EventView<> SeasonPassPurchased() override { return none; }
    engine::EventView<> SeasonPassPointsAdded() override { return none; }
    engine::EventView<> UnclaimedRewardsClaimed() override { return none; }

    bool purchased = false;
    std::set<std::int32_t> freeCollected, premiumCollected;
    // One event stands behind all three views above, so invoking it would reach the subscribers of
    // purchase, points and claims alike.
    engine::Event<> none;
};

class FakePlayLevelController final : public SP::ISeasonPassPlayLevelController {
public:
    engine::EventView<int, int> PointsForLevelAttemptCalculated() override { return calculated; }
    int GetPointsToBeGainedFromLevelAttempt(const levels::LevelProxy&) override { return levelPoints; }
    int GetPointsToBeGainedFromCurrentLevelAttempt() override { return current; }
    int GetPointsToBeGainedFromNextLevelAttempt() override { return next; }
    // Strictly less: with current 30 and next 20 the answer is true, with 20 and 20 it is false.
    bool WillWorsePointsBeObtained() override { return next < current; }

    int levelPoints = 0, current = 0, next = 0;
    engine::Event<int, int> calculated;
};

// Special rewards known by id: their prize names and categories; loads and displays are recorded.
class FakeSpecialRewards final : public SP::ISeasonPassSpecialRewardsRegistry {
public:
    // A prize name is what makes a reward exist here. An id entered in categories alone has a
    // category but does not exist.
    bool DoesSpecialRewardExists(const std::string& id) override { return names.contains(id); }
    std::optional<std::string> GetLocalizedPrizeNameForReward(const std::string& id) override {
        const auto found = names.find(id);
        // An unknown id gives no value at all, which a caller can tell from a known id whose name
        // is empty.
        return found == names.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void LoadAndDisplaySpecialReward(engine::GameObject* presenter, const std::string& id, int retryCount) override {
        // Id, retry count and a null presenter go into one string, so a single comparison checks
        // all three: "hat@2", or "hat@2 without presenter".
        displayed.push_back(id + "@" + std::to_string(retryCount) + (presenter ? "" : " without presenter"));
    }
    void LoadSpecialReward(const std::string& id) override { loaded.push_back(id); }
    // Ends at its first step without yielding, so code that waits for the animation goes on at
    // once.
    Fibers::Coroutine AnimateReward(std::shared_ptr<OmbrelUI::IViewPresenter>, VantrelModules::SeasonPass::GameItem) override { co_return; }
    bool IsGameItemSpecialReward(const VantrelModules::SeasonPass::GameItem&) override { return false; }
    std::optional<std::string> GetCategory(const std::string& id) override {
        const auto found = categories.find(id);
        return found == categories.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    void RegistrySpecialReward(std::shared_ptr<SP::ISeasonPassSpecialRewardProvider>) override {}
    std::vector<SP::SeasonPassItemRewardData> GetSortedRewardsByPriority(const std::vector<SP::SeasonPassItemRewardData>& rewards) override {
        // The order is left as given, so tests that use this fake see rewards in the order they
        // were configured.
        return rewards;
    }
    bool IsRewardPreviewItem(const std::string& id) override { return id == SP::SeasonPassSpecialRewardsRegistry::PreviewItemId; }

    std::map<std::string, std::string> names, categories;
    std::vector<std::string> loaded, displayed;
};

// An ordinary reward has an item id and no special id. The tests write a special one the other way
// round, as in Reward("", 1, "hat").
inline SP::SeasonPassItemRewardData Reward(std::string itemId, int amount, std::string specialId = {},
                                           SP::SeasonPassSpotlightDisplayMode mode = SP::SeasonPassSpotlightDisplayMode::DontShow) {
    SP::SeasonPassItemRewardData reward;
    reward.ItemId = std::move(itemId);
    reward.Amount = amount;
    reward.SpecialItemId = std::move(specialId);
    reward.SpotlightDisplayMode = mode;
    return reward;
}

// Sets the stage number and the two reward lists; the remaining fields of the config keep their
// defaults.
inline SP::SeasonPassRewardsConfig Stage(int stage, std::vector<SP::SeasonPassItemRewardData> free, std::vector<SP::SeasonPassItemRewardData> premium) {
    SP::SeasonPassRewardsConfig config;
    config.Stage = stage;
    config.FreeRewards = std::move(free);
    config.PremiumRewards = std::move(premium);
    return config;
}

// What a download answers, after how many frames.
struct DownloadScript {
    // With 0 the answer arrives in the download's first step, before any yield. With 2 it takes
    // two yields, so the third step brings it.
    int frames = 0;
    std::shared_ptr<engine::AssetBundle> bundle;
    // A text here wins over the bundle: the answer then carries the error and no asset bundle,
    // even when one is set above.
    std::string error;
};

class ScriptedRequest final : public Automatic::IDownloadRequest {
public:
    explicit ScriptedRequest(DownloadScript script) : script(std::move(script)) {}
    Fibers::Coroutine Download(Fibers::EnumeratorResult<Automatic::DownloadResult> result, Automatic::ProgressCallback onProgress) override {
        // Run is static and takes its arguments by value, so they live in the coroutine's own
        // frame. The download can therefore go on after the request object is gone.
        return Run(script, std::move(result), std::move(onProgress));
    }

private:
    static Fibers::Coroutine Run(DownloadScript script, Fibers::EnumeratorResult<Automatic::DownloadResult> result, Automatic::ProgressCallback onProgress) {
        for (int frame = 0; frame < script.frames; ++frame) {
            // For four frames the reports are 0, 0.25, 0.5 and 0.75; 1 is not reached. With no
            // frames the loop is skipped, so nothing is reported and nothing is divided by zero.
            // The callback may be empty and is tested first.
            if (onProgress) onProgress(static_cast<float>(frame) / static_cast<float>(script.frames));
            co_yield nullptr;
        }
        Automatic::DownloadResult answer;
        if (!script.error.empty())
            answer.error = script.error;
        else
            answer.assetBundle = script.bundle;
        // The result reaches the waiting caller through this handle, and it is set once, after the
        // last yield.
        result.Set(answer);
    }
    DownloadScript script;
};

// Every request answers the current script; requests are counted.
class ScriptedRequests final : public Automatic::IDownloadRequestFactory, public Automatic::IExistenceQuerier {
public:
    std::shared_ptr<Automatic::IDownloadRequest> CreateRequest(const Automatic::IAssetIdentifier& id) override {
        // Noted for each request, so the size of the list is the number of attempts and a test can
        // tell a new download from one that was not started.
        ids.push_back(id.Id());
        // The script is copied here. A change to it affects later requests, not one already handed
        // out, so a test has to set it before the step that starts the download.
        return std::make_shared<ScriptedRequest>(script);
    }
    // Both answers are the same for any identifier and independent of the script. A test can thus
    // claim a cached bundle and still script an error, which plays a cached archive that does not
    // load.
    bool DoesAssetBundleExist(const Automatic::IAssetIdentifier&) override { return listed; }
    bool IsAssetBundleCached(const Automatic::IAssetIdentifier&) override { return cached; }

    DownloadScript script;
    bool listed = true;
    bool cached = false;
    std::vector<std::string> ids;
};

// An engine made current for the test, texts in brackets once translated, stepped one frame of 1/60 s at a time with the fibers.
class SeasonViewsEngineTest : public ::testing::Test {
protected:
    SeasonViewsEngineTest() {
        // Component types must be known to the registry before a template that names them is
        // instantiated, so this happens before any test body.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        SP::RegisterSeasonPassWidgetComponents(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<test_support::BracketLocalization>());
    }
    ~SeasonViewsEngineTest() override {
        // This body runs before the engine member is destroyed, so fibers end while the engine
        // they may refer to still exists. Fibers and the localisation runtime are static, and
        // whatever was left in them would carry over into the next test.
        Fibers::FiberCtrl::TerminateAll();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The engine steps first and the fibers after it, so a coroutine resumed in a frame
            // sees that frame's engine state. A coroutine that yields once per step advances once
            // per Frame.
            engine.Step(1.0f / 60.0f);
            Fibers::FiberCtrl::ForceUpdate();
        }
    }
    engine::Engine engine;
};

}  // namespace seasonviews_test
