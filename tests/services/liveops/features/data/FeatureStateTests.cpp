// The stored feature state "fmps": its key tree read and written through the user-settings
// store's codec, the ended-id lists, custom data of known, unknown and derived classes, the
// feature data's own rules, deep copies and the merge of the lists and the server time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/web/records/LiveOpsRecords.h"
#include "tests/services/liveops/features/FeatureFakes.h"

using namespace features_test;
using JSON::MiniJSON;

namespace {

// Feeds stored "fmps" text and states built in code through the settings descriptor, then compares
// the resulting text or the live objects. Most tests go through the fixture's Read and Write, so
// they exercise the same decode and encode functions the settings descriptor offers to the store.
// Custom data whose class cannot be found stays as a raw table with its tag, which lets it be
// written back unchanged, while a known class yields a live object for the typed accessors. The
// later tests cover limits on the id lists, feature data conversion, copying and merging.
constexpr const char* kInstanceBase = "VantrelModules.FeatureManager.FeatureInstanceCustomData";
constexpr const char* kTypeBase = "VantrelModules.FeatureManager.FeatureTypeCustomData";

class FeatureStateTest : public ::testing::Test {
protected:
    // What the store does with a member: decode the tree into an object, and encode it back.
    std::shared_ptr<FeatureManagerPersistableState> Read(const std::string& json) {
        // The cast yields null if decoding gives nothing or an object of another class.
        auto object = descriptor.decode(MiniJSON::jsonDecode(json));
        return std::dynamic_pointer_cast<FeatureManagerPersistableState>(object);
    }
    std::string Write(const FeatureManagerPersistableState& state) { return MiniJSON::jsonEncode(descriptor.encode(state)); }
    // The result of Read is dereferenced unchecked, so this helper is for text that is known to
    // decode to a state.
    std::string ReadAndWrite(const std::string& json) { return Write(*Read(json)); }

    // Declared before the descriptor, so the type registrations are built first and destroyed
    // last.
    FeatureTypes types;
    Vantrel::SettingsDescriptor descriptor = FeatureManagerPersistableState::Descriptor();
};

TEST_F(FeatureStateTest, RegistersAsThePrivateSettingFmps) {
    Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
    RegisterFeatureSettings(settings);
    const Vantrel::SettingsDescriptor* fmps = settings.FindByKey("fmps");
    ASSERT_NE(fmps, nullptr);
    EXPECT_FALSE(fmps->IsPublic());
    EXPECT_TRUE(fmps->attribute.MergeDependencies.empty());
    EXPECT_EQ(fmps->classId.Name(), "VantrelModules.FeatureManager.FeatureManagerPersistableState");
    // An object made by the descriptor starts at version 1, the same value a new state writes as
    // "sv".
    EXPECT_EQ(std::dynamic_pointer_cast<FeatureManagerPersistableState>(fmps->make())->SerializedVersion, 1);
}

TEST_F(FeatureStateTest, ANewStateWritesItsDefaults) {
    // Empty maps and lists and a zero time are still written, so all five keys are present in the
    // text.
    EXPECT_EQ(Write(FeatureManagerPersistableState()), R"({"sv":1,"fid":{},"df":[],"dfp":[],"st":0})");
}

TEST_F(FeatureStateTest, AStateBuiltInCodeWritesTheWholeKeyTree) {
    FeatureManagerPersistableState state;
    auto stars = std::make_shared<StarInstanceData>();
    stars->Stars = 7;
    stars->Note = "gold";
    // The numbers after the type are start, end, maximum and minimum duration, and the final 150
    // is the activation time, written as "ast".
    auto activation = std::make_shared<FeatureInstanceActivationData>(MakeFeature("st-1", "star-tournament", 100, 900, 600, 60), 150);
    auto record = std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>());
    record->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(stars, activation));
    // This instance carries the plain base class, so the list mixes two classes and each entry
    // needs its own "cdt".
    record->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<FeatureInstanceCustomData>(),
        std::make_shared<FeatureInstanceActivationData>(MakeFeature("st-2", "star-tournament"), 0)));
    state.FeatureTypeDatas["star-tournament"] = record;
    state.DeactivatedFeatures = {"old-1"};
    state.DeactivatedFeaturesPermanent = {"old-2"};
    state.ServerTimestamp = 1700000000;

    // The comparison is on the exact text, so a renamed key or a changed key order fails here even
    // if the values are right.
    EXPECT_EQ(Write(state),
              R"({"sv":1,"fid":{"star-tournament":{"fhpsb":{"seen":0,"sv":1},"cdt":"Tests.Features.StarTypeData","afid":[)"
              R"({"ficd":{"stars":7,"note":"gold","sv":1},"cdt":"Tests.Features.StarInstanceData",)"
              R"("fiad":{"afd":{"id":"st-1","type":"star-tournament","startAt":100,"endAt":900,"maxDuration":600,"minDuration":60},"ast":150}},)"
              R"({"ficd":{"sv":1},"cdt":"VantrelModules.FeatureManager.FeatureInstanceCustomData",)"
              R"("fiad":{"afd":{"id":"st-2","type":"star-tournament","startAt":0,"endAt":0,"maxDuration":0,"minDuration":0},"ast":0}}]}},)"
              R"("df":["old-1"],"dfp":["old-2"],"st":1700000000})");
}

