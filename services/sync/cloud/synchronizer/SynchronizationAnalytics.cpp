/*
 * Remembers whether a cloud run has ever succeeded and reports successful new-session runs to
 * analytics. The decorator waits for the wrapped synchronizer to end, then reads the result both
 * share; a refused run leaves flag and analytics untouched. The state object keeps the flag in
 * memory and saves it only when it turns true, with the codec as its JSON form.
 */
#include "services/sync/cloud/synchronizer/SynchronizationAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/MiniJSON.h"

namespace VantrelModules::CloudSynchronization::Persistence {

// `storage` loads through the member, as the parameter is already moved from; this relies on
// `localStorageObject` being declared before `storage`.
SynchronizationState::SynchronizationState(std::shared_ptr<VantrelPrefs::ILocalStorageObject<Storage>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), storage(this->localStorageObject->Load()) {}

void SynchronizationState::SetHasEverSynced() {
    if (storage.HasEverSynced) return;
    storage.HasEverSynced = true;
    localStorageObject->Save(storage);
}

}  // namespace VantrelModules::CloudSynchronization::Persistence

using VantrelModules::CloudSynchronization::Persistence::Storage;

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<Storage>::Encode(const Storage& data) {
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"hasEverSynced", data.HasEverSynced}})));
}

std::optional<Storage> VantrelModules::VantrelPrefs::JsonObjectCodec<Storage>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    Storage storage;
    // An absent or null flag keeps the default, so {} decodes to false; a value that is no bool
    // rejects the whole text.
    if (const JSON::JsonValue* flag = table->find("hasEverSynced"); flag && !flag->isNull()) {
        std::optional<bool> value = flag->tryBool();
        if (!value) return std::nullopt;
        storage.HasEverSynced = *value;
    }
    return storage;
}

namespace VantrelModules::CloudSynchronization::Analytics {

std::vector<VantrelModules::Analytics::EventParam> CloudSynchronizedEvent::Params() const {
    std::vector<VantrelModules::Analytics::EventParam> params;
    Add(params, "IsFirstSynchronization", IsFirstSynchronization);
    return params;
}

void CloudSynchronizedEvent::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudSynchronizedEvent>()
        .Base<VantrelModules::Analytics::BasicEvent>()
        .Attribute(kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kCategory});
}

}  // namespace VantrelModules::CloudSynchronization::Analytics

namespace VantrelModules::CloudSynchronization {

Fibers::Coroutine CloudSynchronizerAnalyticsDecorator::Synchronize(Fibers::EnumeratorResult<bool> enumeratorResult,
                                                                   bool isNewSession) {
    co_yield decoratee->Synchronize(enumeratorResult, isNewSession);
    if (!enumeratorResult.value()) co_return;
    // Must precede SetHasEverSynced, because the event reads the stored flag: the first success
    // logs false, the next true. A successful resume run logs nothing yet sets the flag, so a
    // new-session run after it logs true.
    if (isNewSession) analyticsReporter->LogSynchronizationCompletedEvent();
    synchronizationState->SetHasEverSynced();
}

}  // namespace VantrelModules::CloudSynchronization
