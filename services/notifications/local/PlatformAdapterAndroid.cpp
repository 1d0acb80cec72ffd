/*
 * Sends local notifications through the Android package and remembers which integer id each one
 * received, so that it can later be updated or cancelled by its own string id. The constructor
 * loads the stored mappings and prunes them; after that the in-memory list is the working copy,
 * and the public methods that change it write it back through Store. Standard exceptions while
 * sending or updating are caught, and logged when analytics is present, rather than passed to the
 * caller.
 */
#include "services/notifications/local/PlatformAdapterAndroid.h"

#include <algorithm>
#include <exception>

#include "engine/console/StackTrace.h"
#include "platform/android/LocalNotificationsPackage.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::Notifications {

namespace {

using platform::android::LocalNotificationsPackage;

platform::android::NotificationChannel Channel(const char* id, const char* name, const char* description, int importance) {
    platform::android::NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    channel.description = description;
    channel.importance = importance;
    channel.canBypassDnd = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = 0;
    return channel;
}

platform::android::AndroidNotification Convert(const Notification& n) {
    platform::android::AndroidNotification converted;
    converted.title = n.Title;
    converted.text = n.Body;
    converted.smallIcon = "notification_icon_small";
    converted.largeIcon = "app_icon_vantrel";
    // Ticks are passed on without conversion, so UtcWhen has to be in UTC already.
    converted.fireTimeUtcTicks = n.UtcWhen.Ticks();
    converted.shouldAutoCancel = true;
    converted.showTimestamp = true;
    converted.number = 0;
    return converted;
}

// Whatever this returns must be among the channels registered in the constructor.
const char* ChannelOf(const Notification& n) {
    return n.IsImportant ? PlatformAdapterAndroid::CHANNEL_ID_DEFAULT : PlatformAdapterAndroid::CHANNEL_ID_UNINTRUSIVE;
}

}  // namespace

PlatformAdapterAndroid::PlatformAdapterAndroid(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<std::vector<PersistentAndroidNotification>>> localStorageNotifications,
    std::shared_ptr<RuntimeTools::IVantrelDateTime> vantrelDateTime, std::shared_ptr<Analytics::IAnalytics> analytics)
    : localStorageNotifications(std::move(localStorageNotifications)), vantrelDateTime(std::move(vantrelDateTime)),
      analytics(std::move(analytics)) {
    LocalNotificationsPackage& package = LocalNotificationsPackage::ForRun();
    package.RegisterNotificationChannel(Channel(CHANNEL_ID_DEFAULT, "Default", "Normal notifications", 4));
    package.RegisterNotificationChannel(Channel(CHANNEL_ID_UNINTRUSIVE, "Unintrusive", "Unintrusive notifications", 3));
    // The this-> is needed: the plain name is the constructor parameter, which has been moved from
    // and is now null. Saving an empty list first gives Load an entry to read on the first run.
    if (!this->localStorageNotifications->Exists()) this->localStorageNotifications->Save({});
    persistentNotifications = this->localStorageNotifications->Load();
    RemoveExpired();
}

// Replaces the whole stored list, so two live adapters on the same entry would overwrite each
// other's mappings.
void PlatformAdapterAndroid::Store() { localStorageNotifications->Save(persistentNotifications); }

// Drops mappings only; nothing is cancelled on the platform. The comparison is strict: with now at
// 1000, a fire time of 999 goes and one of 1000 stays.
void PlatformAdapterAndroid::RemoveExpired() {
    const double now = UnixSeconds(vantrelDateTime->UtcNow());
    std::erase_if(persistentNotifications, [now](const PersistentAndroidNotification& n) { return UnixSeconds(n.FireTime) < now; });
    Store();
}

bool PlatformAdapterAndroid::AddNotification(const Notification& notification) {
    try {
        const int androidId = LocalNotificationsPackage::ForRun().SendNotification(Convert(notification), ChannelOf(notification));
        // Reached only if the send did not throw, so the entry carries an id the package returned.
        // The list is not stored here; both Schedule methods do that once they are done adding.
        persistentNotifications.push_back({notification.Id, androidId, notification.UtcWhen});
        return true;
    } catch (const std::exception&) {
        if (analytics)
            analytics->LogEvent(Analytics::ClientErrorEvent(kSchedulingException, engine::CaptureStackTrace(1), std::current_exception()));
        return false;
    }
}

bool PlatformAdapterAndroid::Schedule(const Notification& notification) {
    const bool taken = AddNotification(notification);
    Store();
    return taken;
}

// One failed send does not stop the rest, and ten notifications cost one write instead of ten.
void PlatformAdapterAndroid::Schedule(const std::vector<Notification>& notifications) {
    for (const Notification& notification : notifications) AddNotification(notification);
    Store();
}

// Pruning comes before the search because erasing would invalidate the iterator. A mapping whose
// time has passed then counts as missing and leads to a fresh send.
bool PlatformAdapterAndroid::Update(const Notification& notification) {
    RemoveExpired();
    auto found = std::find_if(persistentNotifications.begin(), persistentNotifications.end(),
                              [&](const PersistentAndroidNotification& n) { return n.Id == notification.Id; });
    // No platform notification to update (an earlier send failed, or the mapping was lost): without
    // a new one the rescheduled notification would never show.
    if (found == persistentNotifications.end()) return Schedule(notification);
    // Copied because the erase below invalidates found, while the new entry needs the same id.
    const std::int32_t androidId = found->AndroidId;
    try {
        LocalNotificationsPackage::ForRun().UpdateScheduledNotification(androidId, Convert(notification), ChannelOf(notification));
    } catch (const std::exception&) {
        if (analytics)
            analytics->LogEvent(Analytics::ClientErrorEvent(kSchedulingException, engine::CaptureStackTrace(1), std::current_exception()));
        // The old mapping stays as it was, since the list is changed only after the package call
        // succeeds.
        return false;
    }
    persistentNotifications.erase(found);
    persistentNotifications.push_back({notification.Id, androidId, notification.UtcWhen});
    // Stored now: a kill before the next store would otherwise lose the new fire time.
    Store();
    return true;
}

void PlatformAdapterAndroid::Cancel(const std::string& id) {
    auto found = std::find_if(persistentNotifications.begin(), persistentNotifications.end(),
                              [&](const PersistentAndroidNotification& n) { return n.Id == id; });
    if (found == persistentNotifications.end()) return;
    // The package call has to precede the erase, which invalidates found.
    LocalNotificationsPackage::ForRun().CancelNotification(found->AndroidId);
    persistentNotifications.erase(found);
    Store();
}

void PlatformAdapterAndroid::CancelAll() {
    LocalNotificationsPackage::ForRun().CancelAllNotifications();
    persistentNotifications.clear();
    Store();
}

// The id mappings are kept under their own key, apart from the repository's notifications.
std::shared_ptr<IPlatformAdapter> PlatformAdapterFactory::CreatePlatform() {
    auto store = std::make_shared<VantrelPrefs::LocalStorageJSONObject<std::vector<PersistentAndroidNotification>>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(kLocalStorageDomain, kAndroidIdsKey));
    return std::make_shared<PlatformAdapterAndroid>(std::move(store), std::make_shared<RuntimeTools::VantrelDateTime>(), analytics);
}

}  // namespace VantrelModules::Notifications
