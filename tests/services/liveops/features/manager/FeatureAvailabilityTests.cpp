// Which scheduled instances are upcoming, available or unavailable, and the lookups feature
// modules make of scheduled and running instances.
#include <gtest/gtest.h>

#include <functional>

#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

#include "tests/services/liveops/features/manager/ManagerFakes.h"

using namespace features_test;
using Availability = FeatureManager::AvailabilityState;

namespace {

std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<none>";
}

// Keeps the order and any duplicates of the list, so a comparison with the result checks the order
// as well. The entries must not be null, since each one is dereferenced.
std::vector<std::string> IdsOf(const std::vector<std::shared_ptr<FeatureData>>& features) {
    std::vector<std::string> ids;
    for (const auto& f : features) ids.push_back(f->Id);
    return ids;
}

// Registers a single-instance type (star) and a multi-instance type (shop) before the test body
// runs. The handlers are declared below the constructor, but member initialisers run before its
// body, so both exist by the time they are registered. The tests then offer instances as the
// server would, or store them as running, and query the manager.
class FeatureAvailabilityTest : public ManagerTest {
public:
    FeatureAvailabilityTest() { manager->RegisterFeatureHandlers({star, shop}); }
    std::shared_ptr<StarHandler> star = std::make_shared<StarHandler>();
    std::shared_ptr<ShopHandler> shop = std::make_shared<ShopHandler>();
};

TEST_F(FeatureAvailabilityTest, TheTimeWindow) {
    struct Case {
        const char* what;
        std::int64_t start, end;
        std::int32_t minDuration, now;
        Availability expected;
    };
    // Taken together, the rows say that a feature is open while start < now < end -
    // max(MinDuration, 0). With end 1000 and MinDuration 100 the limit is 900, so 899 is open and
    // 900 is closed. The start second itself is neither upcoming nor available. An end of 0 means
    // no end, and then MinDuration closes nothing.
    const Case cases[] = {
        {"before the start", 500, 1000, 0, 499, Availability::Upcoming},
        {"in the start second", 500, 1000, 0, 500, Availability::Unavailable},
        {"one second after the start", 500, 1000, 0, 501, Availability::Available},
        {"MinDuration before the end, last second open", 500, 1000, 100, 899, Availability::Available},
        {"MinDuration before the end, closed", 500, 1000, 100, 900, Availability::Unavailable},
        {"a negative MinDuration counts as 0, open", 500, 1000, -5, 999, Availability::Available},
        {"a negative MinDuration counts as 0, closed", 500, 1000, -5, 1000, Availability::Unavailable},
        {"no end date", 500, 0, 100, 2000000000, Availability::Available},
    };
    // One manager serves the whole table, and the rows are sorted by rising time, from 499 to
    // 2000000000, so its clock never runs backwards. Keep that order when adding a row.
    for (const Case& c : cases) {
        // The fifth argument is MaxDuration, left at 0 here, and the sixth is MinDuration.
        auto feature = Feature("f", star->FeatureType(), c.start, c.end, 0, c.minDuration);
        Offer({feature});
        manager->ServerTimeUpdated(c.now);
        EXPECT_EQ(manager->GetAvailabilityForFeature(feature), c.expected) << c.what;
    }
}

TEST_F(FeatureAvailabilityTest, WhatElseMakesAFeatureInItsWindowUnavailable) {
    struct Case {
        const char* what;
        // Breaks one condition after the feature has been offered. It receives the fixture so that
        // it can reach the manager, the cache and the handler's settings.
        std::function<void(FeatureAvailabilityTest&, const std::shared_ptr<FeatureData>&)> spoil;
    };
    // The first row is the control: it shows that the common set-up alone gives an available
    // feature, so the Unavailable of each later row comes from its own change.
    const Case cases[] = {
        {"nothing: it is available", [](auto&, const auto&) {}},
        {"ended before", [](auto& t, const auto& f) { t.State()->DeactivatedFeatures.push_back(f->Id); }},
        {"ended before, for good", [](auto& t, const auto& f) { t.State()->DeactivatedFeaturesPermanent.push_back(f->Id); }},
        {"no metadata in the cache", [](auto& t, const auto& f) { t.cache->Remove(f->Id); }},
        {"not in the server's available list", [](auto& t, const auto&) { t.manager->ReplaceServerLists({}, {}, {}, {}); }},
        {"metadata newer than the handler's", [](auto&, const auto& f) { f->MetaVersion = 2; }},
        {"its URL file is missing", [](auto& t, const auto& f) { t.shop->urls[f->Id] = {"https://cdn.example/offer.png"}; }},
        {"its bundle is not downloaded", [](auto& t, const auto& f) {
             // The bundle is put on the bundle list and then named by the handler for this
             // instance. Nothing here downloads it, and that is what keeps the feature back.
             t.bundleList->Offer("offer-art", "https://cdn.example/offer-art.bundle");
             t.shop->bundles[f->Id] = {"offer-art"};
         }},
    };
    manager->ServerTimeUpdated(1000);
    for (const Case& c : cases) {
        // Each row uses the id "offer" again, so what an earlier row left behind would still apply
        // to it. With "offer" left among the deactivated ids, the later rows would pass for the
        // wrong reason.
        State()->DeactivatedFeatures.clear();
        State()->DeactivatedFeaturesPermanent.clear();
        shop->urls.clear();
        shop->bundles.clear();
        auto feature = Feature("offer", shop->FeatureType());
        Offer({feature});
        c.spoil(*this, feature);
        // rfind with position 0 can only match at the start, so this is a starts-with check. The
        // description therefore decides the expectation: a row whose text begins with "nothing" is
        // expected to be available, any other row unavailable.
        const Availability expected = std::string(c.what).rfind("nothing", 0) == 0 ? Availability::Available : Availability::Unavailable;
        EXPECT_EQ(manager->GetAvailabilityForFeature(feature), expected) << c.what;
    }
}

