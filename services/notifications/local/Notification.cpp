/*
 * Turns notification records, the enabled flag and the Android id mappings into JSON text and back
 * for the preference store. Each Encode writes the keys that the matching Decode reads, and both
 * sides share one date format through DateText and ReadDate. Decode returns nullopt when the text
 * as a whole has the wrong shape, while a list with some bad entries still yields the good ones.
 */
#include "services/notifications/local/Notification.h"

#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/time/DateTimeExtensions.h"

namespace VantrelModules::Notifications {

double UnixSeconds(const runtime::util::DateTime& utc) { return runtime::util::DateTimeExtensions::ToUtcEpoch(utc); }

}  // namespace VantrelModules::Notifications

namespace {

namespace N = VantrelModules::Notifications;
namespace JSON = VantrelModules::JSON;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;

// Round-trip text, so that a stored date reads back to the same tick.
constexpr const char* kDateFormat = "o";

std::string DateText(const DateTime& date) { return date.ToString(kDateFormat); }

// A missing key, a value that is not a string and text that does not parse all give nullopt, and
// the list decoders then skip that entry.
std::optional<DateTime> ReadDate(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    const std::string* text = value ? value->tryString() : nullptr;
    if (!text) return std::nullopt;
    std::optional<DateTime> date = DateTime::TryParseExact(*text, kDateFormat);
    if (!date) return std::nullopt;
    // Dates come back as UTC whatever kind was stored, because the adapter later passes their
    // ticks on as they are.
    return date->Kind() == DateTimeKind::Utc ? *date : date->ToUniversalTime();
}

// The tables of a stored array; none when the text is no array. Entries that are no table, or
// lack a usable date, are dropped one by one rather than losing the whole list.
JSON::ArrayListPtr ReadArray(const std::string& text) {
    if (text.empty()) return nullptr;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    return parsed ? parsed->tryArrayList() : nullptr;
}

}  // namespace

// These key names are the stored format. After renaming one, entries written earlier no longer
// supply that field, and without utcWhen they would be dropped entirely.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<N::Notification>>::Encode(const std::vector<N::Notification>& data) {
    auto list = std::make_shared<JSON::ArrayList>();
    for (const N::Notification& n : data) {
        auto table = JSON::Hashtable::Make();
        table->set("utcWhen", DateText(n.UtcWhen));
        table->set("title", n.Title);
        table->set("subtitle", n.Subtitle);
        table->set("body", n.Body);
        table->set("isImportant", n.IsImportant);
        table->set("badgeCount", n.BadgeCount);
        table->set("id", n.Id);
        list->push_back(JSON::JsonValue(table));
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(list));
}

// An empty array gives an empty vector, not nullopt, so a caller can tell an empty list from
// unusable text. With three entries of which one lacks utcWhen, the other two come back in their
// stored order.
std::optional<std::vector<N::Notification>> VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<N::Notification>>::Decode(
    const std::string& text) {
    const JSON::ArrayListPtr list = ReadArray(text);
    if (!list) return std::nullopt;
    std::vector<N::Notification> notifications;
    for (const JSON::JsonValue& entry : *list) {
        const JSON::HashtablePtr table = entry.tryHashtable();
        if (!table) continue;
        std::optional<DateTime> when = ReadDate(*table, "utcWhen");
        if (!when) continue;
        N::Notification n(table->getString("id"));
        n.UtcWhen = *when;
        n.Title = table->getString("title");
        n.Subtitle = table->getString("subtitle");
        n.Body = table->getString("body");
        n.IsImportant = table->getBool("isImportant");
        // An entry without a badge count gets 1, the same default as a new Notification.
        n.BadgeCount = table->getInt("badgeCount", 1);
        notifications.push_back(std::move(n));
    }
    return notifications;
}

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<N::PersistentSettings>::Encode(const N::PersistentSettings& data) {
    auto table = JSON::Hashtable::Make();
    table->set("notificationsAreEnabled", data.NotificationsAreEnabled);
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

// Here nullopt stands for no usable settings, which a caller can tell apart from a stored flag of
// false.
std::optional<N::PersistentSettings> VantrelModules::VantrelPrefs::JsonObjectCodec<N::PersistentSettings>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    return N::PersistentSettings{table->getBool("notificationsAreEnabled")};
}

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<N::PersistentAndroidNotification>>::Encode(
    const std::vector<N::PersistentAndroidNotification>& data) {
    auto list = std::make_shared<JSON::ArrayList>();
    for (const N::PersistentAndroidNotification& n : data) {
        auto table = JSON::Hashtable::Make();
        table->set("id", n.Id);
        table->set("androidId", n.AndroidId);
        table->set("fireTime", DateText(n.FireTime));
        list->push_back(JSON::JsonValue(table));
    }
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(list));
}

// The date is required here too, as the adapter expires mappings by it. An entry dropped here
// leaves its id unknown to the adapter, so a later Update sends a new notification under a new
// mapping.
std::optional<std::vector<N::PersistentAndroidNotification>>
VantrelModules::VantrelPrefs::JsonObjectCodec<std::vector<N::PersistentAndroidNotification>>::Decode(const std::string& text) {
    const JSON::ArrayListPtr list = ReadArray(text);
    if (!list) return std::nullopt;
    std::vector<N::PersistentAndroidNotification> entries;
    for (const JSON::JsonValue& entry : *list) {
        const JSON::HashtablePtr table = entry.tryHashtable();
        if (!table) continue;
        std::optional<DateTime> fireTime = ReadDate(*table, "fireTime");
        if (!fireTime) continue;
        // The braces fill the struct by position, so this order must follow Id, AndroidId,
        // FireTime in its declaration.
        entries.push_back({table->getString("id"), table->getInt("androidId"), *fireTime});
    }
    return entries;
}
