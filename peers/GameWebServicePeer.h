// The loopback stand-in of the game web service: a cpp-httplib server on 127.0.0.1 that checks
// request signatures and nonces as the service does, logs what it receives, and can be steered per
// path. Tests start one with port 0 and reach it with real HTTP.
#pragma once

#include "peers/Loopback.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "peers/AbTestAssignments.h"
#include "runtime/json/JsonValue.h"

namespace peers {

// How the peer expects a path to be signed; the values match the client's authentication modes.
enum class PeerAuthMode { None = 0, DeviceRegistration = 1, Device = 2, User = 3 };

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;  // as received, case kept
    std::string body;                                           // raw bytes
};

// One way to misbehave for a path: a reset, else the first of the others set, in this order; a delay
// holds whatever answer the path then gives.
struct PeerScript {
    std::optional<int> httpStatus;         // 500 or 404, with a short text body
    std::optional<std::string> rawBody;    // answered as it is with HTTP 200 (empty or not JSON)
    bool stall = false;                    // holds the answer until ReleaseStalled() or Stop()
    std::optional<int> forcedReturnCode;   // answered as the service would (-10, -11 with a fresh nonce, ...)
    bool reset = false;                    // the connection breaks off after the status line, with no body
    int delayMilliseconds = 0;             // answers that much later, as a distant service does
};

class GameWebServicePeer {
public:
    // Builds the result members of an accepted request of that path into `answer`; a "returnCode"
    // it sets there is the answer's return code.
    using Handler = std::function<void(const VantrelModules::JSON::Hashtable& body, VantrelModules::JSON::Hashtable& answer)>;

    // Answered with a device ("_id", "installId", "pushEnabled" as the device sent it, "countryCode")
    // under "device".
    static constexpr const char* kDeviceRegistrationPath = "/devices/v1/create-or-update";

    static constexpr const char* kUserCreateOrUpdatePath = "/users/v4/create-or-update";
    static constexpr const char* kUserLogoutFromDevicePath = "/users/v1/logout-from-device";
    static constexpr const char* kUserDeletePath = "/users/v2/delete";
    static constexpr const char* kFriendsDataPath = "/game/v1/user-settings/get-friends";
    static constexpr const char* kUserSettingsGetPath = "/game/v1/user-settings/get";
    static constexpr const char* kUserSettingsCreatePath = "/game/v1/user-settings/create";
    static constexpr const char* kUserSettingsPatchPath = "/game/v2/user-settings/patch";
    static constexpr const char* kAssetBundlesPath = "/game/v1/asset-bundles/get";

    // The server time of a peer given no clock: a fixed instant, so that answers do not depend on
    // the day the tests run.
    static constexpr std::int64_t kDefaultTime = 1700000000;

    // `sharedSecret` is the game's shared secret. With a folder, the state (nonces, issued secrets)
    // is kept there, each write through a rename; otherwise in memory. A damaged state file is set
    // aside beside itself and the service starts fresh (StateReport tells it); one that cannot be
    // read is left alone, and not written over. `clock` is the service's clock (see SetClock).
    explicit GameWebServicePeer(std::string sharedSecret, std::string stateFolder = {}, PeerClock clock = {});
    ~GameWebServicePeer();
    GameWebServicePeer(const GameWebServicePeer&) = delete;
    GameWebServicePeer& operator=(const GameWebServicePeer&) = delete;

    // Listens on 127.0.0.1 and the given port (0: any free one); returns the port.
    int Start(int port = 0);
    // Stops listening, then waits until the state files saved so far are written.
    void Stop();
    int Port() const { return loopback_.Port(); }
    // One line on what became of a state file that could not be used at start; empty when it read.
    const std::string& StateReport() const { return stateReport_; }
    std::string BaseUrl() const { return loopback_.BaseUrl(); }