TEST_F(FeatureAvailabilityTest, AFeatureWithMissingUrlFilesBecomesAvailableOnceTheyAreCached) {
    // Slows down the fake downloads, so that the states before, between and after the two files
    // can be observed.
    cacherFactory->framesPerFetch = 2;
    auto feature = Feature("offer", shop->FeatureType());
    shop->urls["offer"] = {"https://cdn.example/a.png", "https://cdn.example/b.png"};
    Offer({feature});
    manager->ServerTimeUpdated(1000);

    urlFiles->CacheUrlFilesForFeatures({feature}, manager->GetAllFeatureHandlers());
    // Starting the downloads is not enough, as no frame has run yet and neither file is cached.
    EXPECT_EQ(manager->GetAvailabilityForFeature(feature), Availability::Unavailable);
    // At two frames per fetch, three frames finish the first file but not the second. The next
    // three finish that one, and the feature turns available without a new server list or clock
    // update.
    Frames(3);
    EXPECT_EQ(manager->GetAvailabilityForFeature(feature), Availability::Unavailable) << "one of two files so far";
    Frames(3);
    EXPECT_EQ(manager->GetAvailabilityForFeature(feature), Availability::Available);
}

TEST_F(FeatureAvailabilityTest, TwoAvailableFeaturesOfASingleInstanceType) {
    Offer({Feature("first", star->FeatureType(), 100), Feature("second", star->FeatureType(), 200)});
    manager->ServerTimeUpdated(1000);
    EXPECT_EQ(IdsOf(manager->GetAvailableFeatures(*star)), (std::vector<std::string>{"first", "second"}));
    // With two candidates the single lookup answers null instead of choosing one or throwing,
    // while GetFeature below does return the first. Two running instances are treated more
    // strictly: there the single-instance calls throw.
    EXPECT_EQ(manager->GetAvailableFeature(*star), nullptr);
    ASSERT_NE(manager->GetFeature(*star), nullptr);
    EXPECT_EQ(manager->GetFeature(*star)->Id, "first");
    EXPECT_FALSE(manager->CanActivateFeature(*star)) << "nothing single to activate";
}

TEST_F(FeatureAvailabilityTest, EndedFeaturesTheServerStillListsAreLeftOutOfTheLookups) {
    // The arguments are the upcoming, available and unavailable lists in that order, followed by a
    // fourth list that is left empty here.
    manager->ReplaceServerLists({Feature("soon", star->FeatureType(), 5000)},
                                {Feature("open", star->FeatureType()), Feature("ended", star->FeatureType())},
                                {Feature("closed", star->FeatureType())}, {});
    // Set after the lists were taken in, so the ended ids are still in them and have to be
    // filtered out when the lists are read.
    State()->DeactivatedFeatures = {"ended", "closed"};
    // "soon" is missing as well although its type matches, because this lookup leaves out upcoming
    // features.
    EXPECT_EQ(IdsOf(manager->GetFeatures(*star)), std::vector<std::string>{"open"});
    EXPECT_EQ(IdsOf(manager->GetAllCloudAvailableFeatures()), std::vector<std::string>{"open"});
    EXPECT_TRUE(manager->GetAllCloudUnavailableFeatures().empty());
    EXPECT_EQ(IdsOf(manager->GetAllCloudUpcomingFeatures()), std::vector<std::string>{"soon"});
    EXPECT_EQ(IdsOf(manager->GetDeactivatedFeatures()), (std::vector<std::string>{"ended", "closed"}));
    // A lookup by id applies the same filter as the lists, and the type must match too: "open" is
    // found through star but not through shop.
    EXPECT_EQ(manager->GetFeature(*star, "ended"), nullptr);
    EXPECT_NE(manager->GetFeature(*star, "open"), nullptr);
    EXPECT_EQ(manager->GetFeature(*shop, "open"), nullptr) << "another type";
}

