/*
 * Brings the private settings up to the current layout one version at a time, where the version is
 * the "sv" number inside the "fmps" table. The driving loop reads the version, runs a step, reads
 * it again and goes on only if it grew. The one built-in step, 0 to 1, gathers the old per-feature
 * tables under "fmps", with the free functions above it building the records. Those helpers reject
 * bad input by throwing; the step turns the exception into an analytics event and a false result,
 * and the loop then puts the earlier contents back.
 */
#include "services/liveops/features/persistence/FeatureManagerDataUpgrader.h"

#include <cmath>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/console/StackTrace.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/EventClass.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::FeatureManager {

namespace {

using Analytics::EventParamField;
using runtime::util::DateTime;

// Derives from std::logic_error so that the step's catch of std::exception takes it like any other
// failure and reports its text.
class NotImplemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The stored value's kind as the error names it.
const char* KindName(const JSON::JsonValue& value) {
    switch (value.kind()) {
    case JSON::JsonValue::Kind::Null: return "null";
    case JSON::JsonValue::Kind::Bool: return "System.Boolean";
    case JSON::JsonValue::Kind::String: return "System.String";
    case JSON::JsonValue::Kind::ArrayList: return "System.Collections.ArrayList";
    case JSON::JsonValue::Kind::Hashtable: return "System.Collections.Hashtable";
    // The version reader returns before asking for a name when the value is a number, so numeric
    // kinds need no name of their own here.
    default: return "System.Object";
    }
}

// Being noreturn lets the functions below end in this call without a return value, and guarantees
// that InstanceCustomData never goes on with a null table.
[[noreturn]] void UnknownType(const std::string& type) { throw NotImplemented("FeatureType = " + type); }

// Reads leniently: a missing key or a value that is no number gives 0 instead of failing the
// upgrade. Fractions are cut toward zero, so 3.9 becomes 3 and -3.9 becomes -3.
std::int32_t Number(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    if (!value || !value->isNumber()) return 0;
    return static_cast<std::int32_t>(std::trunc(value->asDouble()));
}

// Only a stored boolean true counts; a number 1 or a string "true" reads as false.
bool Flag(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    return value && value->isBool() && value->asBool();
}

std::string Text(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    return value && value->isString() ? value->asString() : std::string();
}

// Null means that nothing is running: "rf" is missing, empty, or has no name under "n". A table
// returned from here therefore has a non-empty "n", which InstanceRecord relies on when it picks
// by type.
JSON::HashtablePtr RunningFeature(const JSON::Hashtable& entry) {
    JSON::HashtablePtr rf = entry.getHashtable("rf");
    if (!rf || rf->empty() || Text(*rf, "n").empty()) return nullptr;
    return rf;
}

JSON::HashtablePtr TypeCustomData(const JSON::Hashtable& entry) {
    const JSON::HashtablePtr rf = entry.getHashtable("rf");
    // An entry without a named running feature gives no type to choose by, so it gets an empty
    // table, without even an "sv".
    if (!rf || Text(*rf, "n").empty()) return JSON::Hashtable::Make();
    const std::string type = Text(*rf, "n");
    if (type == "level-rush" || type == "treasure-hunt" || type == "one-life-challenge") return JSON::Hashtable::Make({{"sv", 1}});
    if (type == "star-tournament") {
        const JSON::HashtablePtr ost = entry.getHashtable("ost");
        // The shallow copy gives the new record its own top-level table, so adding or removing
        // keys there leaves the old entry alone. Without an "ost" table the key is still written,
        // holding a null value.
        return JSON::Hashtable::Make({{"ost", ost ? JSON::JsonValue(ost->ShallowCopy()) : JSON::JsonValue()}, {"sv", 1}});
    }
    UnknownType(type);
}

std::string TypeCustomDataClass(const std::string& type) {
    if (type == "level-rush" || type == "treasure-hunt" || type == "one-life-challenge") return std::string(FeatureTypeCustomData::QualifiedName);
    UnknownType(type);
}

JSON::HashtablePtr InstanceCustomData(const JSON::Hashtable& entry, const std::string& type) {
    JSON::HashtablePtr data;
    if (type == "level-rush")
        data = JSON::Hashtable::Make({{"sl", Number(entry, "sl")}, {"rl", Number(entry, "rl")}, {"lrc", Number(entry, "lrc")}});
    else if (type == "treasure-hunt")
        data = JSON::Hashtable::Make({{"progress", Number(entry, "progress")}, {"c", Flag(entry, "c")}});
    else if (type == "star-tournament")
        data = JSON::Hashtable::Make({{"jid", entry.get("jid")}});
    else if (type == "one-life-challenge")
        data = JSON::Hashtable::Make({{"rv", Number(entry, "rv")}, {"pr", Number(entry, "pr")}, {"c", Flag(entry, "c")}});
    else
        UnknownType(type);
    // Set after the branches because every type's table carries the same "sv"; this number belongs
    // to the custom data and is separate from the "sv" of "fmps" that drives the upgrade.
    data->set("sv", 1);
    return data;
}

std::string InstanceCustomDataClass(const std::string& type) {
    if (type == "star-tournament") return std::string(FeatureManagerDataUpgrader::StarTournamentInstanceClass);
    if (type == "one-life-challenge") return std::string(FeatureManagerDataUpgrader::OneLifeChallengeInstanceClass);
    UnknownType(type);
}

// Builds the stored form of the one instance an old entry can hold, or null when none is running.
// The type comes from the entry's own "n", not from the key the entry was found under. A date that
// cannot be parsed throws and so fails the whole step, not just this instance.
JSON::HashtablePtr InstanceRecord(const JSON::Hashtable& entry) {
    const JSON::HashtablePtr rf = RunningFeature(entry);
    if (!rf) return nullptr;
    const std::string type = Text(*rf, "n");
    auto record = JSON::Hashtable::Make();
    record->set("ficd", InstanceCustomData(entry, type));
    record->set("cdt", InstanceCustomDataClass(type));
    const std::int64_t endAt = FeatureManagerDataUpgrader::SecondsSinceEpoch(Text(*rf, "ed"));
    // "minDuration" is derived as the seconds from "jed" to "ed": with "ed" at 1000 and "jed" at
    // 400 it is 600. The start and end stay 64-bit, while the difference is narrowed to 32 bits.
    auto featureData = JSON::Hashtable::Make({
        {"id", rf->get("id")},
        {"type", type},
        {"startAt", FeatureManagerDataUpgrader::SecondsSinceEpoch(Text(*rf, "sd"))},
        {"endAt", endAt},
        {"maxDuration", Number(*rf, "mptd")},
        {"minDuration", static_cast<std::int32_t>(endAt - FeatureManagerDataUpgrader::SecondsSinceEpoch(Text(*rf, "jed")))},
        {"meta", rf->get("m")},
    });
    record->set("fiad", JSON::Hashtable::Make({{"afd", featureData},
                                               {"ast", static_cast<std::int32_t>(FeatureManagerDataUpgrader::SecondsSinceEpoch(Text(entry, "csd")))}}));
    return record;
}

struct OldKey {
    const char* key;
    const char* type;
};
// Pairs the key of an entry in the old settings with the type name its record gets under "fid".
// Entries are converted in this order, and the first one that throws ends the step.
constexpr OldKey kOldKeys[] = {{"lr", "level-rush"}, {"trh", "treasure-hunt"}, {"srt", "star-tournament"}, {"olc", "one-life-challenge"}};

}  // namespace

