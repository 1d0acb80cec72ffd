// What the leaderboard view shows, worked out apart from the scene: its rows (rank, name, best
// row, leader icon, the player's own row raised and coloured, the picture to show), the
// placeholder name and picture of a participant without a profile, and the panel's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/mapevents/endless/EndlessChallengeData.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

class EndlessChallengeHandler;

// Where a row's picture comes from.
enum class PortraitSource { CurrentUser, Profile, Placeholder };

struct LeaderboardRow {
    int position = 0;
    std::string firstName;
    // Shown in the own row's colour (the player's own placeholder "You").
    bool nameInOwnColour = false;
    std::string bestRow;                        // "{0} rows"
    bool isMe = false;
    std::optional<std::string> allTimeBestRow;  // the own row only: "Your best: {0}"
    std::optional<std::string> leaderSprite;    // none beyond the leader sprites
    float localZ = 0;                           // -8 for the own row, drawn in front
    PortraitSource portrait = PortraitSource::Placeholder;
    // The placeholder picture's index in the pictures list (a non-empty list assumed).
    std::size_t placeholderPortrait = 0;
    Data::Entry entry;
};

struct LeaderboardTable {
    std::vector<LeaderboardRow> rows;
    bool notConnectedShown = false;
    // The number of rows the panel is sized for.
    int scoreEntries = 0;
};

class EndlessChallengeLeaderboard {
public:
    static constexpr int DEFAULT_SCORE_ENTRIES = 3;
    static constexpr int MAX_SCORE_ENTRIES = 5;
    static constexpr std::size_t kPlaceholderNames = 199;

    // The participants (best row first) when `showOthers`, else the player's own row with the
    // instance's best row. `accountDisplayName`: the account's cloud user's name while valid.
    static LeaderboardTable UpdateTable(EndlessChallengeHandler& handler, bool showOthers, const std::vector<std::string>& leaderSpriteNames,
                                        std::size_t portraitCount, const std::optional<std::string>& accountDisplayName);

    // The profile's display name, else the own row's account name; its part before the first blank.
    static std::string GetFirstName(bool isMe, const Data::CloudUser* user, const std::optional<std::string>& accountDisplayName);
    // The same device id picks the same entry on every device; a missing id counts as "".
    static std::string GetRandomName(const std::string& deviceId);
    static std::size_t GetRandomPortraitIndex(const std::string& deviceId, std::size_t portraitCount);

    struct ViewSize {
        float listHeightGrowth = 0;  // the list's height grows by this
        float listYOffset = 0;       // and it moves by this on its vertical axis
        float frameHeight = 0;
    };
    // In single precision: h the row template's height, the view's and the frame's heights.
    static ViewSize HandleViewSize(int scoreEntries, float rowHeight, float viewHeight, float frameHeight);
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