TEST_F(FeatureAvailabilityTest, AStoredInstanceWithNewerMetadataIsHiddenButStillCountsAsActivated) {
    auto feature = Feature("star-1", star->FeatureType());
    Store(feature);
    // Version 2 is newer than this handler accepts, while version 1 below is accepted. Only the
    // cache entry changes in this test; the stored instance stays where it is throughout.
    cache->Set("star-1", JSON::Hashtable::Make(), 2);
    EXPECT_TRUE(manager->GetActivatedFeatures(*star).empty());
    EXPECT_EQ(manager->GetActivatedFeature(*star), nullptr);
    EXPECT_FALSE(manager->HasActiveFeature(*star));
    // Unlike the lookups above, this looks at the stored record without the metadata filter. A
    // hidden instance therefore still occupies the only place of a single-instance type.
    EXPECT_TRUE(manager->IsFeatureActivated(*star));
    EXPECT_EQ(feature->MetaVersion, 2) << "stored instances show the cached metadata";

    // Bringing the cached version back down to 1 is enough to show the instance again, so the
    // filter is applied on each read and its result is not kept.
    cache->Set("star-1", JSON::Hashtable::Make(), 1);
    ASSERT_NE(manager->GetActivatedFeature(*star), nullptr);
    EXPECT_EQ(manager->GetActivatedFeature(*star)->Id(), "star-1");
    cache->Remove("star-1");
    EXPECT_FALSE(manager->HasActiveFeature(*star)) << "pruned metadata hides it";
    // Reading also carries the removal over to the stored feature, whose table becomes null
    // instead of keeping the last one seen.
    EXPECT_EQ(feature->MetaData, nullptr);
}

TEST_F(FeatureAvailabilityTest, AnUnregisteredHandlerGetsEmptyListsAndAClientErrorEachTime) {
    // Deliberately never registered, although a feature of its type is offered below.
    StarHandler late("late-feature");
    Offer({Feature("late-1", "late-feature")});
    manager->ServerTimeUpdated(1000);
    EXPECT_TRUE(manager->GetActivatedFeatures(late).empty());
    EXPECT_TRUE(manager->GetAvailableFeatures(late).empty());
    EXPECT_FALSE(manager->HasActiveFeature(late));
    const std::string expected =
        "clientError GetFeaturesCalledInBoot Dont call GetActivatedFeatures at boot time. FeatureHandler registration is not Complete. "
        "Please fix this in Featurehandler=late-feature";
    // Three lookups give three identical lines. The text names GetActivatedFeatures whichever
    // lookup was called, so the line identifies the handler but not the calling method.
    EXPECT_EQ(managerAnalytics->Lines("clientError"), std::vector<std::string>(3, expected));
}

TEST_F(FeatureAvailabilityTest, ATypeWithoutRecordLogsAndAnswersEmpty) {
    // The handler stays registered and only its stored record goes, which is a different case from
    // an unregistered handler and is reported under a different name.
    State()->FeatureTypeDatas.erase(star->FeatureType());
    EXPECT_TRUE(manager->GetActivatedFeatures(*star).empty());
    // Checked before the two calls below, so this one line stems from GetActivatedFeatures alone.
    // Those calls answer null, not an empty container.
    EXPECT_EQ(managerAnalytics->Lines("NullActivatedFeatures"), std::vector<std::string>{"NullActivatedFeatures star-tournament"});
    EXPECT_EQ(manager->GetFeatureInstanceDatas(*star), nullptr);
    EXPECT_EQ(manager->GetFeatureTypeCustomData(*star), nullptr);
}

TEST_F(FeatureAvailabilityTest, TheWalkOverAllTypesReportsATypeWithoutRecordAndListsTheOthers) {
    for (const auto& feature : {Feature("star-1", "star-tournament"), Feature("offer-1", "special-offer")}) {
        Store(feature);
        cache->Set(*feature);
    }
    // Done after storing, so the running "star-1" disappears together with its record and only
    // "offer-1" is left to list.
    State()->FeatureTypeDatas.erase(star->FeatureType());
    const FeatureManager::ActiveFeatureLists both = manager->GetCommaSeperatedListsOfActiveFeatures();
    EXPECT_EQ(both.ids, "offer-1");
    EXPECT_EQ(both.types, "special-offer");
    // A single line although both ids and types were built, so the combined call meets the type
    // without a record only once.
    EXPECT_EQ(managerAnalytics->Lines("NullActivatedFeatures"), std::vector<std::string>{"NullActivatedFeatures star-tournament"});
}