    // The mode of each path it serves; paths without one answer 404.
    void SetMode(const std::string& path, PeerAuthMode mode);
    // The paths it serves, with their modes.
    std::map<std::string, PeerAuthMode> Modes() const;
    void SetHandler(const std::string& path, Handler handler);
    void Script(const std::string& path, PeerScript script);
    // Also ends AnswerIncompatible for the path.
    void ClearScript(const std::string& path);
    void ReleaseStalled();
    // The secret that a "User" request's "context"."userId" signs with.
    void IssueAuthSecret(const std::string& userId, const std::string& authSecret);
    // Serves user registration (Device-signed: one user per "user"."externalId", answered under
    // "user" with the same "_id" and "authSecret" on every call, the secret then signing that
    // user's requests) and the friends download (User-signed: the answer set below); with them
    // (peers/gameweb/Users.cpp) the logout from the device (User-signed, answers 0) and the
    // deletion (Device-signed, {"userId"}: removes the user, its secret and its settings record;
    // an unknown id answers kUnknownUser). A registration whose "migrateFromExternalId" names a
    // known user attaches the new external id to that user (same "_id" and secret), and answers
    // -21 when another user already holds the new one. With a folder, the users are kept there.
    void ServeUsersAndFriends();
    static constexpr int kUnknownUser = -404;
    static constexpr const char* kProfileGetPath = "/profile/v1/get";
    static constexpr const char* kProfileCreatePath = "/profile/v1/create";
    static constexpr const char* kProfileUpdatePath = "/profile/v1/update";
    // Serves the public profiles (peers/gameweb/Profiles.cpp; all three Device-signed), one per
    // "context"."userId", else per "context"."deviceId", else per install: "get" answers it under
    // "profile", or without that member when there is none; "create" stores a new one with a fresh
    // "_id" and the sent "userName", "avatar" and "publicData" (an existing one is replaced, keeping
    // its "_id"); "update" sets the members sent and answers kUnknownUser without a profile. With a
    // folder, the profiles are kept there.
    void ServeProfiles();
    // A deep copy of the profile kept under that key ("user:" + id or "device:" + id); null when none.
    VantrelModules::JSON::HashtablePtr ProfileOf(const std::string& key) const;
    // The user id registered for that external id; none when there is none.
    std::optional<std::string> UserIdOf(const std::string& externalId) const;
    // What the friends download answers under "friends" and "settings"; a null list is left out.
    // Both empty until set.
    void SetFriendsAnswer(VantrelModules::JSON::ArrayListPtr friends, VantrelModules::JSON::ArrayListPtr settings);
    // Serves the settings record of each user ("context"."userId"; all three User-signed): "get"
    // answers it under "userSettings", or without that member when there is none; "create" stores
    // the sent record as version 0 with its "_id" and "userId"; "patch" answers a "version" other
    // than the record's with -8 and the current record, otherwise applies the dotted "set" paths
    // (creating parents) and the "unset" paths, adds 1 to the version and answers the record.
    void ServeUserSettings();
    // A deep copy of that user's record; null when there is none.
    VantrelModules::JSON::HashtablePtr UserSettingsRecord(const std::string& userId) const;
    // Replaces that user's record with a deep copy of `record` (null removes it).
    void SetUserSettingsRecord(const std::string& userId, const VantrelModules::JSON::HashtablePtr& record);
    // The users that have a settings record, by id.
    std::vector<std::string> UserSettingsOwners() const;
    // From now on the settings path answers -20, with `minCompatibleVersion` as that member when it
    // is not null; until ClearScript(path).
    void AnswerIncompatible(const std::string& path, VantrelModules::JSON::JsonValue minCompatibleVersion);
    // Serves the asset-bundle list (Device-signed): {"version", "assetBundles"}, or return code 1
    // when the request's "version" already is the list's. A null list leaves "assetBundles" out.
    void ServeAssetBundles(std::int32_t version, VantrelModules::JSON::HashtablePtr assetBundles);
    static constexpr const char* kAbTestsGetPath = "/game/v1/ab-tests/get";
    static constexpr const char* kAbTestsInfoPath = "/game/v1/ab-tests/info";
    static constexpr const char* kConfigurationGetPath = "/game/v3/configuration/get";
    // Serves both A/B paths (Device-signed) from `assignments`, by the request's "context"."installId".
    void ServeAbTests(std::shared_ptr<AbTestAssignments> assignments);
    // Serves the configuration download (Device-signed): return code 1 without "configuration" when
    // the request's "version" is already the configuration's "Version", otherwise the configuration.
    // A later call publishes a newer one.
    void ServeConfiguration(VantrelModules::JSON::HashtablePtr configuration);
    // From now on the answers of that path carry a deep copy of `metaData` as "metaData" (server A/B
    // tests under "abTests"); null stops it. Set it after the path's Serve call, whose handler it wraps.
    void SetResponseMetaData(const std::string& path, VantrelModules::JSON::HashtablePtr metaData);
    static constexpr const char* kLeaderboardsSubmitPath = "/game/v1/leaderboards/submit";
    static constexpr const char* kLeaderboardsGetPath = "/game/v1/leaderboards/get";
    // Serves both leaderboard paths (User-signed). "submit" keeps each user's best per
    // leaderboard (a lower score leaves it) and answers the kept best under "score"; "get" answers
    // {"scores": {"<id>": [...]}} with the asker's best and every rival of that leaderboard,
    // highest first, ties by user id. With a folder, the bests and rivals are kept there.
    void ServeLeaderboards();
    // Replaces the rivals with copies of `rows`, each {"userId", "leaderboard", "score"}.
    void SetLeaderboardRivals(const VantrelModules::JSON::ArrayListPtr& rows);
    // The best the service keeps for the user on that leaderboard; none without one.
    std::optional<std::int32_t> LeaderboardBest(const std::string& userId, std::int32_t leaderboard) const;
    static constexpr const char* kScheduledFeaturesGetPath = "/game/v3/scheduled-features/get";
    // How the scheduled-features answer fills its lists "available", "upcoming" and "unavailable".
    enum class ScheduleLists {
        // Each as the schedule lists it.
        AsGiven,
        // As a service with a timetable does, by the clock when the request arrives: the instances
        // of the three lists together, each in "upcoming" before its "startAt", in "unavailable"
        // from its "endAt" on (an "endAt" below 1 is no end), in "available" in between; in the
        // schedule's order, available first, then upcoming, then unavailable.
        ByClock,
    };
    // Serves the scheduled-features request (Device-signed) from the schedule: its lists
    // "available", "upcoming", "unavailable" as `lists` says and "unsupported" as it stands (a list
    // the schedule lacks is answered empty). With a folder, the schedule is kept there and a new
    // peer over the folder serves it again.
    void ServeScheduledFeatures(ScheduleLists lists = ScheduleLists::AsGiven);
    // Replaces the schedule with a deep copy of {"available": [...], "upcoming": [...], ...}.
    void SetSchedule(const VantrelModules::JSON::HashtablePtr& schedule);
    // Takes the instance with that id out of every list of the schedule.
    void WithdrawScheduledFeature(const std::string& id);
    // The service's clock: the "time" of every answer and the moment ScheduleLists::ByClock sorts
    // by, read once per request. An empty one stands for the fixed kDefaultTime.
    void SetClock(PeerClock clock);
    // A clock fixed at `seconds`.
    void SetTime(std::int64_t seconds);
    static constexpr const char* kGenericTournamentJoinPath = "/game/v1/generic-tournament/join";
    static constexpr const char* kGenericTournamentSubmitPath = "/game/v1/generic-tournament/submit";
    static constexpr const char* kGenericTournamentStatusPath = "/game/v1/generic-tournament/status";
    static constexpr const char* kGenericTournamentPresentPath = "/game/v1/generic-tournament/present";
    static constexpr const char* kGenericTournamentGetPastUnclaimedPath = "/game/v1/generic-tournament/get-past-unclaimed";
    // Serves the five generic-tournament paths (Device-signed; peers/gameweb/GenericTournaments.cpp).
    // An instance ("featureId") is known when the schedule lists it or a test seeded its group; an
    // unknown one answers -404. The calling device is "device-" + the context's "installId". Join
    // puts the device in the group ("score" as sent; one that joins again keeps its entry) and answers "featureId", "entry" {"_id",
    // "user", "device", "score"} and "competitors" {"entries", "users"}: the seeded rivals, then the
    // members in the order they joined; status answers the same; submit adds the sent "stars" to the
    // device's entry, or keeps the larger of the sent and the kept "maxRows" (a member that joined
    // without a score starts at {"maxRows": 0}), taking the device in when it is not yet, and
    // answers nothing; present answers
    // the group with "presentResult": -1 for a device outside the group, 0 while the instance runs,
    // 1 the first time after it ended, 2 after that; get-past-unclaimed answers under "featureId"
    // the ended, unpresented instance of the device that ended last (nothing without one). An
    // instance ends at its "endAt" in the schedule, by the service's clock, or when EndGenericTournament
    // ends it. With a folder, the groups are kept there.
    void ServeGenericTournaments();
    // Replaces the rivals and users of that instance with copies.
    void SetGenericTournamentGroup(const std::string& featureId, const VantrelModules::JSON::ArrayListPtr& entries,
                                   const VantrelModules::JSON::ArrayListPtr& users);
    void EndGenericTournament(const std::string& featureId);
    // The stars of that device's entry; none outside the group.
    std::optional<std::int32_t> GenericTournamentStars(const std::string& featureId, const std::string& device) const;
    // The best row of that device's entry; none outside the group.
    std::optional<std::int32_t> GenericTournamentMaxRows(const std::string& featureId, const std::string& device) const;

