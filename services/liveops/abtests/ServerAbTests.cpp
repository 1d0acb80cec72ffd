/*
 * Carries server A/B tests from answers into the stored state and from there into later requests.
 * CloudMetaDataListener receives an answer's metadata, has the deserializer turn it into tests,
 * and lets the change utility compare them with the stored ones to decide what to add, update or
 * remove. The two request providers read the same stored state and turn it back into JSON. The
 * endpoint stamped on a test when it is read is what later ties it to its requests.
 */
#include "services/liveops/abtests/ServerAbTests.h"

#include <stdexcept>

#include "runtime/json/JsonSerializer.h"

namespace VantrelModules::AbTesting {

namespace RM = VantrelCloud::RequestManagement;

namespace {

// A missing text becomes a JSON null, so its key is still sent.
JSON::JsonValue TextValue(const Text& text) { return text ? JSON::JsonValue(*text) : JSON::JsonValue(); }

// Used by both providers, so a change to these keys alters the scheduled-feature, asset-bundle and
// configuration requests and the support message alike.
JSON::HashtablePtr ServerTestEntry(const AbServerTest& test) {
    return JSON::Hashtable::Make({{"testId", TextValue(test.AbTestId)},
                                  {"groupId", TextValue(test.AbTestGroupId)},
                                  {"publishId", TextValue(test.PublishId)},
                                  {"config", TextValue(test.Config)},
                                  {"assetbundle", TextValue(test.AssetBundle)},
                                  {"scheduledFeature", TextValue(test.ScheduledFeature)}});
}

}  // namespace

std::vector<AbServerTestPtr> CloudResponseAbServerTestDeserializer::GetAbServerTests(const JSON::HashtablePtr& metaData,
                                                                                     std::string_view endPoint) {
    std::vector<AbServerTestPtr> tests;
    if (!metaData) return tests;
    const JSON::ArrayListPtr list = metaData->getArrayList(kAbTestsMetaDataKey);
    if (!list) return tests;
    for (const JSON::JsonValue& entry : *list) {
        // Entries are judged one by one: a list with a number, a null and one valid object yields
        // one test.
        if (!entry.tryHashtable()) continue;
        AbServerTestPtr test;
        try {
            test = JsonSerializer::HashtableToObject<AbServerTestPtr>(entry);
        } catch (const std::exception&) {
            // Outside input: an entry of the wrong shape is skipped, the others still count.
            continue;
        }
        if (!test) continue;
        // Overwrites whatever the entry carried, since ActiveServerAbTestRequestMetaDataProvider
        // compares this text exactly with the request's endpoint.
        test->EndPointUrl = std::string(endPoint);
        tests.push_back(std::move(test));
    }
    return tests;
}

AbTestRequestMetaDataProvider::AbTestRequestMetaDataProvider(std::shared_ptr<IPersistableStateHandler> persistableStateHandler)
    : persistableStateHandler(persistableStateHandler) {
    // Reads the parameter, which hides the weak_ptr member of the same name.
    if (!persistableStateHandler) throw std::invalid_argument("An A/B metadata provider needs the stored state");
}

std::vector<std::string> ActiveServerAbTestRequestMetaDataProvider::GetEndPoints() {
    // These patterns only choose the endpoint families; GetMetaDataValue narrows the tests down to
    // the exact endpoint.
    return {"/game/*/scheduled-features/*", "/game/*/asset-bundles/*", "/game/*/configuration/*"};
}

JSON::JsonValue ActiveServerAbTestRequestMetaDataProvider::GetMetaDataValue(std::string_view endPoint) {
    auto list = JSON::ArrayList::Make();
    // The local shared_ptr keeps the state alive during the loop. Once the state is gone the value
    // is an empty list, not null.
    const auto state = State();
    if (!state) return JSON::JsonValue(list);
    for (const AbServerTestPtr& test : state->GetReceivedAbServerTests()) {
        // A test stored with "/game/a/configuration/x" is not sent to "/game/a/configuration/y",
        // although both are in one family. A test without an endpoint is not sent from here at
        // all.
        if (test && test->EndPointUrl && *test->EndPointUrl == endPoint) list->push_back(ServerTestEntry(*test));
    }
    return JSON::JsonValue(list);
}

std::vector<std::string> ActiveAnyAbTestRequestMetaDataProvider::GetEndPoints() { return {"/game/v1/user-support-conversations/submit"}; }

// The endpoint is ignored: a support message lists the active tests wherever they came from.
JSON::JsonValue ActiveAnyAbTestRequestMetaDataProvider::GetMetaDataValue(std::string_view) {
    auto list = JSON::ArrayList::Make();
    const auto state = State();
    if (!state) return JSON::JsonValue(list);
    for (const AbTestPtr& test : state->GetActiveTests()) {
        if (!test) continue;
        list->push_back(JSON::Hashtable::Make(
            {{"testId", TextValue(test->Id)}, {"groupId", TextValue(test->GroupId())}, {"publishId", TextValue(test->PublishId)}}));
    }
    for (const AbServerTestPtr& test : state->GetReceivedAbServerTests()) {
        if (test) list->push_back(ServerTestEntry(*test));
    }
    return JSON::JsonValue(list);
}

CloudMetaDataListener::CloudMetaDataListener(std::shared_ptr<IAnalyticsReporter> analyticsReporter, std::shared_ptr<IChangeUtility> changeUtility,
                                             std::shared_ptr<IPersistableStateHandler> persistableStateHandler,
                                             std::shared_ptr<ICloudResponseAbServerTestDeserializer> cloudResponseAbServerTestDeserializer,
                                             RM::ICloudResponseEvents& responseEvents)
    : analyticsReporter(std::move(analyticsReporter)),
      changeUtility(std::move(changeUtility)),
      persistableStateHandler(std::move(persistableStateHandler)),
      cloudResponseAbServerTestDeserializer(std::move(cloudResponseAbServerTestDeserializer)) {
    // The parameters share the members' names and have been moved from, so `this->` is needed to
    // test the members.
    if (!this->analyticsReporter || !this->changeUtility || !this->persistableStateHandler || !this->cloudResponseAbServerTestDeserializer) {
        throw std::invalid_argument("CloudMetaDataListener needs a reporter, a change utility, the stored state and a deserializer");
    }
    // Subscribed last, so a failed check leaves no subscription behind. The callback holds `this`;
    // as the last member, the subscription is destroyed before the members the callback uses.
    subscription = responseEvents.MetaDataReceived().Subscribe(
        [this](JSON::HashtablePtr metaData, std::string endPoint) { ResponseMetaDataReceived(metaData, endPoint); });
}

void CloudMetaDataListener::ResponseMetaDataReceived(const JSON::HashtablePtr& metaData, const std::string& endPoint) {
    // The request core raises only for present, non-empty metadata; a direct caller gets the same rule.
    if (!metaData || metaData->empty()) return;
    // Metadata that is not empty but has no "abTests" gives an empty list here and still goes
    // through the comparison, so stored tests of this endpoint can end.
    const std::vector<AbServerTestPtr> cloud = cloudResponseAbServerTestDeserializer->GetAbServerTests(metaData, endPoint);
    // A copy of the list taken before any change. All three comparisons use it, so a test added in
    // the first loop is not taken for a changed or ended one in the later loops.
    const std::vector<AbServerTestPtr> stored = persistableStateHandler->GetReceivedAbServerTests();
    for (const AbServerTestPtr& test : changeUtility->GetNewServerTests(stored, cloud)) {
        // Stored before it is reported, and each call saves both stores.
        persistableStateHandler->AddReceivedAbServerTest(test);
        analyticsReporter->ReportAbServerTestReceived(*test);
    }
    for (const AbServerTestChange& change : changeUtility->GetChangedAbServerTests(stored, cloud)) {
        persistableStateHandler->UpdateAbServerTest(change.NewTest);
        analyticsReporter->ReportAbServerTestGroupChanged(change);
    }
    // With A and B stored for this endpoint and an answer listing B in another group and C, C is
    // added, B updated and A removed here.
    for (const AbServerTestPtr& test : changeUtility->GetEndedServerTests(stored, cloud, endPoint)) {
        persistableStateHandler->RemoveReceivedAbServerTest(test);
    }
}

}  // namespace VantrelModules::AbTesting
