// The outcome of restoring a backup that support sent, kept across the quit that follows the
// restore and reported after the next boot: an analytics event, and the apply-backup (or, when the
// restore failed, dismiss-backup) request. The stored outcome goes only once the service took it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/scene/Event.h"
#include "game/support/requests/CloudRequests.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::UserSupport {

enum class StatusFlag : std::int32_t { Default = 0, Success = 1, Failed = 2 };

struct BackupRestoreStatus {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.BackupRestoreStatus";
    static void Describe(core::reflection::Registry& registry);

    StatusFlag Status = StatusFlag::Default;  // "status"
    MessagePtr Message;                       // "message"
};

using BackupStatusStorage = VantrelPrefs::ILocalStorageObject<BackupRestoreStatus>;

// The stored record: section "UserSupport", key "BackupRestoreStatus", signed.
std::shared_ptr<BackupStatusStorage> MakeBackupStatusStorage();

inline constexpr std::string_view kUserSupportEventCategory = "UserSupport";

// The id of the message that carried the backup and the backup's "lastModified" as received.
class BackupAnalyticsEventBase : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.BackupAnalyticsEventBase";
    static void Describe(core::reflection::Registry& registry);
    std::string_view Category() const override { return kUserSupportEventCategory; }

    Analytics::VantrelAnalytics::RequiredParam<std::string> MessageId;
    Analytics::VantrelAnalytics::RequiredParam<std::string> LastModified;

protected:
    explicit BackupAnalyticsEventBase(const Message& message);
    std::vector<Analytics::EventParam> BaseParams() const;
};

class BackupAppliedEvent final : public BackupAnalyticsEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.BackupAppliedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"userSupportBackupApplied", true};
    static void Describe(core::reflection::Registry& registry);
    explicit BackupAppliedEvent(const Message& message) : BackupAnalyticsEventBase(message) {}
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override { return BaseParams(); }
};

class BackupDismissedEvent final : public BackupAnalyticsEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.BackupDismissedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"userSupportBackupDismissed", true};
    static void Describe(core::reflection::Registry& registry);
    explicit BackupDismissedEvent(const Message& message) : BackupAnalyticsEventBase(message) {}
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override { return BaseParams(); }
};

class BackupStatusRequestSentEvent final : public BackupAnalyticsEventBase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.BackupStatusRequestSentEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{"userSupportBackupStatusRequestSent", true};
    static void Describe(core::reflection::Registry& registry);
    BackupStatusRequestSentEvent(const Message& message, StatusFlag status);
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override;

    // "Success" or "Failed".
    Analytics::VantrelAnalytics::RequiredParam<std::string> Status;
};

class IBackupRequests {
public:
    virtual ~IBackupRequests() = default;
    using Handler = std::function<void()>;
    // Each runs its request for the message to its end, then calls one handler: onSuccess when the
    // service accepted it.
    [[nodiscard]] virtual Fibers::Coroutine BackupApplied(MessagePtr message, Handler onSuccess, Handler onError) = 0;
    [[nodiscard]] virtual Fibers::Coroutine BackupDismissed(MessagePtr message, Handler onSuccess, Handler onError) = 0;
};

class BackupRequests final : public IBackupRequests {
public:
    explicit BackupRequests(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory) : cloudRequestFactory(std::move(cloudRequestFactory)) {}
    Fibers::Coroutine BackupApplied(MessagePtr message, Handler onSuccess, Handler onError) override;
    Fibers::Coroutine BackupDismissed(MessagePtr message, Handler onSuccess, Handler onError) override;

private:
    template <class Request>
    static Fibers::Coroutine Send(std::shared_ptr<ICloudRequestFactory> factory, MessagePtr message, Handler onSuccess, Handler onError);
    std::shared_ptr<ICloudRequestFactory> cloudRequestFactory;
};

class IBackupStatusLogger {
public:
    virtual ~IBackupStatusLogger() = default;
    virtual void StoreStatus(bool success, MessagePtr message) = 0;
    virtual BackupRestoreStatus GetStoredStatus() = 0;
    virtual void SubmitStatus() = 0;
};

// Reports at every boot until the service accepts the report: a failed request leaves the record,
// and the event is logged again with the next try.
class BackupStatusLogger final : public IBackupStatusLogger {
public:
    static constexpr std::string_view ApplyBackupFailed = "UserSupport.ApplyBackupFailed";

    BackupStatusLogger(std::shared_ptr<BackupStatusStorage> storage, std::shared_ptr<IBackupRequests> backupRequests,
                       std::shared_ptr<Analytics::IAnalytics> analytics, ApplicationLifeCycle::IApplicationLifeCycleEvents& lifeCycleEvents);
    void StoreStatus(bool success, MessagePtr message) override;
    BackupRestoreStatus GetStoredStatus() override { return storage->Load(); }
    // The request runs on the fiber pool.
    void SubmitStatus() override;

private:
    std::shared_ptr<BackupStatusStorage> storage;
    std::shared_ptr<IBackupRequests> backupRequests;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    engine::Subscription bootSubscription;
};

}  // namespace VantrelModules::UserSupport
