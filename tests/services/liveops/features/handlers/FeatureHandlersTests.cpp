// Feature-type handlers: registration one by one and in bulk, the type records they get in
// "fmps", the lookups, the invokers of the generic members and the built-in dummy handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/liveops/features/data/InMemoryFeatureStateGetter.h"
#include "services/liveops/features/handlers/DummyFeatureHandler.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"
#include "services/liveops/features/handlers/FeatureHandlers.h"
#include "tests/services/liveops/features/FeatureFakes.h"

using namespace features_test;

namespace {

// Registers fake handlers against an in-memory state and checks the handler list, the type records
// and the errors that result. The recording steps note the order in which registration asks for
// metadata upgrades and the final clean-up. Lookups then find a handler by feature type, by class
// or by the stored instance it holds. The invoker tests call a handler's typed members through the
// general interface, where errors thrown by factories and merges are swallowed. The last tests
// drive the dummy handler through a fake host and read class attributes.
class RecordingSteps : public IFeatureRegistrationSteps {
public:
    void UpgradeOutdatedMetaData(IFeatureTypeHandler& handler) override { log.push_back("upgrade " + handler.FeatureType()); }
    void CleanStateIfInvalid() override { log.push_back("clean"); }
    std::vector<std::string> log;
};

class FeatureHandlersTest : public ::testing::Test {
protected:
    // Gives the types in list order, so tests can check the order of registration as well as the
    // content.
    std::vector<std::string> Types() const {
        std::vector<std::string> types;
        for (const auto& handler : handlers.GetAllFeatureHandlers()) types.push_back(handler->FeatureType());
        return types;
    }
    // The map gives its keys in sorted order, so expected values here are alphabetical whatever
    // the order of registration.
    std::vector<std::string> Records() const {
        std::vector<std::string> types;
        for (const auto& [type, record] : getter->Get()->FeatureTypeDatas) types.push_back(type);
        return types;
    }
    // Returns the text of the exception, or "no error", so that a call which wrongly succeeds
    // fails the comparison.
    template <class F>
    static std::string ErrorOf(F call) {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }

