// The merge of the stored feature state with the cloud copy, and the repair of records that no
// longer fit their handlers.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "services/liveops/features/persistence/FeatureStateMerge.h"
#include "tests/services/liveops/features/FeatureFakes.h"
#include "tests/services/liveops/features/manager/ServiceFakes.h"

using namespace features_test;

namespace {

// A star handler that ends the losing instance of a single-instance merge.
class EndingStarHandler final : public StarHandler, public IEndPreviousFeature {
public:
    using StarHandler::StarHandler;
    // Keeps the ids in the order of the calls, so a test can compare the whole list and also
    // notice an instance that was ended twice.
    void EndPreviousInstanceOfFeature(const std::shared_ptr<ActivatedFeatureInstanceData>& instance) override { ended.push_back(instance->Id()); }
    std::vector<std::string> ended;
};

// Answers the merge from plain public fields. The merge and the test share one object, so changing
// a field between two merges changes the next answer without building a new merge.
class FakeMergeContext final : public IFeatureMergeContext {
public:
    std::vector<IFeatureManager::HandlerPtr> Handlers() override { return handlers; }
    bool IsFeatureDeactivated(const std::string& id) override { return deactivated.contains(id); }
    IFeatureManager::FeatureList CloudAvailable() override { return available; }
    IFeatureManager::FeatureList CloudUnavailable() override { return {}; }
    // With no function set, each instance has 0 left and so counts as over. The check also matters
    // because calling an empty std::function throws.
    std::int32_t TimeLeftToFeatureDurationEnd(IFeatureTypeHandler&, const ActivatedFeatureInstanceData& instance) override {
        return timeLeft ? timeLeft(instance) : 0;
    }

    std::vector<IFeatureManager::HandlerPtr> handlers;
    std::set<std::string> deactivated;
    IFeatureManager::FeatureList available;
    std::function<std::int32_t(const ActivatedFeatureInstanceData&)> timeLeft;
};

constexpr const char* kSingle = "star-tournament";
constexpr const char* kMulti = "star-league";

// Holds one handler that allows a single instance and one that allows several, both over
// StarInstanceData. The merge is declared last because its initializer copies the analytics and
// context pointers, which must exist by then. The constructor body fills in the handlers
// afterwards, and they reach the merge through the shared context.
class MergeTest : public ::testing::Test {
protected:
    MergeTest() { context->handlers = {single, multi}; }

    // Builds an activated instance whose start serves both as the feature's start and as the
    // activation time, so a test can tell by the start whose activation was kept. The start is
    // narrowed to 32 bits for the activation and has to fit there.
    static InstancePtr Instance(const std::string& id, const std::string& type, int stars, std::int64_t start = 0) {
        auto data = std::make_shared<StarInstanceData>();
        data->Stars = stars;
        auto instance = std::make_shared<ActivatedFeatureInstanceData>(
            data, std::make_shared<FeatureInstanceActivationData>(MakeFeature(id, type, start), static_cast<std::int32_t>(start)));
        // The class name is stored beside the data and has to match it: the repair drops an
        // instance whose stored name is not one of its handler's.
        instance->CustomDataTypeAsString = std::string(StarInstanceData::QualifiedName);
        return instance;
    }
    // Wraps instances in a type record with a matching class name, so the record passes the repair
    // unless a test overwrites the name. The instances are shared pointers, so a change made
    // through the record shows in the test's own pointers too.
    static std::shared_ptr<FeatureTypeData> Record(std::vector<InstancePtr> instances, int seen = 0) {
        auto typeData = std::make_shared<StarTypeData>();
        typeData->Seen = seen;
        auto record = std::make_shared<FeatureTypeData>(typeData);
        record->CustomDataTypeAsString = std::string(StarTypeData::QualifiedName);
        record->ActivatedFeatureInstanceDatas = std::move(instances);
        return record;
    }
    static std::vector<std::string> Ids(const FeatureTypeData& record) {
        std::vector<std::string> ids;
        for (const auto& instance : record.ActivatedFeatureInstanceDatas) ids.push_back(instance->Id());
        return ids;
    }
    // Works for star instances alone: with other custom data the cast gives null and the
    // dereference is undefined.
    static int Stars(const InstancePtr& instance) { return std::dynamic_pointer_cast<StarInstanceData>(instance->GetCustomInstanceData())->Stars; }

