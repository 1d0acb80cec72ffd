/*
 * Remembers for each placement when its last video was completed and how many were completed that
 * UTC day, and works out from this how long the player must wait. A completed video passes through
 * VideoWasCompleted to a storage built by the factory, which writes the new date and count.
 * SecondsLeft reads the record back and weighs it against the placement's configuration, and the
 * time string is made from its result. Storage objects are built anew for each call, so the saved
 * record is what links one call to the next.
 */
#include "services/ads/RewardedVideoCoolDowns.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/AdConfiguration.h"

namespace VantrelModules::Ads {

using runtime::util::DateTime;
using runtime::util::TimeSpan;

// The quoted names are the keys inside the saved JSON; after a rename, records saved earlier would
// no longer match.
void RewardedVideoPersistedData::Describe(core::reflection::Registry& registry) {
    registry.Class<RewardedVideoPersistedData>()
        .Constructor<>()
        .Property("lastPlayedDate", &RewardedVideoPersistedData::lastPlayedDate, JsonSerializable("lastPlayedDate"))
        .Property("totalPlayedToday", &RewardedVideoPersistedData::totalPlayedToday, JsonSerializable("totalPlayedToday"));
}

RewardedVideoStorage::RewardedVideoStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<RewardedVideoPersistedData>> storage,
                                           std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime)
    : storage(std::move(storage)), dateTime(std::move(dateTime)) {}

// Returns the stored count even when its day has passed, so a caller has to compare the dates
// first, as SecondsLeft does.
int RewardedVideoStorage::GetTotalVideosShownToday() { return storage->Load().totalPlayedToday; }

DateTime RewardedVideoStorage::GetDateForLastVideoShown() {
    const RewardedVideoPersistedData data = storage->Load();
    if (data.lastPlayedDate.empty()) return DateTime::MinValue;
    const auto parsed = DateTime::TryParseExact(data.lastPlayedDate, DATETIME_FORMAT);
    // The stored text has no time zone, so the parsed value must be marked as UTC before it is
    // compared with the UTC clock.
    return parsed ? DateTime::SpecifyKind(*parsed, runtime::util::DateTimeKind::Utc) : DateTime::MinValue;
}

// A video at 23:59:50 with a count of 3, followed by one at 00:00:10, stores 1, although only 20
// seconds lie between them.
void RewardedVideoStorage::SetDateForLastVideoShown(DateTime date) {
    const DateTime previous = GetDateForLastVideoShown();
    RewardedVideoPersistedData data;
    data.lastPlayedDate = date.ToString(DATETIME_FORMAT);
    // The whole date counts: the same day of another month is another day.
    data.totalPlayedToday = previous.Date() == date.Date() ? GetTotalVideosShownToday() + 1 : 1;
    // The previous date and the old count both come from the record, so both must be read before
    // this call replaces it.
    storage->Save(data);
}

std::shared_ptr<RewardedVideoStorage> RewardedVideoStoreFactory::CreateSecuredPrefString(const std::string& rewardedVideoPlacementIdentifier) {
    // The placement name is part of the key, so a renamed placement starts on an empty record,
    // with no cooldown and no count.
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(std::string(REWARDED_VIDEO_STORE),
                                                                 std::string(PERSISTED_VIDEO_SHOWN_ID) + rewardedVideoPlacementIdentifier,
                                                                 VantrelPrefs::FlushPolicy::Immediate);
    return std::make_shared<RewardedVideoStorage>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<RewardedVideoPersistedData>>(text),
                                                  dateTime);
}

RewardedVideoCoolDowns::RewardedVideoCoolDowns(std::shared_ptr<Configuration::IAdConfigurationProvider> configuration,
                                               std::shared_ptr<IRewardedVideoStoreFactory> storeFactory,
                                               std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTime)
    : configuration(std::move(configuration)), storeFactory(std::move(storeFactory)), dateTime(std::move(dateTime)) {}

bool RewardedVideoCoolDowns::IsPlacementEnabled(const std::string& placement) {
    const auto entry = configuration->GetRewardedVideoPlacementConfig(placement);
    // A placement without configuration is disabled, whereas SecondsLeft reports no wait for it;
    // the two answers have to be asked for separately.
    return entry && entry->IsActive;
}

namespace {

// Converting a double outside the range of int is undefined behaviour, hence the limits before the
// cast. Large negative values are ordinary here: with no video stored, the time since the earliest
// date is subtracted from the cooldown. The fraction is cut towards zero, so 0.9 seconds left
// becomes 0, which counts as no wait.
int TruncateSeconds(double seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (seconds >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(seconds));
}

}  // namespace

int RewardedVideoCoolDowns::SecondsLeft(const std::string& placement) {
    const auto entry = configuration->GetRewardedVideoPlacementConfig(placement);
    if (!entry) return 0;
    const std::shared_ptr<RewardedVideoStorage> storage = storeFactory->CreateSecuredPrefString(placement);
    const DateTime last = storage->GetDateForLastVideoShown();
    const DateTime now = dateTime->UtcNow();
    // The count means something only if the last video was today. With a limit of 5 and 5 videos
    // completed by 22:00 UTC, the wait is 7200 seconds, whatever the cooldown says.
    if (last.Date() == now.Date() && storage->GetTotalVideosShownToday() >= entry->DailyLimit)
        return TruncateSeconds((now.Date().AddDays(1) - now).TotalSeconds());
    // With a cooldown of 300 seconds, a video 120 seconds ago leaves 180, and one 400 seconds ago
    // gives -100, which callers treat as no wait.
    return TruncateSeconds(entry->CoolDownInSeconds - (now - last).TotalSeconds());
}

void RewardedVideoCoolDowns::VideoWasCompleted(const std::string& placement) {
    storeFactory->CreateSecuredPrefString(placement)->SetDateForLastVideoShown(dateTime->UtcNow());
}

// 125 seconds give "02:05" and 3725 give "01:02:05".
std::string RewardedVideoCoolDowns::GetTimeLeftString(const std::string& placement) {
    const int seconds = SecondsLeft(placement);
    if (seconds < 1) return "";
    const TimeSpan left = TimeSpan::FromSeconds(seconds);
    // The longest text is "23:59:59", nine characters with the terminator, because Hours() stays
    // within the day.
    char text[16];
    // Days are not shown: a cooldown of more than a day shows its hours within the day.
    if (left.Hours() < 1)
        std::snprintf(text, sizeof text, "%02d:%02d", left.Minutes(), left.Seconds());
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return text;
}

}  // namespace VantrelModules::Ads
