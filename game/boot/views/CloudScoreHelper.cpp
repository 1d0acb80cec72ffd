/*
 * Finds a player's score in a leaderboard list and turns it into a position, which the progress
 * check then compares between two lists. Lookups go by user id, and a position is the index of the
 * found pointer in that same list. The forms for the current player first read the id from the
 * account, and nothing is cached between calls.
 */
#include "game/boot/views/CloudScoreHelper.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/glue/GluePorts.h"
#include "services/sync/settings/LeaderboardScores.h"

#include <algorithm>

namespace Code::Map {

namespace {

// Compares pointers, not score contents, so the score must come from this very list; an equal copy
// gives -1.
int IndexOf(const CloudScoreHelper::Scores& scores, const std::shared_ptr<Vantrel::CloudScore>& score) {
    if (!score) return -1;
    const auto it = std::find(scores.begin(), scores.end(), score);
    return it == scores.end() ? -1 : static_cast<int>(it - scores.begin());
}

}  // namespace

std::string CloudScoreHelper::CurrentUserId() {
    const auto account = VantrelModules::Foundation::ManagerRepository::TryGet<Fablewick::IAccount>();
    if (!account) return {};
    const auto user = account->GetCloudUser();
    return user && user->CloudId ? *user->CloudId : std::string();
}

bool CloudScoreHelper::IsMe(const std::shared_ptr<Vantrel::CloudScore>& score) {
    if (!score) return false;
    // A score without a user id is nobody's, not even that of a player without a cloud user.
    return score->UserId.has_value() && *score->UserId == CurrentUserId();
}

std::shared_ptr<Vantrel::CloudScore> CloudScoreHelper::MyScore(const Scores* scores) {
    if (!scores) return nullptr;
    const auto it = std::find_if(scores->begin(), scores->end(), [](const auto& score) { return IsMe(score); });
    return it == scores->end() ? nullptr : *it;
}

std::shared_ptr<Vantrel::CloudScore> CloudScoreHelper::ScoreForUserId(const Scores& scores, const std::string& userId) {
    // An unset UserId equals no string, not even an empty one, so scores without an id are passed
    // over.
    const auto it = std::find_if(scores.begin(), scores.end(), [&](const auto& score) { return score && score->UserId == userId; });
    return it == scores.end() ? nullptr : *it;
}

int CloudScoreHelper::MyPosition(const Scores& scores) { return IndexOf(scores, MyScore(&scores)); }

int CloudScoreHelper::PositionForUserId(const Scores& scores, const std::string& userId) {
    return IndexOf(scores, ScoreForUserId(scores, userId));
}

bool CloudScoreHelper::HasProgressed(const std::string& userId, const Scores& oldScores, const Scores& newScores) {
    const int oldPosition = PositionForUserId(oldScores, userId);
    // Index 0 is the top: going from 5 to 3 is progress (3 < 5), staying at 3 is not.
    return oldPosition == -1 || PositionForUserId(newScores, userId) < oldPosition;
}

// The id is read once for both lists, so both positions belong to the same player.
bool CloudScoreHelper::HasProgressed(const Scores& oldScores, const Scores& newScores) {
    return HasProgressed(CurrentUserId(), oldScores, newScores);
}

}  // namespace Code::Map
