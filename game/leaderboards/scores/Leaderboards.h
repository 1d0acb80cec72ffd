// The per-level leaderboards: the player's best score of each main level on this device, the
// level's cloud leaderboard as the game web service last answered it, and the submission of new
// bests to the service, one at a time. Both maps are kept in signed stored preferences.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/leaderboards/fwd.h"
#include "game/map/core/SagaCorePorts.h"
#include "services/sync/settings/LeaderboardScores.h"

namespace VantrelModules::UserSettings {
class IAccount;
}
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}

namespace VantrelModules::PuzzleCloud {

// Lifetime: made and held by a shared pointer; the coroutines it starts keep it alive.
class Leaderboards final : public SagaCore::ILeaderboards, public std::enable_shared_from_this<Leaderboards> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.Leaderboards";
    static constexpr const char* kLocalScoresKey = "LeaderboardManagerLocalScores";
    static constexpr const char* kCachedCloudScoresKey = "LeaderboardManagerCachedCloudScores";
    using CloudScores = std::vector<Vantrel::CloudScore>;

    // Loads both maps from the stored preferences.
    Leaderboards(std::shared_ptr<IAccount> account, std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory);

    engine::EventView<> CachedCloudScoresChanged() override { return cachedCloudScoresChanged; }
    int GetBestScore(int leaderboard) override;
    CloudScores GetCachedCloudScores(int leaderboard) override;
    // The cached list itself; null for a leaderboard never fetched.
    const CloudScores* CachedList(int leaderboard) const;
    std::optional<Vantrel::CloudScore> GetFirstFriendScoreBetterThan(int score, int leaderboard) override;
    int GetNumberOfScores(int leaderboard) override;
    int GetPlacement(int leaderboard) override;
    void SubmitScore(int score, int leaderboard) override;
    void SubmitVideoIdForScore(int score, int leaderboard, int videoId) override;
    // Sends every unsubmitted best of the signed-in player, one request at a time; ends at once
    // while another loop runs. A failed request ends the loop and leaves its best unsubmitted, for
    // the next trigger (a new best, a video id, a sign-in) to send.
    Fibers::Coroutine SubmitLocalScoresCr() override;
    // A failed request leaves the cache as it was and raises nothing.
    Fibers::Coroutine UpdateCachedCloudScoresCr(int leaderboard) override;

    const std::map<int, Vantrel::LocalScore>& LocalScores() const { return localScores; }
    // Whether the service answered a fetch of the leaderboard since the process started: a list
    // shown without one is the cached one.
    bool FetchedThisRun(int leaderboard) const { return fetchedThisRun.count(leaderboard) > 0; }

    // The stored forms, as written and read.
    static std::string EncodeLocalScores(const std::map<int, Vantrel::LocalScore>& scores);
    static std::map<int, Vantrel::LocalScore> DecodeLocalScores(std::string_view text);
    static std::string EncodeCloudScores(const std::map<int, CloudScores>& scores);
    static std::map<int, CloudScores> DecodeCloudScores(std::string_view text);

private:
    static Fibers::Coroutine SubmitLocalScores(std::shared_ptr<Leaderboards> self);
    static Fibers::Coroutine SubmissionLoop(std::shared_ptr<Leaderboards> self);
    static Fibers::Coroutine UpdateCachedCloudScores(std::shared_ptr<Leaderboards> self, int leaderboard);

    void OnUserChanged();
    void StartSubmitting();
    // The first record of the current cloud user's list whose user is the player; null without one.
    Vantrel::CloudScore* OwnCachedScore(int leaderboard);
    // Whether the signed-in player may send the record: made signed out, or by this cloud user.
    bool IsSendableByCurrentUser(const Vantrel::LocalScore& score);
    void MergeFetched(int leaderboard, CloudScores fetched);
    void StoreLocalScores();
    void StoreCachedCloudScores();
    static void SortByScore(CloudScores& scores);

    std::shared_ptr<IAccount> account;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::map<int, Vantrel::LocalScore> localScores;
    std::map<int, CloudScores> cachedCloudScores;
    bool submitLocalScoresInProgress = false;
    std::set<int> fetchedThisRun;
    engine::Event<> cachedCloudScoresChanged;
    engine::Subscription userChanged;
};

// The leaderboards as the composition offers them.
struct PuzzleCloudSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.PuzzleCloudSystem";
    std::shared_ptr<SagaCore::ILeaderboards> leaderboards;
};

// Takes the account that signs the player's requests: the leaderboards read its signed-in cloud
// user (AccountOverSignedInUser) until the accounts subsystem's facade is built.
class PuzzleCloudSystemBuilder : public Foundation::SystemBuilderFor<PuzzleCloudSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCloud.PuzzleCloudSystemBuilder";
    PuzzleCloudSystemBuilder(std::shared_ptr<UserSettings::IAccount> account, std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory)
        : account(std::move(account)), requestFactory(std::move(requestFactory)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<UserSettings::IAccount> account;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
};

}  // namespace VantrelModules::PuzzleCloud