// Each stored "fmps" read by the store and written back: what comes out.
struct RoundTrip {
    const char* name;
    std::string stored;
    std::string written;  // empty: the same as stored
};

// An empty argument gives "fid":{}, which the null-record case uses as its expected result. The
// server time is fixed at 5.
std::string Fmps(const std::string& fid) { return R"({"sv":1,"fid":{)" + fid + R"(},"df":[],"dfp":[],"st":5})"; }
// A comma follows typePart, so it must hold at least one key, whereas instances may be empty and
// then gives "afid":[].
std::string Record(const std::string& typePart, const std::string& instances) {
    return R"("star-tournament":{)" + typePart + R"(,"afid":[)" + instances + "]}";
}
const std::string kStarType = R"("fhpsb":{"seen":2,"sv":1},"cdt":"Tests.Features.StarTypeData")";
const std::string kFiad = R"("fiad":{"afd":{"id":"a","type":"star-tournament","startAt":1,"endAt":2,"maxDuration":3,"minDuration":4},"ast":9})";

TEST_F(FeatureStateTest, StoredStatesSurviveAReadAndAWrite) {
    // An empty third field means the text must come back unchanged. Two kinds of failure differ:
    // an unknown class name, or one of the wrong base, keeps its table and tag as they were, but a
    // known class whose table has wrong values is replaced by a base object and its old content is
    // lost. Missing tables and missing activation data are filled with defaults.
    const std::vector<RoundTrip> cases = {
        {"known classes", Fmps(Record(kStarType, R"({"ficd":{"stars":5,"note":"n","sv":2},"cdt":"Tests.Features.StarInstanceData",)" + kFiad + "}")), ""},
        {"unknown instance class kept exactly",
         Fmps(Record(kStarType, R"({"ficd":{"own":"x","sv":3},"cdt":"Gone.Feature.InstanceData",)" + kFiad + "}")), ""},
        {"unknown type class kept exactly", Fmps(Record(R"("fhpsb":{"mine":[1,2],"sv":4},"cdt":"Gone.Feature.TypeData")", "")), ""},
        {"a type class named in an instance record counts as unknown",
         Fmps(Record(kStarType, R"({"ficd":{"seen":1,"sv":1},"cdt":"Tests.Features.StarTypeData",)" + kFiad + "}")), ""},
        {"no table gives a base object",
         Fmps(Record(kStarType, "{" + kFiad + "}")),
         Fmps(Record(kStarType, R"({"ficd":{"sv":1},"cdt":")" + std::string(kInstanceBase) + R"(",)" + kFiad + "}"))},
        {"no type table gives a base object", Fmps(Record(R"("cdt":"")", "")),
         Fmps(Record(R"("fhpsb":{"sv":1},"cdt":")" + std::string(kTypeBase) + R"(")", ""))},
        {"a former class name resolves and is written under the current one",
         Fmps(Record(kStarType, R"({"ficd":{"stars":8,"note":"","sv":1},"cdt":"Tests.Features.OldStarInstanceData",)" + kFiad + "}")),
         Fmps(Record(kStarType, R"({"ficd":{"stars":8,"note":"","sv":1},"cdt":"Tests.Features.StarInstanceData",)" + kFiad + "}"))},
        {"a table of wrong values falls back to a base object",
         Fmps(Record(kStarType, R"({"ficd":{"stars":"many","sv":[]},"cdt":"Tests.Features.StarInstanceData",)" + kFiad + "}")),
         Fmps(Record(kStarType, R"({"ficd":{"sv":1},"cdt":")" + std::string(kInstanceBase) + R"(",)" + kFiad + "}"))},
        {"missing activation data is made empty",
         Fmps(Record(kStarType, R"({"ficd":{"sv":1},"cdt":")" + std::string(kInstanceBase) + R"("})")),
         Fmps(Record(kStarType, R"({"ficd":{"sv":1},"cdt":")" + std::string(kInstanceBase) +
                                    R"(","fiad":{"afd":{"id":"","type":"","startAt":0,"endAt":0,"maxDuration":0,"minDuration":0},"ast":0}})"))},
        {"null records are dropped", R"({"sv":1,"fid":{"x":null},"df":[],"dfp":[],"st":5})", Fmps("")},
        {"missing keys keep the defaults", R"({})", R"({"sv":1,"fid":{},"df":[],"dfp":[],"st":0})"},
    };
    for (const RoundTrip& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string once = ReadAndWrite(c.stored);
        EXPECT_EQ(once, c.written.empty() ? c.stored : c.written);
        // The first pass may normalise, for example turning OldStarInstanceData into
        // StarInstanceData, but its output must then be stable. Otherwise stored data would keep
        // changing with each load and save.
        EXPECT_EQ(ReadAndWrite(once), once) << "a second pass changes nothing";
    }
}