TEST_F(FeatureAvailabilityTest, TheCommaListsOfRunningFeatures) {
    auto hot = std::make_shared<ShopHandler>("hot-streak", false);
    manager->RegisterFeatureHandler(hot);
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeaturesIds(), "");
    for (const auto& feature : {Feature("star-1", "star-tournament"), Feature("offer-1", "special-offer"),
                                Feature("offer-2", "special-offer"), Feature("hot-1", "hot-streak")}) {
        Store(feature);
        cache->Set(*feature);
    }
    // Without metadata "hot-1" is hidden from the comma lists, but the unfiltered list at the end
    // still counts it and has four entries.
    cache->Remove("hot-1");
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeaturesIds(), "star-1,offer-1,offer-2");
    // Types are repeated for each instance, so the n-th type belongs to the n-th id: the third
    // entries are "offer-2" and "special-offer".
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeatureTypes(), "star-tournament,special-offer,special-offer");
    const FeatureManager::ActiveFeatureLists both = manager->GetCommaSeperatedListsOfActiveFeatures();
    EXPECT_EQ(both.ids, "star-1,offer-1,offer-2");
    EXPECT_EQ(both.types, "star-tournament,special-offer,special-offer");
    EXPECT_EQ(manager->GetAllActivatedFeaturesUnfiltered().size(), 4u);
}

TEST_F(FeatureAvailabilityTest, SingleInstanceOperationsRefuseMultiInstanceHandlersAndDoubleInstances) {
    const std::string multi = FeatureManager::MultiInstanceMessage;
    // No shop instance is stored or offered at this point, so the refusal depends on the kind of
    // handler and not on how many instances there are.
    EXPECT_EQ(ErrorOf([&] { manager->GetActivatedFeature(*shop); }), multi);
    EXPECT_EQ(ErrorOf([&] { manager->GetAvailableFeature(*shop); }), multi);
    EXPECT_EQ(ErrorOf([&] { manager->CanActivateFeature(*shop); }), multi);
    EXPECT_EQ(ErrorOf([&] { manager->TimeQueries().GetStabilizedTimeLeftToFeatureDurationEnd(*shop); }), multi);

    // Two running instances of a single-instance type can only be produced here by storing them
    // directly. The calls below then throw instead of acting on one of them.
    Store(Feature("star-1", star->FeatureType()));
    Store(Feature("star-2", star->FeatureType()));
    const std::string several = FeatureManager::SeveralInstancesMessage;
    EXPECT_EQ(ErrorOf([&] { manager->GetActivatedFeature(*star); }), several);
    EXPECT_EQ(ErrorOf([&] { manager->IsFeatureActivated(*star); }), several);
    EXPECT_EQ(ErrorOf([&] { manager->DeactivateFeature(*star); }), several);
}

TEST_F(FeatureAvailabilityTest, AMetadataTableGivesOneObjectUntilTheTableChanges) {
    auto feature = Feature("star-1", star->FeatureType());
    auto first = manager->GetFeatureInstanceMetaData<StarMetaData>(feature);
    ASSERT_NE(first, nullptr);
    // The comparison is by identity: as long as the table stays the same, both overloads return
    // the very same object.
    EXPECT_EQ(manager->GetFeatureInstanceMetaData<StarMetaData>(feature), first);
    EXPECT_EQ(manager->GetFeatureInstanceMetaData(*star, feature), first);
    // A new table object makes a new metadata object, and a null table gives null instead of the
    // object made earlier.
    feature->MetaData = JSON::Hashtable::Make();
    EXPECT_NE(manager->GetFeatureInstanceMetaData<StarMetaData>(feature), first);
    feature->MetaData = nullptr;
    EXPECT_EQ(manager->GetFeatureInstanceMetaData<StarMetaData>(feature), nullptr);
}

TEST_F(FeatureAvailabilityTest, MainMapTypesAreTheDistinctTypesOfMarkedHandlers) {
    // The mark belongs to the handler class, not to one handler. It is set after the handlers were
    // registered and still counts, so it is not read at registration.
    types.registry->Class<ShopHandler>("Tests.Features.ShopHandler").Attribute(MainMapFeatureAttribute{});
    for (const auto& feature : {Feature("star-1", "star-tournament"), Feature("offer-1", "special-offer"), Feature("offer-2", "special-offer")}) {
        Store(feature);
        cache->Set(*feature);
    }
    // Two running offers give their type once, and the star type is left out because its class
    // carries no mark.
    EXPECT_EQ(manager->GetAllMainMapActiveFeatureTypes(), std::vector<std::string>{"special-offer"});
}

}  // namespace