    FeatureTypes types;
    std::shared_ptr<InMemoryFeatureStateGetter> getter = std::make_shared<InMemoryFeatureStateGetter>();
    FakeFeatureHandlerHost host;
    std::shared_ptr<RecordingSteps> steps = std::make_shared<RecordingSteps>();
    // Declared last because it is built from the getter, host and steps above. It is also
    // destroyed first, while the host its dummy handler works with still exists.
    FeatureHandlers handlers{getter, host, steps};
};

TEST_F(FeatureHandlersTest, BulkRegistrationListsEarlierHandlersThenDummyThenTheRest) {
    auto early = std::make_shared<StarHandler>("season-pass");
    auto first = std::make_shared<StarHandler>("star-tournament");
    auto last = std::make_shared<StarHandler>("hot-streak", true);
    handlers.RegisterFeatureHandler(early);
    EXPECT_FALSE(handlers.RegistrationCompleted());

    // The handler registered earlier is passed again, and it must keep its first place without
    // gaining a second entry.
    handlers.RegisterFeatureHandlers({first, early, last});
    EXPECT_EQ(Types(), (std::vector<std::string>{"season-pass", "dummy", "star-tournament", "hot-streak"}));
    EXPECT_TRUE(handlers.RegistrationCompleted());
    EXPECT_EQ(Records(), (std::vector<std::string>{"dummy", "hot-streak", "season-pass", "star-tournament"}));
    // Each handler is upgraded once, season-pass already at its single registration. The clean-up
    // follows the bulk call's last upgrade, when all types are known; the single call logged none.
    EXPECT_EQ(steps->log, (std::vector<std::string>{"upgrade season-pass", "upgrade dummy", "upgrade star-tournament",
                                                    "upgrade hot-streak", "clean"}));

    // Serves only to select the typed accessor. It is not the registered handler, as the accessor
    // goes by the handler's class.
    StarHandler probe;
    auto record = getter->Get()->FeatureTypeDatas.at("star-tournament");
    ASSERT_NE(record->GetFeatureTypeCustomData(probe), nullptr) << "a record holding the handler's new type data";
    EXPECT_TRUE(record->ActivatedFeatureInstanceDatas.empty());
}

TEST_F(FeatureHandlersTest, TheSameHandlerTwiceGivesOneEntryAndOneRecord) {
    auto handler = std::make_shared<StarHandler>();
    handlers.RegisterFeatureHandler(handler);
    const auto record = getter->Get()->FeatureTypeDatas.at("star-tournament");
    handlers.RegisterFeatureHandler(handler);
    EXPECT_EQ(Types(), (std::vector<std::string>{"star-tournament"}));
    EXPECT_EQ(getter->Get()->FeatureTypeDatas.size(), 1u);
    EXPECT_EQ(getter->Get()->FeatureTypeDatas.at("star-tournament"), record);
    // The repeated call must not run the upgrade again either.
    EXPECT_EQ(steps->log, (std::vector<std::string>{"upgrade star-tournament"}));

    // Another object with a taken id is listed but shares the first one's record.
    handlers.RegisterFeatureHandler(std::make_shared<StarHandler>());
    EXPECT_EQ(Types().size(), 2u);
    EXPECT_EQ(getter->Get()->FeatureTypeDatas.at("star-tournament"), record);
}

TEST_F(FeatureHandlersTest, AStoredRecordIsKeptAtRegistration) {
    auto stored = std::make_shared<FeatureTypeData>(std::make_shared<StarTypeData>());
    // The record is put in place before registration, as it would be after a load. Replacing it
    // would lose the player's stored progress.
    getter->Get()->FeatureTypeDatas["star-tournament"] = stored;
    handlers.RegisterFeatureHandler(std::make_shared<StarHandler>());
    EXPECT_EQ(getter->Get()->FeatureTypeDatas.at("star-tournament"), stored);
}

TEST_F(FeatureHandlersTest, ASecondBulkCallFailsAndRegistersNothing) {
    // Even an empty bulk call adds the dummy and uses up the one permitted call.
    handlers.RegisterFeatureHandlers({});
    const auto before = Types();
    EXPECT_EQ(ErrorOf([&] { handlers.RegisterFeatureHandlers({std::make_shared<StarHandler>()}); }),
              "RegisterFeatureHandlers can only be invoked once. Please registerall IFeatureTypeHandlers in one invocation");
    // The refusal comes before any change: neither the list nor the records gain the new handler.
    EXPECT_EQ(Types(), before);
    EXPECT_EQ(Records(), (std::vector<std::string>{"dummy"}));
}

TEST_F(FeatureHandlersTest, BrokenRegistrations) {
    EXPECT_EQ(ErrorOf([&] { handlers.RegisterFeatureHandler(nullptr); }), "featureTypeHandler");
    // A null handler is refused before it is listed, unlike the handlers below, which fail at a
    // later step.
    EXPECT_TRUE(Types().empty());

    struct Case {
        const char* name;
        bool throws;
    };
    for (const Case c : {Case{"no type data", false}, Case{"a factory that throws", true}}) {
        SCOPED_TRACE(c.name);
        auto handler = std::make_shared<StarHandler>(std::string("broken-") + (c.throws ? "throws" : "null"));
        // Exactly one of the two flags is set in each case, so the causes are tested apart.
        handler->giveNoTypeData = !c.throws;
        handler->failFactories = c.throws;
        // Both causes end in the same message: a throwing factory is turned into null by its
        // invoker, and FeatureTypeData refuses null type data with "customData".
        EXPECT_EQ(ErrorOf([&] { handlers.RegisterFeatureHandler(handler); }), "customData");
        EXPECT_EQ(Types().back(), handler->FeatureType()) << "the handler stays listed";
        EXPECT_FALSE(getter->Get()->FeatureTypeDatas.contains(handler->FeatureType())) << "without a record";
    }
}

TEST_F(FeatureHandlersTest, Lookups) {
    auto star = std::make_shared<StarHandler>("star-tournament");
    auto hot = std::make_shared<StarHandler>("hot-streak", true);
    handlers.RegisterFeatureHandlers({star, hot});

    EXPECT_EQ(handlers.FeatureHandler(*MakeFeature("h-1", "hot-streak")), hot);
    EXPECT_EQ(ErrorOf([&] { handlers.FeatureHandler(*MakeFeature("x", "Hot-Streak")); }),
              "Featurehandler not found for feature data Hot-Streak")
        << "types compare case-sensitively";

    // Both registered stars are of this class, so list order decides which one is returned.
    EXPECT_EQ(handlers.GetFeatureHandler<StarHandler>(), star) << "the first of that class";
    EXPECT_NE(handlers.GetFeatureHandler<DummyFeatureHandler>(), nullptr);
    // A class without a registered handler gives null here, while the lookups by feature data or
    // instance throw.
    EXPECT_EQ(handlers.GetFeatureHandler<PlainHandler>(), nullptr);

    auto stored = std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<StarInstanceData>(), std::make_shared<FeatureInstanceActivationData>(MakeFeature("h-1", "hot-streak"), 0));
    getter->Get()->FeatureTypeDatas.at("hot-streak")->ActivatedFeatureInstanceDatas.push_back(stored);
    // The instance is found in the stored records: it was pushed into hot-streak's record just
    // above.
    EXPECT_EQ(handlers.GetFeatureHandler(*stored), hot);