// ---- events ----------------------------------------------------------------------------------

FeatureUpgradeExceptionEvent::FeatureUpgradeExceptionEvent(std::string exception, std::string stackTrace, int from, int to)
    : exception(std::move(exception)), stackTrace(std::move(stackTrace)), from(from), to(to) {}

namespace {

// The same list serves the type registration and Params(), so the described parameters and the
// sent ones cannot drift apart. A new field has to be added here to appear in either.
auto ExceptionMembers() {
    using E = FeatureUpgradeExceptionEvent;
    return std::make_tuple(EventParamField("exception", &E::exception), EventParamField("stackTrace", &E::stackTrace),
                           EventParamField("from", &E::from), EventParamField("to", &E::to));
}
auto VersionMembers() {
    using E = FeatureUpgradeVersionEvent;
    return std::make_tuple(EventParamField("from", &E::from), EventParamField("to", &E::to), EventParamField("result", &E::result),
                           EventParamField("target", &E::target));
}

template <class E, class M>
void DescribePlainEvent(core::reflection::Registry& registry, const char* name, const M& members) {
    auto builder = registry.Class<E>()
                       .Attribute(Analytics::VantrelAnalytics::EventAttribute{name, true})
                       .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{"FeatureManager"});
    Analytics::DescribeEventParams(builder, members);
}

}  // namespace

void RegisterFeatureUpgradeEventTypes(core::reflection::Registry& registry) {
    DescribePlainEvent<FeatureUpgradeExceptionEvent>(registry, "errorReportingFeatureUpgradeException", ExceptionMembers());
    DescribePlainEvent<FeatureUpgradeVersionEvent>(registry, "errorReportingFeatureUpgradeVersionEvent", VersionMembers());
}

