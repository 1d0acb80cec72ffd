// The start-and-stop logic single-instance features share, over a manager that counts what it is
// asked and over the real manager.
#include <gtest/gtest.h>

#include "services/liveops/features/manager/FeatureActivationBase.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;

namespace {

// Answers as set and counts every question.
class CountingFeatureManager : public IFeatureManager {
public:
    // A member passed here is an lvalue, so it takes the reference overload of Ask and the view is
    // built from the event this fake owns.
    engine::EventView<> OnFeatureListUpdated() override { return Ask(listUpdated); }
    engine::EventView<InstancePtr> OnFeatureActivated() override { return Ask(activated); }
    engine::EventView<InstancePtr> OnFeatureDeactivated() override { return Ask(deactivated); }
    std::int32_t ServerTime() override { return Ask(0); }
    // The handler argument is ignored: one stored instance stands for the running feature of
    // whichever type is asked about.
    InstancePtr GetActivatedFeature(IFeatureTypeHandler&) override { return Ask(instance); }
    InstancePtr GetActivatedFeature(IFeatureTypeHandler&, const std::string&) override { return Ask(instance); }
    FeatureDataPtr GetAvailableFeature(IFeatureTypeHandler&) override { return Ask(feature); }
    InstanceList GetActivatedFeatures(IFeatureTypeHandler&) override { return Ask(InstanceList{}); }
    FeatureList GetAllCloudUpcomingFeatures() override { return Ask(FeatureList{}); }
    std::vector<std::string> GetDeactivatedFeatureIds() override { return Ask(std::vector<std::string>{}); }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedFeatureInstanceData&) override { return Ask(0); }
    std::int32_t GetStabilizedTimeLeftToFeatureDurationEnd(IFeatureTypeHandler&) override { return Ask(0); }
    std::int32_t GetTimeLeftToFeatureStart(const FeatureData&) override { return Ask(0); }
    std::int32_t GetStabilizedTimeLeftToFeatureActivationWindowClose(const FeatureData&) override { return Ask(0); }
    FeatureList GetAvailableFeatures(IFeatureTypeHandler&) override { return Ask(FeatureList{}); }
    bool CanActivateFeature(IFeatureTypeHandler&) override { return Ask(canActivate); }
    bool CanActivateFeature(IFeatureTypeHandler&, const FeatureDataPtr&) override { return Ask(canActivate); }
    bool CanActivateLocalFeature(IFeatureTypeHandler&) override { return Ask(canActivate); }
    // Derived from the stored instance rather than from a flag of its own, so setting that one
    // field makes the activated and has-active answers agree.
    bool HasActiveFeature(IFeatureTypeHandler&) override { return Ask(instance != nullptr); }
    FeatureDataPtr GetFeature(IFeatureTypeHandler&) override { return Ask(feature); }
    FeatureDataPtr GetFeature(IFeatureTypeHandler&, const std::string&) override { return Ask(feature); }
    InstancePtr ActivateFeature(IFeatureTypeHandler&) override { return Ask(instance); }
    InstancePtr ActivateFeature(IFeatureTypeHandler&, const FeatureDataPtr&) override { return Ask(instance); }
    InstancePtr ActivateLocalFeature(IFeatureTypeHandler&, std::int32_t) override { return Ask(instance); }
    bool ShouldDeactivateFeature(IFeatureTypeHandler&) override { return Ask(false); }
    bool ShouldDeactivateFeature(IFeatureTypeHandler&, const InstancePtr&) override { return Ask(false); }
    // With no value to hand back there is nothing for Ask to wrap, so the void methods raise the
    // count themselves.
    void DeactivateFeature(IFeatureTypeHandler&) override { ++questions; }
    void DeactivateFeature(IFeatureTypeHandler&, const InstancePtr&) override { ++questions; }
    std::shared_ptr<FeatureMetaData> GetFeatureInstanceMetaDataObject(const FeatureDataPtr&, const core::reflection::TypeInfo*) override {
        return Ask(metaData);
    }
    // The null literal passes through the moving overload of Ask as std::nullptr_t and turns into
    // an empty pointer on return.
    std::shared_ptr<FeatureTypeCustomData> GetFeatureTypeCustomData(IFeatureTypeHandler&) override { return Ask(nullptr); }
    std::shared_ptr<engine::Texture2D> LoadTextureFromCache(IFeatureTypeHandler&, const std::string&) override { return Ask(nullptr); }
    InstanceList GetAllActivatedFeatures() override { return Ask(InstanceList{}); }
    // The interface returns a reference, so the answer has to be a member that outlives the call.
    // A temporary list would leave the caller with a dangling reference.
    const std::vector<HandlerPtr>& GetAllFeatureHandlers() override { return Ask(handlers); }
    InstanceList GetAllActivatedFeaturesUnfiltered() override { return Ask(InstanceList{}); }
    Content::DownloadResult LoadAssetBundleFromCache(const std::string&) override { return Ask(Content::DownloadResult{}); }
    void RegisterFeatureHandlers(const std::vector<HandlerPtr>&) override { ++questions; }
    void RegisterFeatureHandler(const HandlerPtr&) override { ++questions; }