TEST_F(FeatureStateTest, LiveObjectsAfterARead) {
    // One record holds a known and an unknown instance, so the test also shows that an unknown
    // class neither drops its entry nor disturbs its neighbour.
    auto state = Read(Fmps(Record(kStarType, R"({"ficd":{"stars":5,"note":"n","sv":2},"cdt":"Tests.Features.StarInstanceData",)" + kFiad +
                                                 R"(},{"ficd":{"own":1},"cdt":"Gone.Feature.InstanceData",)" + kFiad + "}")));
    const auto& record = state->FeatureTypeDatas.at("star-tournament");
    StarHandler handler;
    ASSERT_NE(record->GetFeatureTypeCustomData(handler), nullptr);
    EXPECT_EQ(record->GetFeatureTypeCustomData(handler)->Seen, 2);
    EXPECT_EQ(record->CustomDataType()->fullName, "Tests.Features.StarTypeData");

    const auto& known = record->ActivatedFeatureInstanceDatas.at(0);
    EXPECT_EQ(known->GetCustomInstanceData(handler)->Stars, 5);
    EXPECT_EQ(known->GetCustomInstanceData(handler)->SerializedVersion, 2);
    EXPECT_EQ(known->Id(), "a");
    EXPECT_EQ(known->FeatureInstanceActivationData->ActivationServerTimeStamp, 9);

    const auto& unknown = record->ActivatedFeatureInstanceDatas.at(1);
    // Null here means there is no live object. The stored table is still kept by the instance, in
    // its raw form.
    EXPECT_EQ(unknown->GetCustomInstanceData(), nullptr);
    EXPECT_EQ(unknown->GetCustomInstanceData(handler), nullptr) << "no live object, no typed object";
    EXPECT_EQ(unknown->CustomDataType(), nullptr);
}