    FeatureTypes types;
    std::shared_ptr<EndingStarHandler> single = std::make_shared<EndingStarHandler>(kSingle, false);
    std::shared_ptr<StarHandler> multi = std::make_shared<StarHandler>(kMulti, true);
    std::shared_ptr<FakeMergeContext> context = std::make_shared<FakeMergeContext>();
    std::shared_ptr<RecordingFeatureManagerAnalytics> analytics = std::make_shared<RecordingFeatureManagerAnalytics>();
    FeatureStateMerge merge{analytics, context};
};

// The two lists of ended ids become one without repeats. Here a, b, c and b, d give a, b, d, c:
// the shared b appears once, and d keeps its place after b instead of going to the end. A repeat
// inside one list goes too, so p, p and q give p, q.
TEST_F(MergeTest, EndedIdsAreInterleavedTheLaterServerTimeKeptAndCloudOnlyTypesTakenOver) {
    FeatureManagerPersistableState device;
    device.DeactivatedFeatures = {"a", "b", "c"};
    device.DeactivatedFeaturesPermanent = {"p", "p"};
    device.ServerTimestamp = 1000;
    FeatureManagerPersistableState cloud;
    cloud.DeactivatedFeatures = {"b", "d"};
    cloud.DeactivatedFeaturesPermanent = {"q"};
    cloud.ServerTimestamp = 900;
    cloud.FeatureTypeDatas["unregistered"] = Record({Instance("u", "unregistered", 1)});
    device.MergeFromOther(cloud, nullptr);  // no merger set: the state's own join
    EXPECT_EQ(device.DeactivatedFeatures, (std::vector<std::string>{"a", "b", "d", "c"}));
    EXPECT_EQ(device.DeactivatedFeaturesPermanent, (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(device.ServerTimestamp, 1000);

    // The same cloud state now goes through the merge object, which has to reach the same ids and
    // time as the state's own join.
    FeatureManagerPersistableState fresh;
    fresh.DeactivatedFeatures = {"a", "b", "c"};
    fresh.ServerTimestamp = 1000;
    merge.Merge(fresh, cloud);
    EXPECT_EQ(fresh.DeactivatedFeatures, (std::vector<std::string>{"a", "b", "d", "c"}));
    EXPECT_EQ(fresh.ServerTimestamp, 1000);
    // Checked before the lookup below, because operator[] would add a null record for a missing
    // type and the dereference would then crash.
    ASSERT_TRUE(fresh.FeatureTypeDatas.contains("unregistered"));
    EXPECT_EQ(Ids(*fresh.FeatureTypeDatas["unregistered"]), (std::vector<std::string>{"u"}));
}

// Covers instances found on one side, a pair found on both, and a cloud instance whose id has
// already ended.
TEST_F(MergeTest, MultiInstanceRecordsPairByIdAndDropEndedIds) {
    FeatureManagerPersistableState device;
    device.FeatureTypeDatas[kMulti] = Record({Instance("A", kMulti, 1), Instance("B", kMulti, 2)}, 1);
    FeatureManagerPersistableState cloud;
    cloud.FeatureTypeDatas[kMulti] = Record({Instance("C", kMulti, 2), Instance("B", kMulti, 5), Instance("D", kMulti, 3)}, 2);
    merge.Merge(device, cloud);
    const FeatureTypeData& record = *device.FeatureTypeDatas[kMulti];
    // A is on the device alone, C and D in the cloud alone, and B on both sides. The merged pair
    // comes last, although B stood second on both sides.
    ASSERT_EQ(Ids(record), (std::vector<std::string>{"A", "C", "D", "B"}));
    EXPECT_EQ(Stars(record.ActivatedFeatureInstanceDatas[3]), 5) << "the pair's custom data is merged by the handler";
    // The type's own data is joined as well: 1 and 2 give 3, so neither side's value simply
    // replaces the other.
    EXPECT_EQ(std::dynamic_pointer_cast<StarTypeData>(record.FeatureTypeCustomData)->Seen, 3);
    // A start is reported for the instances the device did not have before. B was already there,
    // so its merge is not reported as a start.
    EXPECT_EQ(analytics->Lines("featureStartedFromMerge"),
              (std::vector<std::string>{"featureStartedFromMerge C", "featureStartedFromMerge D"}));

    analytics->log.clear();
    // D is now marked as ended while the cloud still lists it. It must not come back to life on
    // the device, and the drop is reported as an end.
    context->deactivated = {"D"};
    FeatureManagerPersistableState again;
    again.FeatureTypeDatas[kMulti] = Record({Instance("A", kMulti, 1)});
    FeatureManagerPersistableState other;
    other.FeatureTypeDatas[kMulti] = Record({Instance("D", kMulti, 3)});
    merge.Merge(again, other);
    EXPECT_EQ(Ids(*again.FeatureTypeDatas[kMulti]), (std::vector<std::string>{"A"}));
    EXPECT_EQ(analytics->Lines("featureEndedFromMerge"), (std::vector<std::string>{"featureEndedFromMerge D"}));
}

// The merge has to be all or nothing: if one type fails, the results of types merged before it
// must not reach the device state.
TEST_F(MergeTest, AFailedMergeReportsAndLeavesTheDeviceStateUnchanged) {
    FeatureManagerPersistableState device;
    device.DeactivatedFeatures = {"x"};
    device.ServerTimestamp = 10;
    device.FeatureTypeDatas[kMulti] = Record({Instance("A", kMulti, 1)});
    device.FeatureTypeDatas[kSingle] = Record({Instance("s", kSingle, 1)});
    FeatureManagerPersistableState cloud;
    cloud.DeactivatedFeatures = {"y"};
    cloud.ServerTimestamp = 20;
    cloud.FeatureTypeDatas[kMulti] = Record({Instance("B", kMulti, 1)});
    // Two instances under the single-instance type whose own type allows several: the repair
    // keeps both, and the merge of that type fails after the other type was merged.
    cloud.FeatureTypeDatas[kSingle] = Record({Instance("s1", kMulti, 1), Instance("s2", kMulti, 1)});
    // A plain try block is used because the message is compared as well as the throw. FAIL returns
    // from the test, so a merge that does not throw cannot reach the later checks.
    try {
        merge.Merge(device, cloud);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), FeatureMergeUtil::SingleInstanceError);
    }
    EXPECT_EQ(analytics->Lines("MergeMultipleFailed"), (std::vector<std::string>{"MergeMultipleFailed star-tournament"}));
    EXPECT_EQ(device.DeactivatedFeatures, (std::vector<std::string>{"x"}));
    EXPECT_EQ(device.ServerTimestamp, 10);
    // A alone is the proof that nothing was half written: had the finished merge of this type been
    // stored, B would be listed too.
    EXPECT_EQ(Ids(*device.FeatureTypeDatas[kMulti]), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Ids(*device.FeatureTypeDatas[kSingle]), (std::vector<std::string>{"s"}));

    // Through the stored state's class-wide merger, as the settings store calls it.
    FeatureManagerPersistableState::SetMerger(std::make_shared<FeatureStateMerge>(analytics, context));
    EXPECT_THROW(device.MergeFromOther(cloud, nullptr), std::logic_error);
    // The merger is shared by the whole class and would outlive this test. The test of the stored
    // state below starts by asserting that none is set.
    FeatureManagerPersistableState::SetMerger(nullptr);
    EXPECT_EQ(device.ServerTimestamp, 10);
}

// Calls the merge of one type directly, without the repair that could first reduce the list. The
// other side is null, so the count of the first record alone must cause the error. The text is
// written out here, which pins the wording that the test above reads from the constant.
TEST_F(MergeTest, ASingleInstanceListOfTwoFailsAndIsReported) {
    FeatureMergeUtil util(analytics, context);
    auto current = Record({Instance("s1", kSingle, 1), Instance("s2", kSingle, 1)});
    try {
        util.MergeMultiple(*single, current.get(), nullptr);
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Single instance feature handler has more than one instance!");
    }
    EXPECT_EQ(analytics->Lines("MergeMultipleFailed"), (std::vector<std::string>{"MergeMultipleFailed star-tournament"}));
}

// Each row gives both sides a time left and a start, then names the survivor, its start, the ids
// ended and its stars. The device always has 4 stars and the cloud 7, so a result of 4 means the
// device's data was kept without merging.
TEST_F(MergeTest, SingleInstanceMergesFollowTheTimeLeft) {
    struct Case {
        const char* what;
        const char* deviceId;
        const char* cloudId;
        std::int32_t deviceLeft, cloudLeft;
        std::int64_t deviceStart, cloudStart;
        // Puts the cloud's id among the ended ones before the merge. The losing instance must then
        // not be ended a second time, so that row expects an empty list where the row before it
        // expects c.
        bool cloudAlreadyEnded;
        const char* keptId;
        std::int64_t keptStart;
        std::vector<std::string> ended;
        int keptStars;
    };
    // A time left of 1 or more counts as running. With 90 against 30 both run, so d stays with its
    // start of 100, takes the merged 7 stars and nothing is ended. With 50 against 0 the device
    // wins alone, keeps its 4 stars and c is ended. With 0 against 0 the starts decide: 300 beats
    // 200, and at 200 each the cloud is kept.
    const Case cases[] = {
        {"same id: the longer's activation, merged custom data", "i", "i", 50, 80, 100, 200, false, "i", 200, {}, 7},
        {"different ids, both running: merged as one", "d", "c", 90, 30, 100, 200, false, "d", 100, {}, 7},
        {"different ids, device running", "d", "c", 50, 0, 100, 200, false, "d", 100, {"c"}, 4},
        {"device running, cloud already ended", "d", "c", 50, 0, 100, 200, true, "d", 100, {}, 4},
        {"different ids, cloud running", "d", "c", 0, 30, 100, 200, false, "c", 200, {"d"}, 7},
        {"both over, later start wins", "d", "c", 0, 0, 300, 200, false, "d", 300, {"c"}, 4},
        {"both over, equal starts: the cloud", "d", "c", 0, 0, 200, 200, false, "c", 200, {"d"}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler and the log are shared by all rows, so leftovers of one row would be counted
        // in the next.
        single->ended.clear();
        analytics->log.clear();
        auto device = Instance(c.deviceId, kSingle, 4, c.deviceStart);
        auto cloud = Instance(c.cloudId, kSingle, 7, c.cloudStart);
        // Tells the sides apart by address, because in the first row both have the id i. The merge
        // therefore has to ask about the very objects it was given. The lambda refers to locals of
        // this pass through the loop, so each row has to install its own.
        context->timeLeft = [&](const ActivatedFeatureInstanceData& i) { return &i == device.get() ? c.deviceLeft : c.cloudLeft; };
        context->deactivated.clear();
        if (c.cloudAlreadyEnded) context->deactivated = {c.cloudId};
        FeatureMergeUtil util(analytics, context);
        const InstancePtr kept = util.MergeSingle(*single, device, cloud);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Id(), c.keptId);
        EXPECT_EQ(kept->FeatureData()->StartUnixTime, c.keptStart);
        EXPECT_EQ(single->ended, c.ended);
        EXPECT_EQ(Stars(kept), c.keptStars);
        // This event belongs to two different instances that both still run, which is the second
        // row alone. The first row has time left on both sides but one id, so it expects none.
        // Wrapping one id in a string makes this a comparison of text, not of pointers.
        EXPECT_EQ(analytics->Lines("MergingMultiple").size(), c.deviceLeft >= 1 && c.cloudLeft >= 1 && std::string(c.deviceId) != c.cloudId ? 1u : 0u);
    }
}

// The repair judges records by their stored class names. A type record of a foreign class is
// replaced by an empty one of the handler's class, while in a fitting record the instances are
// judged one by one.
TEST_F(MergeTest, ARecordOfAnotherClassIsRepairedAndASingleRecordOfThreeKeepsOneMerge) {
    FeatureManagerPersistableState state;
    auto stale = Record({Instance("old", kSingle, 1)});
    // The object inside is still a StarTypeData. The changed name alone makes the record foreign,
    // and its instance is lost with it.
    stale->CustomDataTypeAsString = "Tests.Features.RetiredTypeData";
    state.FeatureTypeDatas[kSingle] = stale;
    auto crowded = Record({Instance("m1", kMulti, 1), Instance("m2", kMulti, 2), Instance("gone", kMulti, 3)});
    crowded->ActivatedFeatureInstanceDatas[1]->CustomDataTypeAsString = "Tests.Features.OldStarInstanceData";  // a former name
    crowded->ActivatedFeatureInstanceDatas[2]->CustomDataTypeAsString = "Tests.Features.RetiredInstanceData";
    state.FeatureTypeDatas[kMulti] = crowded;
    merge.CleanStateIfInvalid(state);
    EXPECT_TRUE(state.FeatureTypeDatas[kSingle]->ActivatedFeatureInstanceDatas.empty());
    EXPECT_EQ(state.FeatureTypeDatas[kSingle]->CustomDataTypeAsString, StarTypeData::QualifiedName);
    EXPECT_TRUE(std::dynamic_pointer_cast<StarTypeData>(state.FeatureTypeDatas[kSingle]->FeatureTypeCustomData));
    // One report for the replaced type record. Dropping a single instance from the other record
    // does not add to this event.
    EXPECT_EQ(analytics->Lines("errorReportingFixedIncompatibleFeatureDataTypes").size(), 1u);
    EXPECT_EQ(Ids(*state.FeatureTypeDatas[kMulti]), (std::vector<std::string>{"m1", "m2"})) << "a multi-instance record keeps the instances of its class, former names included";

    analytics->log.clear();
    FeatureManagerPersistableState three;
    // Two entries share the id s and a third is another instance, all without time left and with a
    // start of 0. The first two merge to 6 stars from 1 and 6. The third is dropped and not merged
    // in, since its 9 stars would otherwise show in the result.
    three.FeatureTypeDatas[kSingle] = Record({Instance("s", kSingle, 1), Instance("s", kSingle, 6), Instance("t", kSingle, 9)});
    merge.CleanStateIfInvalid(three);
    const FeatureTypeData& repaired = *three.FeatureTypeDatas[kSingle];
    ASSERT_EQ(Ids(repaired), (std::vector<std::string>{"s"}));
    EXPECT_EQ(Stars(repaired.ActivatedFeatureInstanceDatas[0]), 6);
    EXPECT_EQ(analytics->Lines("CleanedInvalidFeatureState").size(), 1u);
}

TEST_F(MergeTest, TheStoredStateIsRepairedThroughTheInstalledMergeOnly) {
    // Builds the state anew on each call. The records are shared pointers, so a copy of one state
    // would let the repair of one show in the other.
    const auto state = [] {
        FeatureManagerPersistableState s;
        auto stale = Record({Instance("old", kSingle, 1)});
        stale->CustomDataTypeAsString = "Tests.Features.RetiredTypeData";
        s.FeatureTypeDatas[kSingle] = stale;
        s.DeactivatedFeatures = {"x"};
        return s;
    };
    FeatureManagerPersistableState without = state();
    // The class-wide merger has to be unset for the first half to mean anything, so a leftover
    // from another test stops this one here.
    ASSERT_EQ(FeatureManagerPersistableState::Merger(), nullptr);
    // False means that nothing was changed. Without a merger there are no handlers to judge by, so
    // even a record of a foreign class stays as it is.
    EXPECT_FALSE(CleanStoredStateIfInvalid(without));
    EXPECT_EQ(Ids(*without.FeatureTypeDatas[kSingle]), (std::vector<std::string>{"old"})) << "no handlers known: nothing is judged";

    auto installed = std::make_shared<FeatureStateMerge>(analytics, context);
    FeatureManagerPersistableState::SetMerger(installed);
    // Clears the merger in a destructor, so it is also removed when a check ends the test early.
    struct ClearMerger {
        ~ClearMerger() { FeatureManagerPersistableState::SetMerger(nullptr); }
    } clear;
    FeatureManagerPersistableState with = state();
    // True tells the caller that the state was changed. The repair touches the type record and
    // leaves the ended ids alone.
    EXPECT_TRUE(CleanStoredStateIfInvalid(with));
    EXPECT_TRUE(with.FeatureTypeDatas[kSingle]->ActivatedFeatureInstanceDatas.empty());
    EXPECT_EQ(with.DeactivatedFeatures, (std::vector<std::string>{"x"}));
    EXPECT_EQ(analytics->Lines("errorReportingFixedIncompatibleFeatureDataTypes").size(), 1u);
}

}  // namespace
