#include "services/analytics/counts/EventCountStore.h"

#include "runtime/json/JsonWriter.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/RuntimeTools.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace VantrelModules::Analytics::EventVerification {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string FormatDate(std::int64_t y, unsigned m, unsigned d) {
    // Every event is counted under its date: the dates of years 0-9999, all a count can carry,
    // are written digit by digit, as the format below writes them.
    if (y >= 0 && y <= 9999 && m <= 99 && d <= 99) {
        const auto year = static_cast<unsigned>(y);
        const char text[10] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                               static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10),
                               '-', static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10),
                               '-', static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
        return std::string(text, sizeof text);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y), m, d);
    return text;
}

std::string CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return FormatDate(y + (m <= 2), m, d);
}

int ParseDigits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') throw std::invalid_argument("Not a yyyy-MM-dd date: " + std::string(text));
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Days since 1970-01-01 of an exact "yyyy-MM-dd" text.
std::int64_t DaysOf(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') throw std::invalid_argument("Not a yyyy-MM-dd date: " + std::string(text));
    const int year = ParseDigits(text, 0, 4);
    const int month = ParseDigits(text, 5, 2);
    const int day = ParseDigits(text, 8, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > runtime::util::DateTime::DaysInMonth(year, month))
        throw std::invalid_argument("Not a yyyy-MM-dd date: " + std::string(text));
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
}

}  // namespace

std::string EventStorageKeys::ToKey(const EventStorageKeys& k) {
    const std::string code = std::to_string(k.VersionCode);
    std::string key;
    key.reserve(k.EventSchemaHash.size() + k.EventName.size() + code.size() + k.VersionName.size() + k.Date.size() + 4);
    key.append(k.EventSchemaHash).append(1, '|').append(k.EventName).append(1, '|').append(code).append(1, '|');
    key.append(k.VersionName).append(1, '|').append(k.Date);
    return key;
}

EventStorageKeys EventStorageKeys::FromKey(std::string_view key) {
    // The first five parts; any after them are not read.
    std::array<std::string_view, 5> parts;
    std::size_t found = 0;
    for (std::size_t start = 0; found < parts.size();) {
        const std::size_t bar = key.find('|', start);
        parts[found++] = key.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (found < parts.size()) throw std::invalid_argument("Count key has fewer than five parts: " + std::string(key));
    EventStorageKeys keys;
    keys.EventSchemaHash = parts[0];
    keys.EventName = parts[1];
    const std::string_view code = parts[2];
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), keys.VersionCode);
    if (error != std::errc() || end != code.data() + code.size() || code.empty())
        throw std::invalid_argument("Count key has no version code: " + std::string(key));
    keys.VersionName = parts[3];
    keys.Date = parts[4];
    return keys;
}

StorageDate::StorageDate(std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock) : clock(std::move(clock)) {}

std::string StorageDate::Today() const {
    const runtime::util::DateTime now = clock ? clock->UtcNow() : runtime::util::DateTime::UtcNow();
    return FormatDate(now.Year(), static_cast<unsigned>(now.Month()), static_cast<unsigned>(now.Day()));
}

std::string StorageDate::FromUnixTimeStamp(std::int64_t timestamp) {
    // Floor division, so that a second before the epoch falls on 1969-12-31.
    std::int64_t days = timestamp / 86400;
    if (timestamp % 86400 < 0) --days;
    return CivilFromDays(days);
}

int StorageDate::DaysBetween(std::string_view dateA, std::string_view dateB) {
    return static_cast<int>(DaysOf(dateA) - DaysOf(dateB));
}

CacheControl::CacheControl(std::shared_ptr<const IStorageDate> storageDate, int /*maxAgeInDays*/)
    : storageDate(std::move(storageDate)) {
    if (!this->storageDate) throw std::invalid_argument("CacheControl needs a storage date");
}

bool CacheControl::IsExpired(std::string_view storedDate) const {
    return StorageDate::DaysBetween(storageDate->Today(), storedDate) > maxAgeInDays;
}

EventCountStore::EventCountStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> storage, std::shared_ptr<const ICacheControl> cacheControl)
    : storage(std::move(storage)), cacheControl(std::move(cacheControl)) {
    if (!this->storage || !this->cacheControl) throw std::invalid_argument("EventCountStore needs its storage and cache control");
    Load();
    RemoveExpiredEntries();
}

void EventCountStore::Add(const EventStorageKeys& eventData) {
    const std::string key = EventStorageKeys::ToKey(eventData);
    auto it = std::find_if(events.begin(), events.end(), [&](const auto& entry) { return entry.first == key; });
    if (it == events.end()) {
        events.emplace_back(key, 1);
    } else {
        ++it->second;
    }
    Save();
}

WriteHold::Write WriteHold::Release() {
    if (depth == 0 || --depth > 0) return Write::None;
    return std::exchange(waiting, Write::None);
}

void EventCountStore::Save() {
    if (!hold.Defer(WriteHold::Write::Save)) Write();
}

void EventCountStore::ReleaseSaves() {
    switch (hold.Release()) {
        case WriteHold::Write::Save: Write(); break;
        case WriteHold::Write::Delete: storage->Delete(); break;
        case WriteHold::Write::None: break;
    }
}

void EventCountStore::Write() {
    // {"Events": {key: count}}, as jsonEncode writes it; the keys are distinct, so no member
    // replaces another as in a table.
    std::string text;
    {
        JSON::JsonWriter writer(text);
        writer.BeginObject();
        writer.Key("Events");
        writer.BeginObject();
        for (const auto& [key, count] : events) {
            writer.Key(key);
            writer.Int(count);
        }
        writer.EndObject();
        writer.EndObject();
    }
    storage->Save(text);
}

void EventCountStore::Load() {
    events.clear();
    const JSON::JsonValue root = JSON::MiniJSON::jsonDecode(storage->Load());
    const JSON::HashtablePtr table = root.tryHashtable();
    const JSON::HashtablePtr counts = table ? table->getHashtable("Events") : nullptr;
    if (!counts) return;
    for (const auto& [key, value] : *counts) {
        if (const auto count = value.tryInt()) events.emplace_back(key, *count);
    }
}

void EventCountStore::Clear() {
    events.clear();
    if (!hold.Defer(WriteHold::Write::Delete)) storage->Delete();
}

void EventCountStore::RemoveExpiredEntries() {
    Counts kept;
    for (auto& entry : events) {
        // A key that does not parse cannot be dated or sent; it goes with the expired ones.
        bool expired = true;
        try {
            expired = cacheControl->IsExpired(EventStorageKeys::FromKey(entry.first).Date);
        } catch (const std::invalid_argument&) {
        }
        if (!expired) kept.push_back(std::move(entry));
    }
    events = std::move(kept);
    Save();
}

}  // namespace VantrelModules::Analytics::EventVerification