    // The filtered form sees only what the manager's filter gives.
    auto none = [](IFeatureTypeHandler&) { return std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>{}; };
    EXPECT_EQ(ErrorOf([&] { handlers.FeatureHandler(*stored, none); }), "Featurehandler not found for feature instance h-1");
    auto starHolds = [&](IFeatureTypeHandler& handler) {
        return &handler == star.get() ? std::vector{stored} : std::vector<std::shared_ptr<ActivatedFeatureInstanceData>>{};
    };
    // The instance is of type hot-streak, yet star is returned, because the handler for which the
    // filter yields the instance wins, whatever the types say.
    EXPECT_EQ(handlers.FeatureHandler(*stored, starHolds), star);

    auto stray = std::make_shared<ActivatedFeatureInstanceData>(
        std::make_shared<StarInstanceData>(), std::make_shared<FeatureInstanceActivationData>(MakeFeature("s-9", "star-tournament"), 0));
    // Its type has a registered handler, but it was not added to a record, and that alone makes
    // the lookup fail.
    EXPECT_EQ(ErrorOf([&] { handlers.GetFeatureHandler(*stray); }), "Featurehandler not found for feature instance s-9");
}

TEST_F(FeatureHandlersTest, FactoryInvokersSwallowErrors) {
    StarHandler star;
    auto made = std::dynamic_pointer_cast<StarInstanceData>(FeatureHandlerInvokers::NewFeatureInstanceCustomData(star, MakeFeature("a", "b")));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Stars, 3);
    EXPECT_NE(std::dynamic_pointer_cast<StarTypeData>(FeatureHandlerInvokers::NewFeatureTypeCustomData(star)), nullptr);

    star.failFactories = true;
    // The exception does not reach the caller. It sees null, the same result as from a handler
    // that lacks the typed members, so null does not tell the cause.
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureInstanceCustomData(star, MakeFeature("a", "b")), nullptr);
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureTypeCustomData(star), nullptr);

    PlainHandler plain;
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureInstanceCustomData(plain, MakeFeature("a", "b")), nullptr);
    EXPECT_EQ(FeatureHandlerInvokers::NewFeatureTypeCustomData(plain), nullptr);
}

