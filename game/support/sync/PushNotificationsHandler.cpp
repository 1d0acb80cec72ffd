/*
 * Turns raw pushes into unread checks. OnPush parses the custom data, and a payload that announces
 * a new support message is raised as an event; the synchronizer answers that event by running
 * CheckUnread on a pool fiber. Synchronize reaches the same CheckUnread from a synchronisation
 * run, so both paths send the same request. A payload that cannot be parsed ends inside OnPush and
 * does not reach the subscribers.
 */
#include "game/support/sync/PushNotificationsHandler.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <variant>

#include "core/fibers/FiberCtrl.h"

namespace VantrelModules::UserSupport {

namespace {

// Accepts an integer, a real or a text value and either returns a number that fits 32 bits or
// throws; nothing is clamped or cut short.
std::int32_t ToInt32(const platform::push::DataValue& value) {
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        if (*number < lowest || *number > highest) throw PushNotificationPayloadParseException();
        return static_cast<std::int32_t>(*number);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        // Rounded before the range check, so 2147483647.4 becomes 2147483647 and passes. In the
        // default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN
        // and infinity stay what they are and are refused by isfinite, which must come before the
        // cast.
        const double rounded = std::nearbyint(*real);
        if (!std::isfinite(rounded) || rounded < lowest || rounded > highest) throw PushNotificationPayloadParseException();
        return static_cast<std::int32_t>(rounded);
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        std::string_view digits = *text;
        while (!digits.empty() && digits.front() == ' ') digits.remove_prefix(1);
        while (!digits.empty() && digits.back() == ' ') digits.remove_suffix(1);
        // std::from_chars takes neither leading spaces nor a plus sign, so both are removed by
        // hand: " +42 " is read as "42".
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int32_t parsed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // The end pointer must reach the end of the text, or "12abc" would pass as 12. A number
        // too large for 32 bits comes back as an error code and is refused too.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) throw PushNotificationPayloadParseException();
        return parsed;
    }
    throw PushNotificationPayloadParseException();
}

}  // namespace

PushNotificationPayload PushNotificationPayload::DictionaryToPayload(const platform::push::DataDictionary* dictionary) {
    if (!dictionary) throw PushNotificationPayloadParseException();
    const auto event = dictionary->find(std::string(EVENT_FIELD));
    const auto unread = dictionary->find(std::string(UNREAD_MESSAGES_FIELD));
    // Both fields are required. A push with the right event but a missing or unreadable count is
    // dropped as a whole, although the count is not used later.
    if (event == dictionary->end() || unread == dictionary->end()) throw PushNotificationPayloadParseException();
    const auto* eventText = std::get_if<std::string>(&event->second);
    if (!eventText) throw PushNotificationPayloadParseException();
    PushNotificationPayload payload;
    payload.Event = *eventText;
    payload.UnreadMessages = ToInt32(unread->second);
    return payload;
}

bool PushNotificationPayload::AnnouncesNewSupportMessage() const {
    return Event && !Event->empty() && Event->find(NEW_SUPPORT_MESSAGE) != std::string::npos;
}

PushNotificationsHandler::PushNotificationsHandler(Notifications::IPushNotification& pushNotification) {
    pushSubscription = pushNotification.PushNotificationReceived().Subscribe(
        [this](const Notifications::PushNotificationData& data) { OnPush(data); });
}

void PushNotificationsHandler::OnPush(const Notifications::PushNotificationData& data) {
    PushNotificationPayload payload;
    try {
        payload = PushNotificationPayload::DictionaryToPayload(data.payload.additionalData.get());
    } catch (const PushNotificationPayloadParseException&) {
        // A default payload has no event, so the test below is false and the push ends here. Other
        // exception types are not caught.
        payload = PushNotificationPayload{};
    }
    if (payload.AnnouncesNewSupportMessage()) notificationReceived.Invoke(payload);
}

UserSupportSynchronizer::UserSupportSynchronizer(std::shared_ptr<ICloudRequestFactory> cloudRequestFactory, IPushNotificationHandler& pushHandler,
                                                 std::shared_ptr<IUnreadMessages> unreadMessages,
                                                 std::weak_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer)
    : cloudRequestFactory(std::move(cloudRequestFactory)), unreadMessages(std::move(unreadMessages)),
      cloudSynchronizer(std::move(cloudSynchronizer)) {
    // The fiber owns what it needs, so a push may come while nothing else holds this object.
    pushSubscription = pushHandler.NotificationReceived().Subscribe(
        [factory = this->cloudRequestFactory, unread = this->unreadMessages](const PushNotificationPayload&) {
            // The captured pointers were copied from the members, since the constructor parameters
            // are already moved from. CheckUnread is static and takes both by value, so its
            // routine does not refer to this object.
            Fibers::Coroutine check = CheckUnread(factory, unread);
            Fibers::FiberCtrl::Pool().Run(std::move(check), true);
        });
}

// Needs an object already owned by a shared_ptr, because shared_from_this throws otherwise; that
// is why registration is not part of the constructor. If the cloud synchronizer is gone, the call
// does nothing.
void UserSupportSynchronizer::Register() {
    if (auto synchronizer = cloudSynchronizer.lock()) synchronizer->RegisterCloudSynchronizable(shared_from_this(), PRIORITY);
}

// Waits for the check to end before the run goes on, and leaves the result parameter untouched.
Fibers::Coroutine UserSupportSynchronizer::Synchronize(Fibers::EnumeratorResult<std::any>) {
    co_yield CheckUnread(cloudRequestFactory, unreadMessages);
}

Fibers::Coroutine UserSupportSynchronizer::CheckUnread(std::shared_ptr<ICloudRequestFactory> factory, std::shared_ptr<IUnreadMessages> unread) {
    auto request = factory->Create<CheckUnreadCloudRequest>();
    request->UnreadMessages = std::move(unread);
    co_yield request->Execute();
}

}  // namespace VantrelModules::UserSupport
