/*
 * Carries the outcome of a backup restore from one run of the game to the next and reports it
 * there. StoreStatus writes a single record; the boot event leads to SubmitStatus, which loads
 * that record, logs an analytics event and starts the matching cloud request on the fiber pool.
 * The record is shared state between the two runs and is deleted only by the request's success
 * handler. The remaining code tells the reflection registry how the record is written as JSON and
 * which parameters the backup events carry.
 */
#include "game/support/backup/BackupStatusLogger.h"

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::UserSupport {

namespace {

using Analytics::EventParamField;
using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;

// Both the registry description and the values sent with an event come from this list, so a
// parameter added here appears in both.
auto BaseMembers() {
    return std::make_tuple(EventParamField("MessageId", &BackupAnalyticsEventBase::MessageId),
                           EventParamField("LastModified", &BackupAnalyticsEventBase::LastModified));
}
auto StatusMembers() { return std::make_tuple(EventParamField("Status", &BackupStatusRequestSentEvent::Status)); }

// The members passed in are only the event's own. MessageId and LastModified are described once on
// the abstract base, so an event that adds nothing passes an empty tuple.
template <class E, class M>
void DescribeEvent(core::reflection::Registry& registry, const Analytics::VantrelAnalytics::EventAttribute& attribute, const M& members) {
    auto builder = registry.Class<E>()
                       .template Base<BackupAnalyticsEventBase>()
                       .Attribute(attribute)
                       .Attribute(EventCategoryAttribute{kUserSupportEventCategory});
    Analytics::DescribeEventParams(builder, members);
}

}  // namespace

// These JSON names are the stored form of the record. It is written in one run and read in a later
// one, perhaps by a newer build, so renaming them would cut off an outcome still waiting to be
// reported.
void BackupRestoreStatus::Describe(core::reflection::Registry& registry) {
    registry.Enum<StatusFlag>("VantrelModules.UserSupport.StatusFlag")
        .Value("Default", StatusFlag::Default)
        .Value("Success", StatusFlag::Success)
        .Value("Failed", StatusFlag::Failed);
    registry.Class<BackupRestoreStatus>()
        .Constructor<>()
        .Property("Status", &BackupRestoreStatus::Status, JsonSerializable("status"))
        .Property("Message", &BackupRestoreStatus::Message, JsonSerializable("message"));
}

std::shared_ptr<BackupStatusStorage> MakeBackupStatusStorage() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<BackupRestoreStatus>>(
        std::make_shared<VantrelPrefs::SignedPrefString>("UserSupport", "BackupRestoreStatus"));
}

// ---- events ----

BackupAnalyticsEventBase::BackupAnalyticsEventBase(const Message& message) {
    // A message without an id, a backup or a modification date is accepted: the parameter
    // concerned is simply not assigned.
    if (message.Id) MessageId = *message.Id;
    if (message.Backup && message.Backup->LastModifiedAsString) LastModified = *message.Backup->LastModifiedAsString;
}

std::vector<Analytics::EventParam> BackupAnalyticsEventBase::BaseParams() const { return Analytics::ListParams(*this, BaseMembers()); }

void BackupAnalyticsEventBase::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<BackupAnalyticsEventBase>().Base<Analytics::BasicEvent>().Abstract();
    Analytics::DescribeEventParams(builder, BaseMembers());
}

void BackupAppliedEvent::Describe(core::reflection::Registry& registry) { DescribeEvent<BackupAppliedEvent>(registry, kEvent, std::tuple<>()); }

void BackupDismissedEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<BackupDismissedEvent>(registry, kEvent, std::tuple<>());
}

BackupStatusRequestSentEvent::BackupStatusRequestSentEvent(const Message& message, StatusFlag status) : BackupAnalyticsEventBase(message) {
    // StatusFlag::Default matches neither line and leaves Status unassigned. SubmitStatus returns
    // before building the event in that case.
    if (status == StatusFlag::Success) Status = std::string("Success");
    if (status == StatusFlag::Failed) Status = std::string("Failed");
}