    // Running total over the whole life of the fake. A test that cares about one call compares it
    // with an earlier reading.
    int questions = 0;
    // One flag answers all three CanActivate methods, so a refusal covers offered and local
    // features alike.
    bool canActivate = true;
    FeatureDataPtr feature = MakeFeature("star-1", "star-tournament");
    // Null means nothing is running, which is the starting state.
    InstancePtr instance;
    std::shared_ptr<FeatureMetaData> metaData = std::make_shared<StarMetaData>();
    std::vector<HandlerPtr> handlers;
    engine::Event<> listUpdated;
    engine::Event<InstancePtr> activated;
    engine::Event<InstancePtr> deactivated;

private:
    // Chosen for lvalues, since partial ordering prefers T& over the forwarding T&&. It returns
    // the member itself, which lets GetAllFeatureHandlers pass a reference on.
    template <class T>
    T& Ask(T& answer) {
        ++questions;
        return answer;
    }
    // Chosen for temporaries such as 0 or an empty list. It returns by value because the temporary
    // is gone once the calling expression ends.
    template <class T>
    T Ask(T&& answer) {
        ++questions;
        return std::move(answer);
    }
};

// The smallest concrete activation: its hooks answer from public fields and write to a log, so a
// test can see which hooks the base reached and in what order.
class StarActivation : public FeatureActivationBase<StarMetaData> {
public:
    StarActivation(std::shared_ptr<IFeatureManager> manager, std::shared_ptr<IFeatureTypeHandler> handler)
        : FeatureActivationBase(std::move(manager), std::move(handler)) {}

    bool FeatureEnabled() override {
        ++asked;
        return enabled;
    }
    // Opens the base's typed lookup to the tests. The result is null while no instance runs.
    std::shared_ptr<StarInstanceData> RunningData() { return GetFeatureInstanceData<StarInstanceData>(); }

    bool enabled = true;
    // The feature's own verdict, returned by both the offered and the local hook.
    bool likes = true;
    int asked = 0;
    std::vector<std::string> log;

protected:
    // Seconds a local instance runs. A local start in the last test therefore has 600 seconds
    // left.
    std::int32_t LocalFeatureDuration() override { return 600; }
    // Logs whether metadata arrived, so the log tells a decision made on real metadata from one
    // made on null.
    bool ShouldActivateFeatureInternal(const std::shared_ptr<StarMetaData>& metaData) override {
        log.push_back(metaData ? "decide on metadata" : "decide without metadata");
        return likes;
    }
    // The level goes into the log to prove that the caller's argument reaches the hook unchanged:
    // a call with 7 logs "decide local at level 7".
    bool ShouldActivateLocalFeatureInternal(std::int32_t unlockedLevelIndex) override {
        log.push_back("decide local at level " + std::to_string(unlockedLevelIndex));
        return likes;
    }
    void SetupFeatureInstance(const InstancePtr& instance) override { log.push_back("set up " + (instance ? instance->Id() : "none")); }
};

TEST(FeatureActivationBaseAlone, WithTheFeatureSwitchedOffNothingElseIsAsked) {
    auto manager = std::make_shared<CountingFeatureManager>();
    StarActivation activation(manager, std::make_shared<StarHandler>());
    activation.enabled = false;
    // Read after construction, so anything the constructor asks of the manager does not count
    // against the two decisions below.
    const int questionsBefore = manager->questions;
    EXPECT_FALSE(activation.ShouldActivateFeature());
    EXPECT_FALSE(activation.ShouldActivateLocalFeature(12));
    EXPECT_EQ(manager->questions, questionsBefore);
    EXPECT_TRUE(activation.log.empty());
}