TEST_F(FeatureHandlersTest, MergeInvokersCallTheHandlerAndSwallowItsErrors) {
    StarHandler star;
    auto make = [](int stars) {
        auto data = std::make_shared<StarInstanceData>();
        data->Stars = stars;
        return data;
    };
    auto toMerge = make(0);
    FeatureHandlerInvokers::MergeFeatureInstanceStates(star, toMerge, make(4), make(6));
    EXPECT_EQ(toMerge->Stars, 6);
    // One side may be null. The result is 2 although the target held 6, so the target's earlier
    // value does not count in the merge.
    FeatureHandlerInvokers::MergeFeatureInstanceStates(star, toMerge, make(2), nullptr);
    EXPECT_EQ(toMerge->Stars, 2);

    star.failMerges = true;
    // There is no rollback: the handler wrote -1 before it threw, and callers must not assume an
    // untouched target after a failure.
    FeatureHandlerInvokers::MergeFeatureInstanceStates(star, toMerge, make(4), make(6));
    EXPECT_EQ(toMerge->Stars, -1) << "what the handler wrote before it failed stays";

    auto typeMerge = std::make_shared<StarTypeData>();
    FeatureHandlerInvokers::MergeFeatureTypeState(star, typeMerge, std::make_shared<StarTypeData>(), nullptr);
    EXPECT_EQ(typeMerge->Seen, -1);

    star.failMerges = false;
    auto base = std::make_shared<FeatureInstanceCustomData>();
    EXPECT_NO_THROW(FeatureHandlerInvokers::MergeFeatureInstanceStates(star, base, make(1), make(2)))
        << "an object of another class is the handler's failure, swallowed";

    PlainHandler plain;
    // Having no typed merge at all is an error in the handler's class, not in its work, so it is
    // thrown rather than swallowed. The factory invokers return null for the same handler.
    EXPECT_THROW(FeatureHandlerInvokers::MergeFeatureInstanceStates(plain, toMerge, nullptr, nullptr), FeatureHandlerTypeError);
}