std::vector<Analytics::EventParam> FeatureUpgradeExceptionEvent::Params() const { return Analytics::ListParams(*this, ExceptionMembers()); }

FeatureUpgradeVersionEvent::FeatureUpgradeVersionEvent(int from, int to, int result, int target)
    : from(from), to(to), result(result), target(target) {}

std::vector<Analytics::EventParam> FeatureUpgradeVersionEvent::Params() const { return Analytics::ListParams(*this, VersionMembers()); }

void FeatureUpgradeAnalyticsOver::LogFeatureUpgradeException(const std::exception_ptr& error, const std::string& stackTrace, int from, int to) {
    // Without analytics the report is dropped silently. This differs from the upgrader, which
    // insists on a reporter object but does not know whether that object has anywhere to send to.
    if (analytics_) analytics_->LogEvent(FeatureUpgradeExceptionEvent(engine::DescribeException(error), stackTrace, from, to));
}

void FeatureUpgradeAnalyticsOver::LogFeatureUpgradeVersionError(int from, int to, int result, int target) {
    if (analytics_) analytics_->LogEvent(FeatureUpgradeVersionEvent(from, to, result, target));
}

// ---- the upgrade -----------------------------------------------------------------------------

FeatureManagerDataUpgrader::FeatureManagerDataUpgrader(std::shared_ptr<IFeatureUpgradeAnalytics> analytics) : analytics_(std::move(analytics)) {
    // Checked once here because the failure paths call the reporter without testing it.
    if (!analytics_) throw std::invalid_argument("FeatureManagerDataUpgrader needs its analytics");
}

// Missing settings, a missing "fmps" and a missing "sv" all count as version 0, the layout from
// before "fmps" existed. A value that is no number throws instead of reading as 0, since 0 would
// start the upgrade over data in an unknown state.
std::int32_t FeatureManagerDataUpgrader::GetFeatureManagerPersistableStateSerializedVersion(const JSON::HashtablePtr& privateSettings) {
    const JSON::HashtablePtr fmps = privateSettings ? privateSettings->getHashtable("fmps") : nullptr;
    const JSON::JsonValue* sv = fmps ? fmps->find("sv") : nullptr;
    if (!sv) return 0;
    if (sv->isInteger()) return sv->asInt();
    if (sv->isNumber()) return static_cast<std::int32_t>(std::trunc(sv->asDouble()));
    throw std::invalid_argument(std::string("sv is not of type int, it is ") + KindName(*sv));
}

FeatureManagerDataUpgrader::UpgradeResult FeatureManagerDataUpgrader::UpgradeFeatureManager(const JSON::HashtablePtr& privateSettings,
                                                                                            const StepFunction& upgrader) {
    if (!privateSettings) return UpgradeResult::None;
    // Taken before any step runs, so a failure in a later step also undoes the earlier ones.
    // Putting back assigns into the same table object, so other holders of the pointer see the
    // restored contents too.
    const JSON::Hashtable kept = *privateSettings;
    const auto putBack = [&] { *privateSettings = kept; };
    // An "sv" that is no number is a failed step: reported, and the settings are read as they are.
    const auto readVersion = [&](std::int32_t from) -> std::optional<std::int32_t> {
        try {
            return GetFeatureManagerPersistableStateSerializedVersion(privateSettings);
        } catch (const std::exception&) {
            analytics_->LogFeatureUpgradeException(std::current_exception(), engine::CaptureStackTrace(1), from, from + 1);
            return std::nullopt;
        }
    };
    std::optional<std::int32_t> version = readVersion(0);
    // Nothing has been changed yet, so there is nothing to put back.
    if (!version) return UpgradeResult::UpgradeFailure;
    // Settings already at or above CurrentVersion skip the loop and count as a success.
    while (*version < CurrentVersion) {
        const std::int32_t from = *version;
        // A supplied step function replaces the built-in step and is not told the version; its
        // effect is judged only by the "sv" it leaves behind. When it returns false, nothing is
        // reported from here.
        const bool stepped = upgrader ? upgrader(privateSettings) : UpgradeFeatureManagerPersistableState(privateSettings, from, from + 1);
        if (!stepped) {
            putBack();
            return UpgradeResult::UpgradeFailure;
        }
        version = readVersion(from);
        if (!version) {
            putBack();
            return UpgradeResult::UpgradeFailure;
        }
        // The version must grow, or the loop would never end, and must not pass the target. For
        // example, a step that starts at 0 and leaves "sv" at 0 is logged with from 0, to 1 and
        // result 0, and gives VersionFailure. A jump of more than one is accepted while it stays
        // within CurrentVersion.
        if (*version <= from || *version > CurrentVersion) {
            analytics_->LogFeatureUpgradeVersionError(from, from + 1, *version, CurrentVersion);
            putBack();
            return UpgradeResult::VersionFailure;
        }
    }
    return UpgradeResult::Success;
}

