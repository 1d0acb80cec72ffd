// Leaderboard helpers over lists of scores: which is the current player's, where a player stands,
// and whether a player moved up between two lists. "The current player" is the cloud user of the
// account in the manager repository, read at every call.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Vantrel {
struct CloudScore;
}

namespace Code::Map {

class CloudScoreHelper {
public:
    using Scores = std::vector<std::shared_ptr<Vantrel::CloudScore>>;

    // False for none.
    static bool IsMe(const std::shared_ptr<Vantrel::CloudScore>& score);
    // None for a missing list or when the player has no score in it.
    static std::shared_ptr<Vantrel::CloudScore> MyScore(const Scores* scores);
    static std::shared_ptr<Vantrel::CloudScore> ScoreForUserId(const Scores& scores, const std::string& userId);
    // -1 when absent.
    static int MyPosition(const Scores& scores);
    static int PositionForUserId(const Scores& scores, const std::string& userId);
    // True when the user is absent from the old list or stands higher (a smaller index) in the new one.
    static bool HasProgressed(const std::string& userId, const Scores& oldScores, const Scores& newScores);
    static bool HasProgressed(const Scores& oldScores, const Scores& newScores);

private:
    // The account's cloud user id; empty without an account or a cloud user.
    static std::string CurrentUserId();
};

}  // namespace Code::Map