// A live object of the wrong class throws, unlike a missing one, for which the typed accessor
// returns null. Callers have to be ready for both outcomes.
TEST_F(FeatureStateTest, TypedAccessorsRefuseAnObjectOfAnotherClass) {
    StarHandler handler;
    ActivatedFeatureInstanceData instance(std::make_shared<FeatureInstanceCustomData>(),
                                          std::make_shared<FeatureInstanceActivationData>(MakeFeature("a", "star-tournament"), 0));
    EXPECT_THROW(instance.GetCustomInstanceData(handler), std::bad_cast);
    FeatureTypeData record(std::make_shared<FeatureTypeCustomData>());
    EXPECT_THROW(record.GetFeatureTypeCustomData(handler), std::bad_cast);
}

TEST_F(FeatureStateTest, ConstructorsRequireTheirObjects) {
    auto activation = std::make_shared<FeatureInstanceActivationData>();
    auto data = std::make_shared<FeatureInstanceCustomData>();
    // Runs a constructor and returns the message of its invalid_argument, which is the parameter's
    // name. Exceptions of other kinds pass through and fail the test.
    auto message = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& error) {
            // Wrapped in std::string because a lambda with a deduced return type needs the same
            // type from both returns.
            return std::string(error.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { ActivatedFeatureInstanceData(nullptr, activation); }), "featureInstanceCustomData");
    // With both arguments null the first one is reported, which fixes the order of the checks.
    EXPECT_EQ(message([&] { ActivatedFeatureInstanceData(nullptr, nullptr); }), "featureInstanceCustomData");
    EXPECT_EQ(message([&] { ActivatedFeatureInstanceData(data, nullptr); }), "featureInstanceActivationData");
    EXPECT_EQ(message([&] { FeatureTypeData(nullptr); }), "customData");
}

TEST_F(FeatureStateTest, AnObjectOfAClassWithoutAStableNameIsNotWritten) {
    FeatureManagerPersistableState state;
    // The type data uses the registered base class, so the error below can come only from the
    // instance data.
    auto record = std::make_shared<FeatureTypeData>(std::make_shared<FeatureTypeCustomData>());
    record->ActivatedFeatureInstanceDatas.push_back(std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<UnregisteredInstanceData>(), std::make_shared<FeatureInstanceActivationData>()));
    state.FeatureTypeDatas["x"] = record;
    // The whole write is refused, not just the one record, so no state with a missing entry or an
    // unusable tag is produced.
    EXPECT_THROW(Write(state), std::logic_error);
}

// Ids count upwards from id-0, with the oldest at the front, as the trimming test expects.
std::vector<std::string> Ids(int count) {
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back("id-" + std::to_string(i));
    return ids;
}

TEST_F(FeatureStateTest, AWriteKeepsTheNewestFiftyEndedIdsAndEveryPermanentOne) {
    FeatureManagerPersistableState state;
    state.DeactivatedFeatures = Ids(53);
    // 200 is well above the limit of fifty, so a cap applied to this list by mistake would show.
    state.DeactivatedFeaturesPermanent = Ids(200);
    auto written = descriptor.encode(state).asHashtable();

    const std::vector<std::string> all = Ids(53);
    // 53 ids less the 50 kept leaves 3 to drop, so the list must start at id-3 and end at id-52.
    const std::vector<std::string> newest(all.begin() + 3, all.end());
    std::vector<std::string> df, dfp;
    for (const auto& id : *written->getArrayList("df")) df.push_back(id.asString());
    for (const auto& id : *written->getArrayList("dfp")) dfp.push_back(id.asString());
    EXPECT_EQ(df, newest);
    EXPECT_EQ(dfp, Ids(200));
}

