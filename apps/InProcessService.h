// The game web service of a run, started in-process on the loopback unless the run names a service
// of its own: its state and the signed-in player's settings record kept in the play folder between
// runs, the player it knows signed in with the secret it issued for the run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Texture2D;
}

namespace peers {
class ContentPeer;
class EngagementRewardsService;
class GameWebServicePeer;
class RankedTournamentsService;
class UserSupportService;
}

namespace apps {

class InProcessService {
public:
    // The player a run names signs in as (NamePlayer), where the program plays no sign-in of its own.
    static constexpr const char* kPlayerId = "map-player";
    // The engagement reward the in-process service hands out: 100 coins.
    static constexpr const char* kWelcomeReward = "welcome";
    static constexpr int kWelcomeCoins = 100;

    // `folder` keeps the service's state between runs; without one it lives for the run. With a
    // `serviceUrl` that service is used as it is and nothing starts in-process. `command` starts
    // the lines it prints on stderr. `stateFolder` keeps the state in place of the folder's
    // "game-web-service", so that a second play folder can share the first's service.
    InProcessService(std::optional<std::string> folder, std::optional<std::string> serviceUrl, std::string command,
                     std::optional<std::string> stateFolder = std::nullopt);
    ~InProcessService();
    InProcessService(const InProcessService&) = delete;
    InProcessService& operator=(const InProcessService&) = delete;

    // Off (before Start): the service issues no secret of its own; the players sign in through it
    // as on a device, and the settings record of every user it knows is kept in the folder. On (the
    // default): the named player signs in with the secret drawn for the run, its record kept alone.
    void NamePlayer(bool named) { namedPlayer_ = named; }
    // Whose record RecordVersion and ProgressionSummary read: the named player's until set; none
    // when empty.
    void ReadRecordOf(std::string userId) { recordOwner_ = std::move(userId); }

    // Starts the service, unless one is given or it listens already; false with a line on stderr
    // when it cannot listen. `clock` (UTC seconds, read on the service's threads) is the time its
    // answers carry; none keeps the service's fixed time.
    bool Start(std::function<std::int64_t()> clock = {});
    // The service's base URL, ending in '/'.
    std::string Url() const;
    // Whether the service runs in this process.
    bool InProcess() const { return peer_ != nullptr; }
    // The service running in this process; none with a service of the run's own.
    peers::GameWebServicePeer* Peer() const { return peer_.get(); }
    // The secret the service issued the player for this run (drawn once started, in-process or not).
    const std::string& PlayerSecret() const { return playerSecret_; }
    // The version of the player's record (ReadRecordOf) on the in-process service; none without a
    // record or with a service of its own.
    std::optional<int> RecordVersion() const;
    // "cloud le  0_N stars S ..." for each main-map level of the player's record, by level index;
    // "cloud le  none" without a record.
    std::string ProgressionSummary() const;
    // "welcome  100xCoin  claimed" (or "not claimed") for the reward the in-process service hands
    // out; empty with a service of the run's own.
    std::string EngagementRewardSummary() const;
    // The offers a fresh folder's service schedules at its first start, each for 30 days: a special
    // offer, the shipped catalogue's "SpecialOffer1" for 1000 coins and two shields from the first
    // level; and an endless offer of a free tier of 50 coins, a paid one (the catalogue's
    // "EndlessOffer") of 300 coins and a shield, then a free tier of 20 coins over and over.
    // The special offer's artwork and its side button's come from the content host, when one runs.
    static constexpr const char* kFirstStartOfferId = "first-start-offer";
    static constexpr const char* kOfferArtworkPath = "/offers/first-start.png";
    static constexpr const char* kOfferButtonArtworkPath = "/offers/first-start-button.png";
    static constexpr const char* kFirstStartEndlessOfferId = "first-start-endless";
    // Puts those offers, and the season, into the schedule of the in-process service (nothing with a service of the
    // run's own). `nowSeconds` is the run's clock at its start.
    void ScheduleFirstStartOffers(std::int64_t nowSeconds);
    // Three rivals on each main level's leaderboard of the in-process service ("rival-1" to "rival-3",
    // their scores drawn from `seed`), and the star tournament's group, for a fresh folder's
    // service; nothing with a service of the run's own. And three rivals every Bronze tournament
    // starts with ("bronze-rival-1" to "bronze-rival-3"), their dot 0 scores drawn alike.
    static constexpr int kRivalsPerLevel = 3;
    static constexpr int kBronzeRivals = 3;
    static constexpr int kRivalLevels = 100;
    void SeedLeaderboardRivals(int seed);
    // The content host of an in-process service, on the loopback: the automatic bundles' game
    // folder with the packed "season-pass" bundle, which the service's asset-bundle list names.
    // Empty when nothing runs in-process or the bundle file is missing.
    std::string ContentUrl() const;
    // The content host also answers `path` with a small picture: the signed-in account's portrait,
    // which the sign-in stand-in names at a host of its own.
    void ServePortrait(const std::string& path);
    // `picture` as a PNG at `path` of the content host.
    void ServePicture(const std::string& path, const engine::Texture2D& picture);
    // How often the content host was asked for the season's bundle.
    int SeasonPassBundleFetches() const;
    static constexpr const char* kSeasonPassBundleFile = "season_pass.bundle";
    // The season a fresh folder's service schedules with its offers: 30 days, five stages at 0,
    // 100, 250, 500 and 1000 points.
    static constexpr const char* kFirstStartSeasonId = "first-start-season";
    // And a treasure hunt of seven days, its second level set.
    static constexpr const char* kFirstStartHuntId = "first-start-hunt";
    // And a star tournament of seven days with two group goals (100 and 200 stars, beyond a short run), whose group holds
    // four rivals (SeedLeaderboardRivals).
    static constexpr const char* kFirstStartStarTournamentId = "first-start-stars";
    static constexpr int kStarTournamentRivals = 4;
    // The support paths of an in-process service, for the agent that answers them; none with a
    // service of the run's own. The conversations live for the run.
    const std::shared_ptr<peers::UserSupportService>& Support() const { return support_; }
    // Told, in place of a line on stderr, when the record cannot be kept (the file and why).
    void OnStoreFailure(std::function<void(const std::string& file, const std::string& reason)> report) { storeFailure_ = std::move(report); }
    // Keeps the player's record for the next run over the folder and stops the service.
    void Close();
    // Where the state is kept: the state folder, else the play folder's "game-web-service".
    std::string StateFolder() const;

private:
    void StartContent();

    std::string command_;
    std::optional<std::string> folder_;
    std::optional<std::string> serviceUrl_;
    std::optional<std::string> stateFolder_;
    std::string playerSecret_;
    std::function<void(const std::string&, const std::string&)> storeFailure_;
    // False when the record in the folder could not be read: it is not written over.
    bool keepRecord_ = true;
    bool namedPlayer_ = true;
    std::string recordOwner_ = kPlayerId;
    std::unique_ptr<peers::GameWebServicePeer> peer_;
    std::shared_ptr<peers::EngagementRewardsService> engagementRewards_;
    std::shared_ptr<peers::UserSupportService> support_;
    std::shared_ptr<peers::RankedTournamentsService> ranked_;
    std::unique_ptr<peers::ContentPeer> content_;
};

}  // namespace apps