    std::vector<ReceivedRequest> Requests() const;
    // The cloud id of the device a Device-signed request comes from, as the device registration
    // gives it: "device-" + the request's "context"."installId".
    static std::string CallingDeviceId(const VantrelModules::JSON::Hashtable& body);
    // A request whose context has no "installId" is answered with a new one in the response header
    // "x-vantrel-install-id": "install-1", "install-2", ...
    // The nonce the peer handed out last (session, value).
    std::pair<std::string, std::string> LastNonce() const;

    // lower-hex HMAC-SHA256(key, path + body), the key built as the client builds it.
    static std::string ExpectedSignature(const std::string& secretPart, const std::string& sharedSecret,
                                         const std::string& nonceValue, const std::string& path,
                                         const std::string& body);

private:
    struct Answer {
        Answer() = default;
        Answer(int status, std::string body, std::string contentType = "application/json")
            : status(status), body(std::move(body)), contentType(std::move(contentType)) {}
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        std::vector<std::pair<std::string, std::string>> headers;
        bool reset = false;
    };
    Answer Serve(const ReceivedRequest& request);
    std::string Reply(int returnCode, const std::string& errorInfo, VantrelModules::JSON::HashtablePtr results);
    void LoadState();
    void SaveState();

    std::string sharedSecret_;
    std::string stateFolder_;
    std::string stateReport_;
    bool keepState_ = true;
    LoopbackServer loopback_{"GameWebServicePeer"};

