// How the support inbox learns of new answers: the push filter that passes only pushes announcing
// a new support message, and the synchronizer that refreshes the unread messages on such a push
// and in every new-session synchronisation run.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/support/requests/CloudRequests.h"
#include "services/notifications/push/PushNotification.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"

namespace VantrelModules::UserSupport {

// The support module's reading of a push's custom data.
struct PushNotificationPayload {
    static constexpr std::string_view EVENT_FIELD = "event";
    static constexpr std::string_view UNREAD_MESSAGES_FIELD = "unreadMessages";
    static constexpr std::string_view NEW_SUPPORT_MESSAGE = "newSupportMessage";

    std::optional<std::string> Event;
    std::int32_t UnreadMessages = 0;

    // "event" must be text and "unreadMessages" a number or text holding one; anything else, or
    // no data at all, raises PushNotificationPayloadParseException.
    static PushNotificationPayload DictionaryToPayload(const platform::push::DataDictionary* dictionary);
    // A non-empty event containing "newSupportMessage", case-sensitive.
    bool AnnouncesNewSupportMessage() const;
};

class PushNotificationPayloadParseException : public std::runtime_error {
public:
    static constexpr const char* Text = "Could not parse payload, fields could not be cast correctly.";
    PushNotificationPayloadParseException() : std::runtime_error(Text) {}
};

class IPushNotificationHandler {
public:
    virtual ~IPushNotificationHandler() = default;
    virtual engine::EventView<const PushNotificationPayload&> NotificationReceived() = 0;
};

// A push that does not parse is not relevant: it is dropped without a word. The count a push
// carries is not used; receivers fetch the list again.
// Lifetime: the push service outlives the handler.
class PushNotificationsHandler final : public IPushNotificationHandler {
public:
    explicit PushNotificationsHandler(Notifications::IPushNotification& pushNotification);
    engine::EventView<const PushNotificationPayload&> NotificationReceived() override { return notificationReceived; }

private:
    void OnPush(const Notifications::PushNotificationData& data);

    engine::Event<const PushNotificationPayload&> notificationReceived;
    engine::Subscription pushSubscription;
};

// Runs check-unread in new-session runs (Device-signed) and at once, on its own pool fiber, for
// every relevant push; it hands no data to the run.
class UserSupportSynchronizer final : public CloudSynchronization::ICloudSynchronizable,
                                      public std::enable_shared_from_this<UserSupportSynchronizer> {
public:
    static constexpr std::int32_t PRIORITY = 0;

    // The cloud synchronizer is held weakly: it keeps this synchronizable once registered.
    UserSupportSynchronizer(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory, IPushNotificationHandler& pushHandler,
                            std::shared_ptr<IUnreadMessages> unreadMessages,
                            std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer);

    void Register();
    CloudSynchronization::AuthenticationMode GetAuthenticationMode() override {
        return CloudSynchronization::AuthenticationMode::Device;
    }
    CloudSynchronization::SynchronizationFrequency GetSynchronizationFrequency() override {
        return CloudSynchronization::SynchronizationFrequency::NewSession;
    }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<std::any> result) override;
    void OnNewData(const std::any&) override {}

private:
    static Fibers::Coroutine CheckUnread(std::shared_ptr<ICloudRequestFactory> factory, std::shared_ptr<IUnreadMessages> unread);

    std::shared_ptr<ICloudRequestFactory> cloudRequestFactory;
    std::shared_ptr<IUnreadMessages> unreadMessages;
    std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    engine::Subscription pushSubscription;
};

}  // namespace VantrelModules::UserSupport
