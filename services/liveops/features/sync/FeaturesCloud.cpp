/*
 * Fetches the scheduled features from the cloud and hands them to the observer. Synchronize notes
 * the running instance ids in a new record and yields RefreshFeatures, which sends the handlers'
 * versions, the targeting parameters and the running ids, then fills the record with the converted
 * lists or an error text. Only a record without an error becomes the result. OnNewData passes a
 * record on to the observer, and Register is what makes the object known to the cloud
 * synchronizer.
 */
#include "services/liveops/features/sync/FeaturesCloud.h"

#include <stdexcept>

namespace VantrelModules::FeatureManager {

namespace Api = VantrelCloud::Api;
namespace RM = VantrelCloud::RequestManagement;

namespace {

// A missing list gives an empty one and null records are skipped, so the result may be shorter
// than the list received.
SynchronizationData::FeatureList Converted(const Api::RecordList<Api::ScheduledFeatureDTO>& records) {
    SynchronizationData::FeatureList features;
    if (!records) return features;
    features.reserve(records->size());
    for (const auto& record : *records)
        if (record) features.push_back(FeatureData::FromScheduledFeature(*record));
    return features;
}

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    // Used in the constructors' initializer lists, so a null service stops the construction, with
    // the parameter's name as the message.
    if (!service) throw std::invalid_argument(name);
    return service;
}

}  // namespace

std::vector<std::string> RunningInstanceIds(IFeatureManager& featureManager) {
    std::vector<std::string> ids;
    for (const auto& instance : featureManager.GetAllActivatedFeaturesUnfiltered())
        if (instance) ids.push_back(instance->Id());
    return ids;
}

FeaturesCloud::FeaturesCloud(std::shared_ptr<Api::IRequestFactory> requestFactory,
                             std::shared_ptr<VantrelCloud::TargetingParameters::ITargetingParametersHandler> targetingParametersHandler)
    : requestFactory_(Required(std::move(requestFactory), "requestFactory")),
      targetingParametersHandler_(Required(std::move(targetingParametersHandler), "targetingParametersHandler")) {}

Fibers::Coroutine FeaturesCloud::RefreshFeatures(IFeatureManager& featureManager, SynchronizationDataPtr synchronizationData,
                                                 std::function<void(const SynchronizationDataPtr&)> callback) {
    // The coroutine holds featureManager by reference, so the manager must live until the request
    // has been built; the record and the callback are held by value.
    auto parameters = std::make_shared<Api::ScheduledFeaturesGetParameters>();
    std::map<std::string, std::int32_t> accepted;
    for (const auto& handler : featureManager.GetAllFeatureHandlers())
        if (handler) accepted.emplace(handler->FeatureType(), handler->MetaDataVersion());  // the first handler of a type counts
    parameters->AcceptedVersions = std::move(accepted);
    parameters->TargetingParameters = targetingParametersHandler_->GetTargetingParameters();
    parameters->Running = RunningInstanceIds(featureManager);

    Api::CloudRequestFor<Api::ScheduledFeaturesGetResult> request =
        requestFactory_->CreateScheduledFeaturesGetRequest(parameters, RM::RequestPriority::Default);
    Fibers::Coroutine execution = request->Execute();
    co_yield std::move(execution);

    // Read only after the yielded execution; the local request keeps the object alive until then.
    const auto response = request->GetResponse();
    if (response && response->WasSuccessful()) {
        std::shared_ptr<Api::ScheduledFeaturesGetResult> answer = response->GetResult() ? *response->GetResult() : nullptr;
        // Success without a result counts as four empty lists that overwrite the record's, not as
        // an error.
        if (!answer) answer = std::make_shared<Api::ScheduledFeaturesGetResult>();
        synchronizationData->cloudAvailableFeatures = Converted(answer->Available);
        synchronizationData->cloudUpcomingFeatures = Converted(answer->Upcoming);
        synchronizationData->cloudUnavailableFeatures = Converted(answer->Unavailable);
        synchronizationData->cloudUnsupportedFeatures = Converted(answer->Unsupported);
    } else {
        // No response at all is treated like a failed one. The four lists keep what they held, and
        // cloudError marks the failure.
        const std::string errorText = response ? response->GetErrorInfo() : std::string("no response");
        synchronizationData->cloudError = std::string(FailurePrefix) + errorText;
    }
    // Called after success and failure alike, so a callback has to look at cloudError itself, as
    // the one in Synchronize does.
    if (callback) callback(synchronizationData);
}

FeatureSynchronization::FeatureSynchronization(std::shared_ptr<IFeaturesCloud> featuresCloud, std::shared_ptr<IFeatureManager> featureManager,
                                               std::shared_ptr<IFeaturesObserver> featuresObserver,
                                               std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
    : featuresCloud_(Required(std::move(featuresCloud), "featuresCloud")),
      featureManager_(Required(std::move(featureManager), "featureManager")),
      featuresObserver_(Required(std::move(featuresObserver), "featuresObserver")),
      cloudSynchronizer_(Required(std::move(cloudSynchronizer), "cloudSynchronizer")) {}

void FeatureSynchronization::Register(const std::shared_ptr<FeatureSynchronization>& self) {
    // The synchronizer is not kept alive from here; if it is already gone, nothing is registered.
    if (auto synchronizer = self->cloudSynchronizer_.lock()) synchronizer->RegisterCloudSynchronizable(self, 0);
}

Fibers::Coroutine FeatureSynchronization::Synchronize(Fibers::EnumeratorResult<SynchronizationDataPtr> result) {
    auto record = std::make_shared<SynchronizationData>();
    // RefreshFeatures builds the request's own list through the same function, so a change to
    // which instances are reported belongs in RunningInstanceIds to reach both.
    record->reportedRunningFeatureInstances = RunningInstanceIds(*featureManager_);
    Fibers::Coroutine refresh = featuresCloud_->RefreshFeatures(*featureManager_, record, [result](const SynchronizationDataPtr& data) mutable {
        // After a failure the result stays unset, so a record with an error is not handed on as
        // new data.
        if (!data->cloudError) result.Set(data);
    });
    co_yield std::move(refresh);
}

void FeatureSynchronization::OnNewData(SynchronizationDataPtr synchronizationData) {
    if (synchronizationData) featuresObserver_->OnReceiveFeaturesFromServer(synchronizationData);
}

}  // namespace VantrelModules::FeatureManager
