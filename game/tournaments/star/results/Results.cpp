/*
 * Turns a tournament response into named rows sorted by stars and reads ranks off their order. The
 * preparation matches each entry with its cloud user, chooses a name and picks out the player's
 * own row. SetResults swaps in the prepared data as a whole, and GetRank depends on the sort done
 * there.
 */
#include "game/tournaments/star/results/Results.h"

#include <algorithm>

#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/leaderboards/view/LeaderboardItem.h"
#include "services/localisation/L.h"
#include "services/sync/usersettings/UserSettingsPorts.h"

namespace VantrelModules::StarTournament {

namespace {

constexpr int kNameLength = 20;

std::string FirstNameOf(const CloudUser& user) { return PuzzleCloud::FirstName(user.DisplayName.value_or(""), kNameLength); }

CloudUser CloudUserOf(const VantrelCloud::Api::CloudUserDTO& dto) {
    CloudUser user;
    user.CloudId = dto.Id;
    user.ExternalId = dto.ExternalId;
    user.AccountType = dto.AccountType;
    user.DisplayName = dto.DisplayName;
    return user;
}

}  // namespace

// FirstName is left out, and cloud users are compared by their two ids only, so a different
// display name does not stop a row from being found. Different stars or MaxLevel do.
bool Participant::operator==(const Participant& other) const {
    if (UserId != other.UserId || DeviceId != other.DeviceId || Stars != other.Stars || MaxLevel != other.MaxLevel) return false;
    if (CloudUser.has_value() != other.CloudUser.has_value()) return false;
    // Presence is equal on both sides by now, so testing one is enough before both are
    // dereferenced.
    return !CloudUser || (CloudUser->CloudId == other.CloudUser->CloudId && CloudUser->ExternalId == other.CloudUser->ExternalId);
}

ResultsDataPreparation::ResultsDataPreparation(std::shared_ptr<UserSettings::IAccount> account, const StarTournamentResponse& response)
    : account(std::move(account)) {
    for (const Entry& entry : response.Entries) {
        Participant participant{entry.UserId, entry.DeviceId, entry.Score.Stars, entry.Score.MaxLevel, {}, std::nullopt};
        // Without an own entry no row counts as the player's, and Player is not assigned.
        const bool isPlayer = response.OwnEntry && *response.OwnEntry == entry;
        const auto user = std::find_if(response.Users.begin(), response.Users.end(), [&](const auto& u) { return u.Id == entry.UserId; });
        if (user != response.Users.end()) participant.CloudUser = CloudUserOf(*user);
        // Must follow the cloud user's assignment, since NameOf looks at it first.
        participant.FirstName = NameOf(participant, isPlayer);
        // Copied once the row is complete and before the move below empties it.
        if (isPlayer) data.Player = participant;
        data.Participants.push_back(std::move(participant));
    }
    // Ties keep the response's order, and MaxLevel does not break them: stars 5, 9, 5 become 9,
    // first 5, second 5, with ranks 1, 2 and 3.
    std::stable_sort(data.Participants.begin(), data.Participants.end(), [](const Participant& a, const Participant& b) { return a.Stars > b.Stars; });
}

// The matched cloud user wins, for the player too. Next the player gets the local account's name,
// or the translated "You" when the account, its cloud id or its name is missing. Others get a name
// picked by a hash of their device id, or an empty one without it.
std::string ResultsDataPreparation::NameOf(const Participant& participant, bool isPlayer) const {
    if (participant.CloudUser) return FirstNameOf(*participant.CloudUser);
    if (isPlayer) {
        const auto own = account ? account->GetCloudUser() : std::nullopt;
        const std::string name = own && own->CloudId && !own->CloudId->empty() ? FirstNameOf(*own) : std::string();
        return name.empty() ? Localization::L::Get("You") : name;
    }
    if (!participant.DeviceId.empty()) return PuzzleCloud::RandomNames::GetRandomName(PuzzleCloud::StableTextHash(participant.DeviceId));
    return {};
}

void Results::SetResults(const StarTournamentResponse& response, const std::string& featureId) {
    data = preparationFactory->CreateResultsDataPreparation(response)->GetResultsData();
    // Set after the assignment above, which replaces the whole of data.
    data.FeatureId = featureId;
}

// Position plus one, so index 2 gives rank 3; 0 means the participant is not in the results.
std::int32_t Results::GetRank(const Participant& participant) const {
    const auto found = std::find(data.Participants.begin(), data.Participants.end(), participant);
    return found == data.Participants.end() ? 0 : static_cast<std::int32_t>(found - data.Participants.begin()) + 1;
}

}  // namespace VantrelModules::StarTournament
