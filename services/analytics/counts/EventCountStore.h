// Daily event counts: the count key, UTC dates, the 30-day retention and the stored count table
// of one environment.
#pragma once

#include "runtime/prefs/ILocalStorageString.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::Analytics::EventVerification {

// The five parts of one count key.
struct EventStorageKeys {
    std::string EventSchemaHash;
    std::string EventName;
    int VersionCode = 0;
    std::string VersionName;
    std::string Date;  // "yyyy-MM-dd", UTC

    // hash|name|code|version|date.
    static std::string ToKey(const EventStorageKeys& storageKeys);
    // Throws std::invalid_argument for a key of fewer than five parts or a code that is not a
    // decimal integer; keys are written only by the count store, so this means a broken entry.
    static EventStorageKeys FromKey(std::string_view key);
    bool operator==(const EventStorageKeys&) const = default;
};

class IStorageDate {
public:
    virtual ~IStorageDate() = default;
    // The current UTC date, "yyyy-MM-dd".
    virtual std::string Today() const = 0;
};

class StorageDate final : public IStorageDate {
public:
    static constexpr std::string_view DATE_FORMAT = "yyyy-MM-dd";
    // The clock outlives the date; none reads the device clock.
    explicit StorageDate(std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock = nullptr);
    std::string Today() const override;
    // The UTC date of a Unix time in whole seconds (negative times are before 1970).
    static std::string FromUnixTimeStamp(std::int64_t timestamp);
    // Whole days of A minus B. Throws std::invalid_argument for a text not in the format.
    static int DaysBetween(std::string_view dateA, std::string_view dateB);

private:
    std::shared_ptr<const RuntimeTools::IVantrelDateTime> clock;
};

class ICacheControl {
public:
    virtual ~ICacheControl() = default;
    virtual bool IsExpired(std::string_view storedDate) const = 0;
};

// Entries more than 30 whole days before today's UTC date are expired; future dates never are.
class CacheControl final : public ICacheControl {
public:
    static constexpr int kMaxAgeInDays = 30;
    // The maximum age is 30 whatever is passed: every store of the module keeps the same window.
    CacheControl(std::shared_ptr<const IStorageDate> storageDate, int maxAgeInDays = kMaxAgeInDays);
    bool IsExpired(std::string_view storedDate) const override;

private:
    std::shared_ptr<const IStorageDate> storageDate;
    int maxAgeInDays = kMaxAgeInDays;
};

// A stored table's writes over a span of steps: while held (holds nest), each write replaces the
// one waiting, and the release that ends the last hold hands back the one to do.
class WriteHold {
public:
    enum class Write { None, Save, Delete };
    void Hold() { ++depth; }
    // Whether `write` has to wait; if so, it is now the one waiting.
    bool Defer(Write write) {
        if (depth == 0) return false;
        waiting = write;
        return true;
    }
    // The write to do now: none unless this ends the last hold.
    Write Release();

private:
    int depth = 0;
    Write waiting = Write::None;
};

class IEventCountStore {
public:
    using Counts = std::vector<std::pair<std::string, int>>;  // key text to count, in insertion order
    virtual ~IEventCountStore() = default;
    virtual void Add(const EventStorageKeys& eventData) = 0;
    virtual const Counts& GetEvents() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Save() = 0;
    virtual void Load() = 0;
    virtual void Clear() = 0;
    // Between these (they nest), saves and clears only change the table in memory; the last
    // release stores it once as it is then. Load is not for a held store.
    virtual void HoldSaves() = 0;
    virtual void ReleaseSaves() = 0;
    // Ends a hold without storing what waited: the stored table stays as it was before the hold,
    // for when what the table's change relied on (the packed counts' own write) failed.
    virtual void DropHeldSaves() = 0;
};

// Keeps {"Events": {key: count}} in one stored text (signed, "ECVS_" + storage name, by the
// builder). A missing, unsigned or unreadable entry loads as an empty table.
class EventCountStore final : public IEventCountStore {
public:
    // Loads, drops expired keys and saves.
    EventCountStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> storage, std::shared_ptr<const ICacheControl> cacheControl);
    void Add(const EventStorageKeys& eventData) override;
    const Counts& GetEvents() const override { return events; }
    bool IsEmpty() const override { return events.empty(); }
    void Save() override;
    void Load() override;
    void Clear() override;
    void HoldSaves() override { hold.Hold(); }
    void ReleaseSaves() override;
    void DropHeldSaves() override { hold.Release(); }

private:
    void RemoveExpiredEntries();
    void Write();

    std::shared_ptr<VantrelPrefs::ILocalStorageString> storage;
    std::shared_ptr<const ICacheControl> cacheControl;
    Counts events;
    WriteHold hold;
};

}  // namespace VantrelModules::Analytics::EventVerification