std::vector<Analytics::EventParam> BackupStatusRequestSentEvent::Params() const {
    // Params overrides the base list rather than extending it, so the shared parameters have to be
    // put in by hand before Status is added.
    std::vector<Analytics::EventParam> params = BaseParams();
    std::vector<Analytics::EventParam> own = Analytics::ListParams(*this, StatusMembers());
    params.insert(params.end(), std::make_move_iterator(own.begin()), std::make_move_iterator(own.end()));
    return params;
}

void BackupStatusRequestSentEvent::Describe(core::reflection::Registry& registry) {
    DescribeEvent<BackupStatusRequestSentEvent>(registry, kEvent, StatusMembers());
}

// ---- requests ----

template <class Request>
Fibers::Coroutine BackupRequests::Send(std::shared_ptr<ICloudRequestFactory> factory, MessagePtr message, Handler onSuccess, Handler onError) {
    // This is a static coroutine taking its arguments by value, so the factory, message and
    // handlers live in its own frame. It can therefore finish after the BackupRequests that
    // started it is gone.
    auto request = factory->Create<Request>();
    request->Message = std::move(message);
    co_yield request->Execute();
    const std::optional<CloudResponse>& response = request->GetResponse();
    // No response at all and a response the request rejects both count as failure. An empty
    // handler is skipped.
    if (response && request->IsValid(*response)) {
        if (onSuccess) onSuccess();
    } else if (onError) {
        onError();
    }
}

Fibers::Coroutine BackupRequests::BackupApplied(MessagePtr message, Handler onSuccess, Handler onError) {
    return Send<ApplyBackupCloudRequest>(cloudRequestFactory, std::move(message), std::move(onSuccess), std::move(onError));
}

Fibers::Coroutine BackupRequests::BackupDismissed(MessagePtr message, Handler onSuccess, Handler onError) {
    return Send<DismissBackupCloudRequest>(cloudRequestFactory, std::move(message), std::move(onSuccess), std::move(onError));
}

// ---- the logger ----

BackupStatusLogger::BackupStatusLogger(std::shared_ptr<BackupStatusStorage> storage, std::shared_ptr<IBackupRequests> backupRequests,
                                       std::shared_ptr<Analytics::IAnalytics> analytics,
                                       ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents)
    : storage(std::move(storage)), backupRequests(std::move(backupRequests)), analytics(std::move(analytics)) {
    // The handler captures a bare this, so it may run only while the logger exists.
    bootSubscription = lifeCycleEvents.BootCompleted().Subscribe([this] { SubmitStatus(); });
}

// Nothing is sent to the service here; the request waits for SubmitStatus. Only a failed restore
// also logs a client error, and the record is saved before that.
void BackupStatusLogger::StoreStatus(bool success, MessagePtr message) {
    BackupRestoreStatus status;
    status.Status = success ? StatusFlag::Success : StatusFlag::Failed;
    status.Message = std::move(message);
    storage->Save(status);
    if (!success) analytics->LogEvent(Analytics::ClientErrorEvent(std::string(ApplyBackupFailed), engine::CaptureStackTrace(1)));
}

void BackupStatusLogger::SubmitStatus() {
    const BackupRestoreStatus status = storage->Load();
    // Without an outcome or a message there is nothing to report, so no event is logged and no
    // request starts. The check must stay ahead of the next line, which dereferences the message.
    if (status.Status == StatusFlag::Default || !status.Message) return;
    // The event is logged before the request has run, so it counts attempts and not accepted
    // reports: two boots with a failed request and a third that succeeds log three events.
    analytics->LogEvent(BackupStatusRequestSentEvent(*status.Message, status.Status));
    // The pool fiber may outlive this logger: it holds the storage itself.
    IBackupRequests::Handler onSuccess = [stored = storage] { stored->Delete(); };
    IBackupRequests::Handler onError = [] {};
    // Default was ruled out above, so the second branch means Success. A new StatusFlag value
    // would be reported as an applied backup unless it gets a case of its own here.
    Fibers::Coroutine report = status.Status == StatusFlag::Failed
                                   ? backupRequests->BackupDismissed(status.Message, std::move(onSuccess), std::move(onError))
                                   : backupRequests->BackupApplied(status.Message, std::move(onSuccess), std::move(onError));
    Fibers::FiberCtrl::Pool().Run(std::move(report));
}

}  // namespace VantrelModules::UserSupport