TEST_F(FeatureStateTest, FeatureDataRules) {
    struct EndCase {
        std::int64_t endAt;
        std::int64_t corrected;
    };
    // Zero and negative end times mean no end and are corrected to the largest 64-bit value. 1 is
    // the smallest time taken as it stands.
    for (const EndCase c : {EndCase{0, 9223372036854775807}, EndCase{-5, 9223372036854775807}, EndCase{1, 1},
                            EndCase{1700000000, 1700000000}}) {
        FeatureData data;
        data.EndUnixTime = c.endAt;
        EXPECT_EQ(data.CorrectedEndUnixTime(), c.corrected) << "endAt " << c.endAt;
    }

    FeatureData ended;
    ended.SetEndUnixTime(-2);
    EXPECT_EQ(ended.EndUnixTime, -2) << "widened with its sign";

    auto state = Read(Fmps(Record(kStarType, R"({"ficd":{"sv":1},"cdt":"Tests.Features.StarInstanceData",)" + kFiad + "}")));
    const auto& read = state->FeatureTypeDatas.at("star-tournament")->ActivatedFeatureInstanceDatas.at(0)->FeatureData();
    // The stored "afd" has no metadata key, yet the table exists and is empty, so code that reads
    // it after a load needs no null check.
    ASSERT_NE(read->MetaData, nullptr);
    EXPECT_TRUE(read->MetaData->empty());
    EXPECT_EQ(read->MetaVersion, 0);
}

TEST_F(FeatureStateTest, FeatureDataFromTheWireKeepsItsMetadataTable) {
    VantrelModules::VantrelCloud::Api::ScheduledFeatureDTO dto;
    dto.Id = "sp-3";
    dto.Type = "season-pass";
    dto.Name = "Season";
    dto.StartAt = 10;
    dto.EndAt = 20;
    dto.MaxDuration = 30;
    dto.MinDuration = 40;
    dto.Meta = JSON::Hashtable::Make({{"levels", 12}});
    dto.MetaVersion = 7;
    auto data = FeatureData::FromScheduledFeature(dto);
    EXPECT_EQ(data->Id, "sp-3");
    EXPECT_EQ(data->Type, "season-pass");
    EXPECT_EQ(data->StartUnixTime, 10);
    EXPECT_EQ(data->EndUnixTime, 20);
    EXPECT_EQ(data->MaxDuration, 30);
    EXPECT_EQ(data->MinDuration, 40);
    // Pointers are compared, so a later change to the table through the DTO is also seen through
    // the feature data.
    EXPECT_EQ(data->MetaData, dto.Meta) << "the table itself, not a copy";
    EXPECT_EQ(data->MetaVersion, 7);

    // A DTO with nothing set still gives feature data with a metadata table, matching what a read
    // from storage gives.
    VantrelModules::VantrelCloud::Api::ScheduledFeatureDTO bare;
    EXPECT_NE(FeatureData::FromScheduledFeature(bare)->MetaData, nullptr);
}

TEST_F(FeatureStateTest, NotificationTimesOnlyWhileEnabled) {
    FeatureNotificationSettings settings;
    settings.NotificationTimes = {3600, 60};
    // Times are set but the flag is off by default, so the getter returns an empty list and leaves
    // the stored times in place for when it is switched on.
    EXPECT_TRUE(settings.GetNotificationTimes().empty());
    settings.NotificationsEnabled = true;
    EXPECT_EQ(settings.GetNotificationTimes(), (std::vector<std::int32_t>{3600, 60}));

    // These settings are stored under their full member names, unlike the short keys of the
    // feature state.
    auto read = JsonSerializer::Decode<std::shared_ptr<FeatureNotificationSettings>>(
        R"({"NotificationsEnabled":true,"NotificationTimes":[10,20]})");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetNotificationTimes(), (std::vector<std::int32_t>{10, 20}));
}