TEST(FeatureActivationBaseAlone, TheDecisionsInOrder) {
    struct Case {
        const char* what;
        bool canActivate, likes, running;
        bool expectOffered, expectLocal;
        std::vector<std::string> log;
    };
    // An empty log means the refusal came before the feature's own hook was consulted. In the last
    // row the fake still says yes to an offered start, yet the local start is turned down because
    // an instance is present, and its hook is never reached.
    const Case cases[] = {
        {"all hold", true, true, false, true, true, {"decide on metadata", "decide local at level 7"}},
        {"the feature declines", true, false, false, false, false, {"decide on metadata", "decide local at level 7"}},
        {"the manager refuses", false, true, false, false, false, {}},
        {"an instance runs", true, true, true, true, false, {"decide on metadata"}},
    };
    for (const Case& c : cases) {
        auto manager = std::make_shared<CountingFeatureManager>();
        manager->canActivate = c.canActivate;
        if (c.running)
            manager->instance = std::make_shared<ActivatedFeatureInstanceData>(
                std::make_shared<StarInstanceData>(), std::make_shared<FeatureInstanceActivationData>(manager->feature, 1));
        StarActivation activation(manager, std::make_shared<StarHandler>());
        activation.likes = c.likes;
        // The offered decision must be asked before the local one, because the expected logs list
        // their entries in that order.
        EXPECT_EQ(activation.ShouldActivateFeature(), c.expectOffered) << c.what;
        EXPECT_EQ(activation.ShouldActivateLocalFeature(7), c.expectLocal) << c.what;
        EXPECT_EQ(activation.log, c.log) << c.what;
    }
}

class FeatureActivationBaseTest : public ManagerTest {
public:
    FeatureActivationBaseTest() { manager->RegisterFeatureHandlers({star, other}); }
    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>();
    // The same handler class under another type id, so the two differ to the manager by type
    // alone.
    std::shared_ptr<StarHandler> other = std::make_shared<StarHandler>("level-release");
};

TEST_F(FeatureActivationBaseTest, WithoutAnInstanceTheIdIsEmptyAndNoSecondsAreLeft) {
    StarActivation activation(manager, star);
    EXPECT_EQ(activation.FeatureID(), "");
    // Minus one keeps "no instance" apart from an instance whose time has just run out.
    EXPECT_EQ(activation.GetSecondsLeft(), -1);
    EXPECT_FALSE(activation.HasActiveFeature());
    EXPECT_EQ(activation.RunningData(), nullptr);
}

TEST_F(FeatureActivationBaseTest, StartsSetsUpAndEndsItsOneInstance) {
    StarActivation activation(manager, star);
    std::vector<std::string> heard;
    auto onStart = activation.FeatureActivated().Subscribe([&](const auto& i) { heard.push_back("activated " + i->Id()); });
    auto onEnd = activation.FeatureDeactivated().Subscribe([&](const auto& i) { heard.push_back("deactivated " + i->Id()); });
    // At time 1000 the window is still open for 99000 seconds, so the 3600 seconds left further
    // down come from the duration limit and not from the window's end.
    Offer({Feature("star-1", "star-tournament", 100, 100000, 3600)});
    manager->ServerTimeUpdated(1000);
    manager->Stabilized().SyncTime(manager->Clock());

    ASSERT_TRUE(activation.ShouldActivateFeature());
    activation.ActivateFeature();
    // The decision hook runs during the question and the setup hook during the activation, once
    // each.
    EXPECT_EQ(activation.log, (std::vector<std::string>{"decide on metadata", "set up star-1"}));
    EXPECT_EQ(activation.FeatureID(), "star-1");
    EXPECT_EQ(activation.GetSecondsLeft(), 3600);
    ASSERT_NE(activation.RunningData(), nullptr);
    EXPECT_EQ(activation.RunningData()->Stars, 3);
    EXPECT_FALSE(activation.ShouldActivateFeature()) << "one instance at a time";

    // Uses up the whole duration, taking the time left from 3600 to 0.
    Advance(3600);
    EXPECT_TRUE(activation.ShouldDeactivateFeature());
    activation.DeactivateFeature();
    EXPECT_EQ(heard, (std::vector<std::string>{"activated star-1", "deactivated star-1"}));
    // Ending the instance brings back the empty id seen before any start.
    EXPECT_EQ(activation.FeatureID(), "");
}

TEST_F(FeatureActivationBaseTest, OnlyThisTypesEndingsAreRaised) {
    StarActivation activation(manager, star);
    int endings = 0;
    auto onEnd = activation.FeatureDeactivated().Subscribe([&](const auto&) { ++endings; });
    manager->ServerTimeUpdated(1000);
    // Goes straight to the shared manager with the other type, so the manager reports an ending
    // that this activation has to filter out.
    auto others = manager->ActivateLocalFeature(*other, 60);
    manager->DeactivateFeature(*other, others);
    EXPECT_EQ(endings, 0);

    ASSERT_TRUE(activation.ShouldActivateLocalFeature(3));
    activation.ActivateLocalFeature();
    // The other type already used local-1000 in this same second. Ids are shared across types and
    // stay taken after an ending, hence the suffix.
    EXPECT_EQ(activation.FeatureID(), "local-1000-2") << "local-1000 is the ended instance of the other type";
    EXPECT_EQ(activation.GetSecondsLeft(), 600);
    // Ended through the manager rather than through the activation, and still raised, because the
    // activation relays what the manager reports.
    manager->DeactivateFeature(*star);
    EXPECT_EQ(endings, 1);
}

}  // namespace