    mutable std::mutex mutex_;
    StallGate stalls_{mutex_};
    std::map<std::string, PeerAuthMode> modes_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, PeerScript> scripts_;
    std::map<std::string, std::string> authSecrets_;
    std::map<std::string, std::string> nonces_;  // session -> the value it accepts next
    std::pair<std::string, std::string> lastNonce_;
    std::uint64_t nonceCounter_ = 0;
    std::uint64_t installCounter_ = 0;
    PeerClock clock_;
    std::int64_t requestTime_ = kDefaultTime;  // the clock as the request being answered found it
    std::vector<ReceivedRequest> requests_;
    struct IssuedUser {
        std::string id;
        std::string authSecret;
    };
    std::map<std::string, IssuedUser> users_;  // by external id
    bool usersLoaded_ = false;
    std::uint64_t userCounter_ = 0;  // the number of the last user issued
    void SaveUsers();
    std::map<std::string, VantrelModules::JSON::HashtablePtr> profiles_;  // by owner key
    std::uint64_t profileCounter_ = 0;
    void SaveProfiles();
    VantrelModules::JSON::ArrayListPtr friendsAnswer_;
    VantrelModules::JSON::ArrayListPtr settingsAnswer_;
    std::map<std::string, VantrelModules::JSON::HashtablePtr> userSettings_;  // by user id
    std::map<std::string, VantrelModules::JSON::JsonValue> incompatible_;      // by path
    VantrelModules::JSON::HashtablePtr schedule_;                               // of the scheduled features
    void SaveSchedule();
    // By leaderboard, then by user id.
    using LeaderboardScores = std::map<std::int32_t, std::map<std::string, std::int32_t>>;
    LeaderboardScores leaderboardBests_;
    LeaderboardScores leaderboardRivals_;
    void SaveLeaderboards();
    // By instance id: {"rivals", "users", "members" (by device), "presented" (by device), "ended"}.
    VantrelModules::JSON::HashtablePtr genericTournaments_;
    void SaveGenericTournaments();
    bool GenericTournamentEnded(const std::string& featureId) const;
    std::int64_t GenericTournamentEnd(const std::string& featureId) const;
};

}  // namespace peers
