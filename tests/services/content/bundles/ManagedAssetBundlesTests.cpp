// Managed bundles: consuming changes, and the stand-in manager telling its handlers.
#include "services/content/bundles/StandInAssetBundleManager.h"

#include <gtest/gtest.h>

namespace VantrelModules::Content {
namespace {

using State = ManagedAssetbundle::State;

TEST(ManagedAssetbundleTest, ConsumesOnlyWhatAwaitsConsumption) {
    // One row: the state before, the unload flag, and the state and the bundle's unloaded mark
    // expected after.
    struct Case {
        State before;
        bool unload;
        State after;
        bool unloaded;
    };
    // On its own, without a manager, the record ends at CONSUMED even when it unloads, and it
    // keeps its pointer to the unloaded bundle. From LOADING or CONSUMED the flag has no effect.
    for (const Case c : {Case{State::AWAITING_CONSUMPTION, false, State::CONSUMED, false}, Case{State::AWAITING_CONSUMPTION, true, State::CONSUMED, true},
                         Case{State::LOADING, true, State::LOADING, false}, Case{State::CONSUMED, true, State::CONSUMED, false}}) {
        ManagedAssetbundle bundle("Main");
        // A new bundle for each row, so an unload in one row cannot show in the next.
        bundle.assetBundle = engine::AssetBundle::FromAssets("Main", {{"a", "{}"}});
        bundle.currentState = c.before;
        bundle.ConsumeChanges(c.unload);
        EXPECT_EQ(bundle.CurrentState(), c.after);
        EXPECT_EQ(bundle.AssetBundle()->IsUnloaded(), c.unloaded);
    }
}

struct Recorder : IManagedAssetBundleHandler {
    void OnStateChanged(ManagedAssetbundle& bundle, State state) override { heard.emplace_back(bundle.AssetBundleName(), state); }
    std::vector<std::pair<std::string, State>> heard;
};

TEST(StandInAssetBundleManagerTest, TellsLiveHandlersOfTheirBundle) {
    StandInAssetBundleManager manager;
    auto main = std::make_shared<Recorder>();
    auto gone = std::make_shared<Recorder>();
    const auto record = manager.RegisterManagedAssetBundleHandler("Main", main);
    manager.RegisterManagedAssetBundleHandler("Main", gone);
    // This was the last owner, so the manager has to pass over a handler that no longer exists
    // when it tells "Main".
    gone.reset();
    EXPECT_EQ(record->CurrentState(), State::NONE);
    // No handler is registered for "Daily", so `main` must not hear of it.
    manager.SetState("Daily", State::AVAILABLE);
    manager.SetState("Main", State::UNLOADED, nullptr, AssetBundleInfo{"u", "f", std::nullopt, std::nullopt});
    EXPECT_EQ(main->heard, (std::vector<std::pair<std::string, State>>{{"Main", State::UNLOADED}}));
    EXPECT_EQ(record->GetAssetBundleInfo().Filename, "f");
    // There is one record per name: the registration returned the same object that Bundle() finds.
    EXPECT_EQ(record, manager.Bundle("Main"));
}

}  // namespace
}  // namespace VantrelModules::Content
