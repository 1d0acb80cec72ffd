/*
 * Builds the hunt's notification text by putting the total hours left into the localised sentence.
 */
#include "game/mapevents/treasurehunt/TreasureHuntProvider.h"

#include "runtime/json/NumberFormat.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::TreasureHunt {

std::string TreasureHuntManagerProvider::GetNotificationText(const runtime::util::TimeSpan& timeLeft,
                                                             const std::shared_ptr<FeatureManager::ActivatedFeatureInstanceData>&) {
    std::string text = Localization::L::Get(kNotification);
    const std::string hours = JSON::FormatGeneral(timeLeft.TotalHours());
    // The total counts whole days too: a day and a half reads 36. The search resumes behind the
    // inserted number, so each placeholder is replaced once.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + hours.size())) text.replace(at, 3, hours);
    return text;
}

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
