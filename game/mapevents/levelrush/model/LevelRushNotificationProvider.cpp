/*
 * Builds the reminder text from a localised template with the hours left, then puts a greeting in
 * front when a logged-in player has a valid cloud user and a display name. Each missing condition
 * falls back to the plain text.
 */
#include "game/mapevents/levelrush/model/LevelRushNotificationProvider.h"

#include "runtime/json/NumberFormat.h"
#include "runtime/util/text/Utf16.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/accounts/api/IAccount.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace {

constexpr std::size_t kFirstNameUnits = 20;

void ReplaceAll(std::string& text, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) text.replace(at, 3, value);
}

}  // namespace

std::string LevelRushNotificationProvider::GetTextForNotification(const runtime::util::TimeSpan& timeLeft,
                                                                  const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) {
    std::string text = Localization::L::Get("Time to get going! You only have {0} hours left to complete the Level Rush!");
    ReplaceAll(text, JSON::FormatGeneral(timeLeft.TotalHours()));
    const auto account = this->account.lock();
    if (!account || !account->IsUserLoggedIn() || !account->HasValidCloudUser()) return text;
    const std::optional<std::string> displayName = account->GetDisplayName();
    if (!displayName) return text;
    const std::string_view whole(*displayName);
    // "Blue Fox" gives "Blue"; a name without a space is taken whole, as find then returns npos.
    // The result is cut to kFirstNameUnits.
    const std::string firstName(runtime::util::Utf16::Prefix(whole.substr(0, whole.find(' ')), kFirstNameUnits));
    std::string greeting = Localization::L::Get("Hi {0}.");
    ReplaceAll(greeting, firstName);
    return greeting + " " + text;
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