bool FeatureManagerDataUpgrader::UpgradeFeatureManagerPersistableState(const JSON::HashtablePtr& root, std::int32_t fromVersion,
                                                                       std::int32_t toVersion) {
    try {
        if (fromVersion != 0 || toVersion != 1)
            throw NotImplemented("No upgrade from " + std::to_string(fromVersion) + " to " + std::to_string(toVersion));
        UpgradeFeatureManagerPersistableState0To1(root);
        return true;
    } catch (const std::exception&) {
        // Must run inside the catch block, where current_exception still refers to the error being
        // handled.
        analytics_->LogFeatureUpgradeException(std::current_exception(), engine::CaptureStackTrace(1), fromVersion, toVersion);
        return false;
    }
}

void FeatureManagerDataUpgrader::UpgradeFeatureManagerPersistableState0To1(const JSON::HashtablePtr& root) {
    // Reached when "fmps" exists without an "sv": that reads as version 0, yet the table must not
    // be overwritten, so the step fails.
    if (root->ContainsKey("fmps")) throw std::invalid_argument("An item with the same key has already been added. Key: fmps");
    auto fid = JSON::Hashtable::Make();
    auto fmps = JSON::Hashtable::Make({{"sv", 1}, {"fid", fid}});
    // Linked into the root before it is filled; later writes go through the same shared tables. A
    // throw halfway leaves a partial "fmps" behind, which the caller's put-back removes. The old
    // entries stay in the root after the step.
    root->set("fmps", fmps);
    for (const OldKey& old : kOldKeys) {
        const JSON::HashtablePtr entry = root->getHashtable(old.key);
        if (!entry) continue;
        auto record = JSON::Hashtable::Make();
        record->set("fhpsb", TypeCustomData(*entry));
        record->set("cdt", TypeCustomDataClass(old.type));
        auto instances = JSON::ArrayList::Make();
        // "afid" holds one record or none. An "olc" entry running a "one-life-challenge" with "rv"
        // 2 gives one record whose "ficd" has "rv" 2, while the same entry without "rf" gives an
        // empty list.
        if (JSON::HashtablePtr instance = InstanceRecord(*entry)) instances->push_back(JSON::JsonValue(instance));
        record->set("afid", instances);
        fid->set(old.type, record);
    }
    fmps->set("df", JSON::ArrayList::Make());
    fmps->set("dfp", JSON::ArrayList::Make());
    fmps->set("st", 0);
}

// Converts a date text to whole seconds since 1970, rounding to the nearest second and exact
// halves to the even one: 2.5 gives 2 and 3.5 gives 4. Text that is no date throws.
std::int64_t FeatureManagerDataUpgrader::SecondsSinceEpoch(const std::string& text) {
    const std::optional<DateTime> date = DateTime::TryParse(text);
    if (!date) throw std::invalid_argument("string not deserializable to string: " + text);
    const std::int64_t ticks = date->Ticks() - DateTime(1970, 1, 1).Ticks();
    constexpr std::int64_t perSecond = 10'000'000;
    std::int64_t seconds = ticks / perSecond;
    std::int64_t rest = ticks % perSecond;
    // Division cuts toward zero, so dates before 1970 leave a negative rest. Moving to the second
    // below makes the rest positive for the rounding: -15,000,000 ticks become second -2 with rest
    // 5,000,000, a half on an even second, so the result is -2.
    if (rest < 0) {
        rest += perSecond;
        --seconds;
    }
    if (rest * 2 > perSecond || (rest * 2 == perSecond && seconds % 2 != 0)) ++seconds;
    return seconds;
}

// The returned function shares ownership of the upgrader, so it can outlive this call. A null
// reporter throws here, when the converter is made, and not when it runs. The upgrade result is
// dropped: failures show only through the reporter, and the second table is not touched.
Vantrel::UserSettingsInitializationData::VersionConverter FeatureDataVersionConverter(std::shared_ptr<IFeatureUpgradeAnalytics> analytics) {
    auto upgrader = std::make_shared<FeatureManagerDataUpgrader>(std::move(analytics));
    return [upgrader](const JSON::HashtablePtr& privateSettings, const JSON::HashtablePtr&) { upgrader->UpgradeFeatureManager(privateSettings); };
}

}  // namespace VantrelModules::FeatureManager