TEST_F(FeatureStateTest, CopiesShareNothing) {
    const std::string stored =
        Fmps(Record(kStarType, R"({"ficd":{"stars":5,"note":"n","sv":1},"cdt":"Tests.Features.StarInstanceData",)" + kFiad +
                                   R"(},{"ficd":{"own":1},"cdt":"Gone.Feature.InstanceData",)" + kFiad + "}"));
    auto original = Read(stored);
    auto copy = descriptor.copy(*original);
    // The descriptor's copy has a general type, and casting to a reference throws if the copy is
    // of another class.
    auto& copied = dynamic_cast<FeatureManagerPersistableState&>(*copy);

    StarHandler handler;
    auto& record = *copied.FeatureTypeDatas.at("star-tournament");
    // The changes reach each depth of the copy: type data, instance data, feature data, the raw
    // table of an unknown class and an id list.
    record.GetFeatureTypeCustomData(handler)->Seen = 40;
    record.ActivatedFeatureInstanceDatas.at(0)->GetCustomInstanceData(handler)->Stars = 50;
    record.ActivatedFeatureInstanceDatas.at(0)->FeatureData()->Id = "changed";
    record.ActivatedFeatureInstanceDatas.at(1)->FeatureInstanceCustomData->set("own", 2);
    copied.DeactivatedFeatures.push_back("x");

    // The original must still give the stored text. If the copy shared, say, the instance data,
    // "stars" would now read 50 instead of 5.
    EXPECT_EQ(Write(*original), stored);
}

TEST_F(FeatureStateTest, MergeJoinsTheEndedIdsAndKeepsTheLaterServerTime) {
    FeatureManagerPersistableState device;
    device.DeactivatedFeatures = {"a", "b", "c"};
    device.DeactivatedFeaturesPermanent = {"p"};
    device.ServerTimestamp = 100;
    device.FeatureTypeDatas["both"] = std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>());
    FeatureManagerPersistableState cloud;
    cloud.DeactivatedFeatures = {"b", "x"};
    cloud.DeactivatedFeaturesPermanent = {"q", "p", "r"};
    cloud.ServerTimestamp = 200;
    auto cloudOnly = std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>());
    cloud.FeatureTypeDatas["cloud-only"] = cloudOnly;
    // The cloud's record has another custom data class than the device's, so a replaced record
    // would differ in content as well as in address.
    cloud.FeatureTypeDatas["both"] = std::make_shared<FeatureTypeData>(std::make_shared<FeatureTypeCustomData>());
    // Taken before the merge, so the check below can tell whether the same record object is still
    // in place.
    const auto deviceBoth = device.FeatureTypeDatas["both"];

    device.MergeFromOther(cloud, nullptr);
    // Positions are taken in turn, device before cloud: a and b, then b again (skipped) and x,
    // then c.
    EXPECT_EQ(device.DeactivatedFeatures, (std::vector<std::string>{"a", "b", "x", "c"}));
    // The same joining gives p and q, then p again (skipped), then r.
    EXPECT_EQ(device.DeactivatedFeaturesPermanent, (std::vector<std::string>{"p", "q", "r"}));
    EXPECT_EQ(device.ServerTimestamp, 200);
    EXPECT_EQ(device.FeatureTypeDatas.at("both"), deviceBoth) << "the device's record stays";
    ASSERT_TRUE(device.FeatureTypeDatas.contains("cloud-only"));
    // A different pointer means that later changes to the cloud object cannot reach the device
    // state.
    EXPECT_NE(device.FeatureTypeDatas.at("cloud-only"), cloudOnly) << "taken over as a copy";

    // The second merge brings an older time, 50 against 200, and must not move the clock back.
    cloud.ServerTimestamp = 50;
    device.MergeFromOther(cloud, nullptr);
    EXPECT_EQ(device.ServerTimestamp, 200);
}

}  // namespace
