/*
 * Turns the handler's participants into display rows and works out the panel's size, without
 * touching any scene object. UpdateTable builds each row through MakeRow, which asks the handler
 * for ownership and profile, then falls back to placeholders drawn from the device id's hash. The
 * table's scoreEntries is the row count that HandleViewSize takes to size the panel. Nothing is
 * kept between calls, so a changed handler state shows only after another UpdateTable.
 */
#include "game/mapevents/endless/EndlessChallengeLeaderboard.h"

#include <algorithm>

#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "runtime/util/random/RandomHelper.h"
#include "runtime/util/text/TextHash.h"
#include "services/localisation/L.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace {

// Replaces the first "{0}" only; a text without one comes back unchanged, so a translation lacking
// the mark loses the number but still shows.
std::string FillIn(std::string text, const std::string& value) {
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// `index` is zero-based and must follow the ranking, since both the shown position and the leader
// sprite come from it.
LeaderboardRow MakeRow(EndlessChallengeHandler& handler, int index, const Data::Entry& entry, const std::vector<std::string>& leaderSpriteNames,
                       std::size_t portraitCount, const std::optional<std::string>& accountDisplayName) {
    namespace L10n = VantrelModules::Localization;
    LeaderboardRow row;
    row.entry = entry;
    row.position = index + 1;
    row.isMe = entry.IsOwnedByDeviceOrUser(handler.DeviceId(), handler.UserId());
    row.localZ = row.isMe ? -8.0f : 0.0f;
    row.bestRow = FillIn(L10n::L::Get("{0} rows"), std::to_string(entry.Score.MaxRows));
    if (row.isMe) row.allTimeBestRow = FillIn(L10n::L::Get("Your best: {0}"), std::to_string(handler.AllTimeHighestRow()));
    // With three sprites, position 3 takes sprite 2, while position 4 fails the bound and keeps no
    // sprite.
    if (static_cast<std::size_t>(row.position - 1) < leaderSpriteNames.size()) row.leaderSprite = leaderSpriteNames[static_cast<std::size_t>(row.position - 1)];
    const Data::CloudUser* user = handler.GetCloudUser(entry.UserId);
    row.firstName = EndlessChallengeLeaderboard::GetFirstName(row.isMe, user, accountDisplayName);
    // Also reached when a name starts with a blank, because GetFirstName then cuts it down to
    // nothing.
    if (row.firstName.empty()) {
        if (row.isMe) {
            row.firstName = L10n::L::Get("You");
            row.nameInOwnColour = true;
        } else {
            row.firstName = EndlessChallengeLeaderboard::GetRandomName(entry.DeviceId);
        }
    }
    // The own row takes CurrentUser even when a profile was found. A profile without a usable name
    // still gives its picture, next to a random name.
    row.portrait = row.isMe ? PortraitSource::CurrentUser : user ? PortraitSource::Profile : PortraitSource::Placeholder;
    if (row.portrait == PortraitSource::Placeholder) row.placeholderPortrait = EndlessChallengeLeaderboard::GetRandomPortraitIndex(entry.DeviceId, portraitCount);
    return row;
}

}  // namespace

LeaderboardTable EndlessChallengeLeaderboard::UpdateTable(EndlessChallengeHandler& handler, bool showOthers,
                                                          const std::vector<std::string>& leaderSpriteNames, std::size_t portraitCount,
                                                          const std::optional<std::string>& accountDisplayName) {
    LeaderboardTable table;
    table.notConnectedShown = !showOthers;
    if (showOthers) {
        const std::vector<Data::Entry> participants = handler.GetAllParticipants();
        for (std::size_t i = 0; i < participants.size(); ++i)
            table.rows.push_back(MakeRow(handler, static_cast<int>(i), participants[i], leaderSpriteNames, portraitCount, accountDisplayName));
        table.scoreEntries = static_cast<int>(participants.size());
    } else {
        // Offline the handler's own ids and highest row stand in for a participant list, so the
        // single row passes through the same MakeRow path and gets position 1.
        const Data::Entry own{handler.UserId(), handler.DeviceId(), {handler.HighestRow()}};
        table.rows.push_back(MakeRow(handler, 0, own, leaderSpriteNames, portraitCount, accountDisplayName));
        // One row is listed, yet the panel is sized for the default count.
        table.scoreEntries = DEFAULT_SCORE_ENTRIES;
    }
    return table;
}

std::string EndlessChallengeLeaderboard::GetFirstName(bool isMe, const Data::CloudUser* user, const std::optional<std::string>& accountDisplayName) {
    std::string name;
    // A display name that is present but empty still wins here; the account name is not tried
    // after it.
    if (user && user->DisplayName)
        name = *user->DisplayName;
    else if (isMe && accountDisplayName)
        name = *accountDisplayName;
    // Without a blank, find gives npos and substr keeps the whole name: "Ann Lee" becomes "Ann",
    // "Ann" stays.
    return name.substr(0, name.find(' '));
}

std::string EndlessChallengeLeaderboard::GetRandomName(const std::string& deviceId) {
    const auto& names = VantrelModules::Random::RandomHelper::NamePool();
    // The pick depends on the pool's size as well as the hash, so another size would give known
    // devices different names.
    static_assert(VantrelModules::Random::RandomHelper::NamePoolSize == kPlaceholderNames, "the placeholder pick is fixed over 199 names");
    return std::string(names[runtime::util::IndexForHash(runtime::util::TextHash(deviceId), names.size())]);
}

std::size_t EndlessChallengeLeaderboard::GetRandomPortraitIndex(const std::string& deviceId, std::size_t portraitCount) {
    // The zero returned for an empty list is no valid index; it only keeps an empty range from
    // IndexForHash.
    return portraitCount == 0 ? 0 : runtime::util::IndexForHash(runtime::util::TextHash(deviceId), portraitCount);
}

// With row height 100, view 1000, frame 600 and five entries: k = 2, d = 160, g = 30, so the list
// grows by 30, moves by -15 and the frame becomes 760. With three entries d = -40 and g = -170,
// and the frame shrinks to 560.
EndlessChallengeLeaderboard::ViewSize EndlessChallengeLeaderboard::HandleViewSize(int scoreEntries, float rowHeight, float viewHeight,
                                                                                  float frameHeight) {
    const float h = rowHeight;
    // Caps the frame at nine tenths of the view. It is also the upper bound of the last clamp, so
    // viewHeight must not be negative.
    const float m = 0.9f * viewHeight;
    const int k = std::clamp(scoreEntries, 0, MAX_SCORE_ENTRIES) - DEFAULT_SCORE_ENTRIES;
    const float d = std::min((static_cast<float>(k) - 0.4f) * h, m);
    const float g = d - h - 0.3f * h;
    ViewSize size;
    size.listHeightGrowth = g;
    size.listYOffset = -0.5f * g;
    size.frameHeight = std::clamp(frameHeight + d, 0.0f, m);
    return size;
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