TEST_F(FeatureHandlersTest, GenericTypeLookupByBase) {
    using core::reflection::TypeOf;
    StarHandler star;
    DummyFeatureHandler dummy(host);
    struct Case {
        const IFeatureTypeHandler* handler;
        const core::reflection::TypeInfo* asked;
        const core::reflection::TypeInfo* expected;
    };
    // The question is which of the handler's data classes fits the asked base. The dummy uses the
    // bases themselves, star answers with its derived classes, and the last row shows that asking
    // for the exact class also works.
    const std::vector<Case> cases = {
        {&dummy, TypeOf<FeatureInstanceCustomData>(), TypeOf<FeatureInstanceCustomData>()},
        {&dummy, TypeOf<FeatureTypeCustomData>(), TypeOf<FeatureTypeCustomData>()},
        {&star, TypeOf<FeatureInstanceCustomData>(), TypeOf<StarInstanceData>()},
        {&star, TypeOf<FeatureMetaData>(), TypeOf<StarMetaData>()},
        {&star, TypeOf<FeatureTypeCustomData>(), TypeOf<StarTypeData>()},
        {&star, TypeOf<StarTypeData>(), TypeOf<StarTypeData>()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(*c.handler, c.asked), c.expected)
            << c.handler->FeatureType() << " asked for " << c.asked->fullName;

    EXPECT_EQ(ErrorOf([&] { FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(star, TypeOf<FeatureData>()); }),
              "FeatureHandler star-tournament does not implement type VantrelModules.FeatureManager.FeatureData");
    // The fit goes one way: the dummy's instance data is the base class, which cannot stand in for
    // the derived StarInstanceData.
    EXPECT_EQ(ErrorOf([&] { FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(dummy, TypeOf<StarInstanceData>()); }),
              "FeatureHandler VantrelModules.FeatureManager.DummyFeatureHandler does not implement type "
              "Tests.Features.StarInstanceData");
    PlainHandler plain;
    EXPECT_THROW(FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(plain, TypeOf<FeatureInstanceCustomData>()),
                 FeatureHandlerTypeError);
}

TEST_F(FeatureHandlersTest, TheDummyActivatesWhatItMayAndEndsWhatTheServerWithdrew) {
    host.available = {MakeFeature("d-1", "dummy"), MakeFeature("s-1", "star-tournament"), MakeFeature("d-2", "dummy"),
                      MakeFeature("d-3", "dummy")};
    // The refused feature sits between two that are allowed, so the test shows that a refusal does
    // not stop the rest of the list.
    host.refusedId = "d-2";
    {
        // The inner block ends the dummy's life before the host's, which the last check depends
        // on.
        DummyFeatureHandler dummy(host);
        host.listUpdated.Invoke();
        // s-1 is passed over because it belongs to another type, and d-2 because the host refuses
        // it.
        EXPECT_EQ(host.log, (std::vector<std::string>{"activate dummy d-1", "activate dummy d-3"}));

        auto instance = std::make_shared<ActivatedFeatureInstanceData>(
            std::make_shared<FeatureInstanceCustomData>(), std::make_shared<FeatureInstanceActivationData>(MakeFeature("d-1", "dummy"), 0));
        dummy.FeatureRemovedFromDashboard(instance);
        EXPECT_EQ(host.log.back(), "deactivate dummy d-1");

        EXPECT_EQ(dummy.FeatureType(), "dummy");
        EXPECT_TRUE(dummy.AllowMultipleFeatureInstances());
        EXPECT_EQ(dummy.MetaDataVersion(), 0);
        auto table = JSON::Hashtable::Make({{"k", 1}});
        EXPECT_EQ(dummy.UpgradeMetaData(table, 0, 1), table);
        auto made = FeatureHandlerInvokers::NewFeatureInstanceCustomData(dummy, MakeFeature("d-1", "dummy"));
        ASSERT_NE(made, nullptr);
        // Through a reference to a polymorphic object typeid gives the runtime class, so a derived
        // object would fail the next check.
        const auto& madeData = *made;
        EXPECT_EQ(typeid(madeData), typeid(FeatureInstanceCustomData));
        EXPECT_EQ(made->SerializedVersion, 1);
        EXPECT_EQ(FeatureHandlerInvokers::NewFeatureTypeCustomData(dummy)->SerializedVersion, 1);
        EXPECT_NO_THROW(dummy.FadeToBlack());
    }
    // Clears the earlier entries, so anything found afterwards was caused by the update sent after
    // the dummy was destroyed.
    host.log.clear();
    host.listUpdated.Invoke();
    EXPECT_TRUE(host.log.empty()) << "a destroyed dummy no longer listens";
}

TEST_F(FeatureHandlersTest, HandlerClassAttributes) {
    const auto* dummy = core::reflection::TypeOf<DummyFeatureHandler>();
    ASSERT_NE(dummy->GetAttribute<DisplayNameAttribute>(), nullptr);
    EXPECT_EQ(dummy->GetAttribute<DisplayNameAttribute>()->DisplayName, "Dummy");
    EXPECT_EQ(dummy->GetAttribute<VersionDescriptionAttribute>()->Description, "This is a dummy description");
    EXPECT_FALSE(IsMainMapFeature(DummyFeatureHandler(host)));

    // Registered here with the attribute so that the next check can find it. The lookup starts
    // from a handler object and reads the attributes of its class.
    types.registry->Class<StarHandler>("Tests.Features.StarHandler").Attribute(MainMapFeatureAttribute{});
    EXPECT_TRUE(IsMainMapFeature(StarHandler()));
    EXPECT_FALSE(IsMainMapFeature(PlainHandler())) << "an unregistered class carries nothing";
}

}  // namespace
