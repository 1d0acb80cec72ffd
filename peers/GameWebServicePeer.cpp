/*
 * Answers a game's signed web service calls in process, with settings, timetables, leaderboards
 * and other data held in memory and partly in state files. Start routes POSTs and GETs into Serve,
 * which takes mutex_, applies a scripted answer if the path has one, then checks mode, signature
 * and nonce before it runs the path's handler; Reply stamps the result with code, time and a new
 * nonce. The Serve... methods fill modes_ and handlers_, and a path without a mode answers 404
 * even if it has a handler. Handlers run with mutex_ held, so they use the maps directly, and the
 * getters take the same lock.
 */
#include "peers/GameWebServicePeer.h"
#include "peers/Loopback.h"
#include "peers/StateFile.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>

#include "engine/encoding/Hashes.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/Utf16.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

// Length and cut are counted in UTF-16 units, not bytes, so non-ASCII text splits by its UTF-16
// length. With an odd length the second half gets the extra unit: "abcde" gives "ab" and "cde",
// and an empty text gives two empty halves.
std::pair<std::string, std::string> Halves(const std::string& text) {
    const std::size_t length = JSON::Utf16Length(text);
    return {JSON::Utf16Substring(text, 0, length / 2), JSON::Utf16Substring(text, length / 2, length - length / 2)};
}

// Takes as long for every pair of equal-length texts, wherever they differ.
const char* kStateFile = "game-web-service.json";
// The cloud ids of registered devices.
constexpr const char* kDevicePrefix = "device-";

}  // namespace

GameWebServicePeer::GameWebServicePeer(std::string sharedSecret, std::string stateFolder, PeerClock clock)
    : sharedSecret_(std::move(sharedSecret)),
      stateFolder_(std::move(stateFolder)),
      clock_(clock ? std::move(clock) : FixedClock(kDefaultTime)) {
    // Counter, nonces and auth secrets come back before a request can arrive, so a client that
    // kept its nonce pair from an earlier run over the same folder can go on with it.
    LoadState();
    // Every install registers its device before anything else; tests may steer it like any path.
    modes_[kDeviceRegistrationPath] = PeerAuthMode::DeviceRegistration;
}

// The routes and several handlers capture this, so the service is stopped before the members they
// use are destroyed.
GameWebServicePeer::~GameWebServicePeer() { Stop(); }

std::string GameWebServicePeer::ExpectedSignature(const std::string& secretPart, const std::string& sharedSecret,
                                                  const std::string& nonceValue, const std::string& path,
                                                  const std::string& body) {
    // The nonce sits in the middle of the interleaved halves. Secret part "abcd", shared secret
    // "wxyz" and nonce "N" give the key "abwxNcdyz"; a first call with an empty nonce gives
    // "abwxcdyz".
    auto [secretFirst, secretSecond] = Halves(secretPart);
    auto [sharedFirst, sharedSecond] = Halves(sharedSecret);
    const std::string key = secretFirst + sharedFirst + nonceValue + secretSecond + sharedSecond;
    // The path is joined to the body without a separator, so a signature made for one path does
    // not fit the same body sent to another.
    return engine::Hashes::HmacSha256Hex(key, path + body);
}

// The routes are set between Open and Listen, so they are in place when the first request comes.
// Both patterns match any path: choosing by path is left to Serve, which also records the requests
// it goes on to refuse.
int GameWebServicePeer::Start(int port) {
    httplib::Server& server = loopback_.Open();
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest received{req.method, req.path, {}, req.body};
        // Copied one by one, so a header sent twice stays in the record twice.
        for (const auto& [name, value] : req.headers) received.headers.emplace_back(name, value);
        Answer answer = Serve(received);
        res.status = answer.status;
        for (const auto& [name, value] : answer.headers) res.set_header(name, value);
        if (answer.reset) {
            // A chunked body whose provider gives up: the server drops the connection mid-answer.
            res.set_chunked_content_provider(answer.contentType, [](std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.set_content(answer.body, answer.contentType);
    };
    server.Post(".*", handle);
    server.Get(".*", handle);
    return loopback_.Listen(port);
}

void GameWebServicePeer::Stop() {
    stalls_.Stop(loopback_);
    // A stopped service has what it saved on disk, for the next one over the folder (and for a
    // test that clears the folder next).
    AwaitStateFiles();
}

void GameWebServicePeer::SetMode(const std::string& path, PeerAuthMode mode) {
    std::lock_guard lock(mutex_);
    modes_[path] = mode;
}
std::map<std::string, PeerAuthMode> GameWebServicePeer::Modes() const {
    std::lock_guard lock(mutex_);
    return modes_;
}
void GameWebServicePeer::SetHandler(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[path] = std::move(handler);
}
void GameWebServicePeer::Script(const std::string& path, PeerScript script) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(script);
}
// Takes back what Script and AnswerIncompatible set for the path. Its mode and handler stay, so
// the path returns to its usual answers.
void GameWebServicePeer::ClearScript(const std::string& path) {
    std::lock_guard lock(mutex_);
    scripts_.erase(path);
    incompatible_.erase(path);
}
void GameWebServicePeer::ReleaseStalled() { stalls_.Release(); }
// PeerAuthMode::User requests of this user are checked with this text as the secret part. A second
// call for the same user replaces the first, and signatures made with the earlier secret then fail
// with -10.
void GameWebServicePeer::IssueAuthSecret(const std::string& userId, const std::string& authSecret) {
    std::lock_guard lock(mutex_);
    authSecrets_[userId] = authSecret;
    SaveState();
}
namespace {

// Walks `path` from `root`, making each missing or non-object parent an object.
JSON::Hashtable& ParentOf(JSON::Hashtable& root, const std::vector<std::string>& parts) {
    // Stops one part short of the end: for {"privateSettings", "audio", "volume"} it returns the
    // "audio" table, in which the caller sets "volume". A single part gives the root itself.
    JSON::Hashtable* table = &root;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        JSON::HashtablePtr child = table->getHashtable(parts[i]);
        if (!child) {
            child = JSON::Hashtable::Make();
            table->set(parts[i], child);
        }
        // The raw pointer outlives the local child handle because the parent table holds the child
        // too.
        table = child.get();
    }
    return *table;
}

// "a.b.c" gives three parts and "a" gives one. An empty path gives one empty part, so the result
// is never empty and callers may use parts.back() unchecked.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        parts.push_back(path.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(path.substr(start));
    return parts;
}

}  // namespace

// Settings are guarded by a version number: a patch must name the version the service holds,
// otherwise the client gets the latest record with -8 and has to merge first. The three handlers
// work on userSettings_, which the record getters and setters below share.
void GameWebServicePeer::ServeUserSettings() {
    std::lock_guard lock(mutex_);
    for (const char* path : {kUserSettingsGetPath, kUserSettingsCreatePath, kUserSettingsPatchPath}) modes_[path] = PeerAuthMode::User;
    // Handlers run with the lock held, and the answer is text before the lock goes (Serve): an
    // answer holds the records themselves, not copies of them.
    handlers_[kUserSettingsGetPath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        // A user without a record gets return code 0 and no "userSettings" member, which is how a
        // client can tell that it has to create one.
        const JSON::HashtablePtr context = body.getHashtable("context");
        auto record = userSettings_.find(context ? context->getString("userId") : std::string());
        if (record != userSettings_.end()) answer.set("userSettings", JSON::JsonValue(record->second));
    };
    handlers_[kUserSettingsCreatePath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr context = body.getHashtable("context");
        const std::string userId = context ? context->getString("userId") : std::string();
        const JSON::HashtablePtr sent = body.getHashtable("userSettings");
        // Creating replaces a record the user already has and starts again at version 0. The
        // settings are deep copies, so the record shares nothing with the request body; when the
        // request has no "userSettings", both parts are null.
        auto record = JSON::Hashtable::Make({{"_id", "settings-" + userId},
                                             {"userId", userId},
                                             {"version", 0},
                                             {"privateSettings", sent ? sent->get("privateSettings").DeepCopy() : JSON::JsonValue()},
                                             {"publicSettings", sent ? sent->get("publicSettings").DeepCopy() : JSON::JsonValue()}});
        userSettings_[userId] = record;
        answer.set("userSettings", JSON::JsonValue(record));
    };
    handlers_[kUserSettingsPatchPath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr context = body.getHashtable("context");
        const std::string userId = context ? context->getString("userId") : std::string();
        auto found = userSettings_.find(userId);
        if (found == userSettings_.end()) {
            // A client patches only a record it has had from the service, so the service lost it
            // (its state file was damaged or removed): it answers with an empty record at version
            // 0 as the latest, and the client merges its own settings into it and patches again.
            auto record = JSON::Hashtable::Make({{"_id", "settings-" + userId},
                                                 {"userId", userId},
                                                 {"version", 0},
                                                 {"privateSettings", JSON::Hashtable::Make()},
                                                 {"publicSettings", JSON::Hashtable::Make()}});
            userSettings_[userId] = record;
            answer.set("returnCode", -8);
            answer.set("userSettings", JSON::JsonValue(record));
            return;
        }
        JSON::Hashtable& record = *found->second;
        // Nothing is changed on a mismatch. With the record at version 3, a patch naming 2 gets -8
        // and the version 3 record, while one naming 3 is applied and leaves version 4. A patch
        // without a version counts as -1.
        if (body.getInt64("version", -1) != record.getInt64("version")) {
            answer.set("returnCode", -8);
            answer.set("userSettings", JSON::JsonValue(found->second));
            return;
        }
        // Names in "set" are dotted paths from the record's root, such as
        // "privateSettings.audio.volume", and missing parents are made on the way. It runs before
        // "unset", so a path named in both ends up removed.
        if (const JSON::HashtablePtr set = body.getHashtable("set")) {
            for (const auto& [path, value] : *set) {
                const std::vector<std::string> parts = SplitPath(path);
                ParentOf(record, parts).set(parts.back(), value.DeepCopy());
            }
        }
        if (const JSON::HashtablePtr unset = body.getHashtable("unset")) {
            for (const auto& [path, value] : *unset) {
                const std::vector<std::string> parts = SplitPath(path);
                JSON::Hashtable* table = &record;
                // Unlike "set", this makes no parents: when one is missing or not an object the
                // walk ends with null and there is nothing to erase.
                for (std::size_t i = 0; table && i + 1 < parts.size(); ++i) table = table->getHashtable(parts[i]).get();
                if (table) table->erase(parts.back());
            }
        }
        // Goes up by one per accepted patch, however many members it touched, even if it touched
        // none. The next patch must name the new number, which the answer carries.
        record.set("version", record.getInt64("version") + 1);
        answer.set("userSettings", JSON::JsonValue(found->second));
    };
}

JSON::HashtablePtr GameWebServicePeer::UserSettingsRecord(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto found = userSettings_.find(userId);
    // A deep copy, because the caller reads it after the lock is gone while a patch may be
    // changing the record in place.
    return found == userSettings_.end() ? nullptr : JSON::JsonValue(found->second).DeepCopy().tryHashtable();
}

std::vector<std::string> GameWebServicePeer::UserSettingsOwners() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> owners;
    for (const auto& [userId, record] : userSettings_) owners.push_back(userId);
    return owners;
}

// Null removes the user's record, after which a patch from that user gets the empty version 0
// record with -8. Otherwise the record is copied, so the caller may go on changing its own.
void GameWebServicePeer::SetUserSettingsRecord(const std::string& userId, const JSON::HashtablePtr& record) {
    std::lock_guard lock(mutex_);
    if (!record) {
        userSettings_.erase(userId);
        return;
    }
    userSettings_[userId] = JSON::JsonValue(record).DeepCopy().tryHashtable();
}

// The path then answers -20 instead of running its handler, once signature and nonce have passed.
// A null version still refuses, but leaves "minCompatibleVersion" out of the answer.
void GameWebServicePeer::AnswerIncompatible(const std::string& path, JSON::JsonValue minCompatibleVersion) {
    std::lock_guard lock(mutex_);
    incompatible_[path] = std::move(minCompatibleVersion);
}

void GameWebServicePeer::SetFriendsAnswer(JSON::ArrayListPtr friends, JSON::ArrayListPtr settings) {
    std::lock_guard lock(mutex_);
    friendsAnswer_ = std::move(friends);
    settingsAnswer_ = std::move(settings);
}

void GameWebServicePeer::ServeAssetBundles(std::int32_t version, JSON::HashtablePtr assetBundles) {
    std::lock_guard lock(mutex_);
    modes_[kAssetBundlesPath] = PeerAuthMode::Device;
    // With version 7 served, a device that names 7 gets return code 1 and no bundles; one that
    // names 6, or none (read as -1), gets the table. The version is set before the comparison, so
    // both answers carry it.
    handlers_[kAssetBundlesPath] = [version, assetBundles](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        answer.set("version", version);
        if (body.getInt("version", -1) == version) {
            answer.set("returnCode", 1);
            return;
        }
        if (assetBundles) answer.set("assetBundles", assetBundles);
    };
}

// The handlers share the assignments with the caller through the pointer, so they stay alive as
// long as either handler does. They are asked with mutex_ held.
void GameWebServicePeer::ServeAbTests(std::shared_ptr<AbTestAssignments> assignments) {
    std::lock_guard lock(mutex_);
    const auto installOf = [](const JSON::Hashtable& body) {
        const JSON::HashtablePtr context = body.getHashtable("context");
        return context ? context->getString("installId") : std::string();
    };
    modes_[kAbTestsGetPath] = PeerAuthMode::Device;
    modes_[kAbTestsInfoPath] = PeerAuthMode::Device;
    handlers_[kAbTestsGetPath] = [assignments, installOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        answer.set("tests", assignments->AnswerFor(installOf(body), body));
    };
    handlers_[kAbTestsInfoPath] = [assignments, installOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        answer.set("tests", assignments->InfoFor(installOf(body), body));
    };
}

void GameWebServicePeer::ServeConfiguration(JSON::HashtablePtr configuration) {
    std::lock_guard lock(mutex_);
    modes_[kConfigurationGetPath] = PeerAuthMode::Device;
    handlers_[kConfigurationGetPath] = [configuration](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        // The request spells the member "version", the configuration "Version". The two defaults
        // differ on purpose of the comparison: if neither side has a number, -1 and -2 do not
        // match and the configuration is sent. Return code 1 means there is nothing newer to send.
        if (!configuration || body.getInt64("version", -1) == configuration->getInt64("Version", -2)) {
            answer.set("returnCode", 1);
            return;
        }
        answer.set("configuration", JSON::JsonValue(configuration));
    };
}

namespace {

// The path's own handler, then the metadata; a named type, so that a later call finds and replaces it.
struct MetaDataWrapper {
    GameWebServicePeer::Handler inner;
    JSON::HashtablePtr metaData;
    void operator()(const JSON::Hashtable& body, JSON::Hashtable& answer) const {
        // The inner handler may be empty, in which case the answer carries the metadata alone. The
        // metadata is set afterwards, so it replaces a "metaData" member the inner handler wrote.
        if (inner) inner(body, answer);
        answer.set("metaData", JSON::JsonValue(metaData));
    }
};

}  // namespace

// Call this after the Serve... method or SetHandler for the same path, since those put a plain
// handler in place and the wrapper would be lost. It sets no mode, so a path without one still
// answers 404.
void GameWebServicePeer::SetResponseMetaData(const std::string& path, JSON::HashtablePtr metaData) {
    std::lock_guard lock(mutex_);
    Handler& handler = handlers_[path];
    Handler inner = handler;
    // Takes the handler out of an earlier wrapper, so that repeated calls replace the metadata
    // instead of nesting wrappers, and null metadata brings the plain handler back.
    if (const MetaDataWrapper* wrapper = handler.target<MetaDataWrapper>()) inner = wrapper->inner;
    if (metaData) {
        handler = MetaDataWrapper{std::move(inner), std::move(metaData)};
    } else {
        handler = std::move(inner);
    }
}

namespace {

constexpr const char* kScheduleFile = "scheduled-features.json";
constexpr const char* kScheduleLists[] = {"available", "upcoming", "unavailable", "unsupported"};

// The list an instance of a timetable belongs in at `now`.
const char* ListAt(const JSON::JsonValue& feature, std::int64_t now, const char* given) {
    const JSON::HashtablePtr table = feature.tryHashtable();
    if (!table) return given;  // no times to sort it by
    if (now < table->getInt64("startAt")) return "upcoming";
    const std::int64_t end = table->getInt64("endAt");
    // The start belongs to the span and the end does not. With startAt 100 and endAt 200, 99 is
    // upcoming, 100 and 199 are available and 200 is unavailable. An endAt below 1 means the
    // feature does not end.
    if (end >= 1 && now >= end) return "unavailable";
    return "available";
}

}  // namespace

void GameWebServicePeer::ServeScheduledFeatures(ScheduleLists lists) {
    std::lock_guard lock(mutex_);
    // The file is read only while no schedule is in memory, so one given through SetSchedule
    // before this call is kept.
    if (!schedule_ && !stateFolder_.empty()) schedule_ = ReadStateFile(stateFolder_, kScheduleFile);
    if (!schedule_) schedule_ = JSON::Hashtable::Make();
    modes_[kScheduledFeaturesGetPath] = PeerAuthMode::Device;
    // Runs with the lock held.
    handlers_[kScheduledFeaturesGetPath] = [this, lists](const JSON::Hashtable&, JSON::Hashtable& answer) {
        // All four lists are made before the first feature is placed, because a feature may move
        // to a different list than the one it is stored in. It also means that the answer has an
        // empty list rather than a missing member.
        for (const char* list : kScheduleLists) answer.set(list, JSON::ArrayList::Make());
        for (const char* list : kScheduleLists) {
            const JSON::ArrayListPtr features = schedule_->getArrayList(list);
            if (!features) continue;
            // Features stored as "unsupported" stay there whatever their times. The others are
            // sorted anew at each request, so a feature stored as "upcoming" is answered as
            // "available" once its start has passed; the stored schedule is not changed.
            const bool sorted = lists == ScheduleLists::ByClock && std::string_view(list) != "unsupported";
            for (const JSON::JsonValue& feature : *features) {
                const char* target = sorted ? ListAt(feature, requestTime_, list) : list;
                answer.getArrayList(target)->push_back(feature.DeepCopy());
            }
        }
    };
}

void GameWebServicePeer::SetSchedule(const JSON::HashtablePtr& schedule) {
    std::lock_guard lock(mutex_);
    const JSON::HashtablePtr copy = schedule ? JSON::JsonValue(schedule).DeepCopy().tryHashtable() : nullptr;
    // Null becomes an empty table, not a null schedule_, so a later ServeScheduledFeatures does
    // not read a file over it.
    schedule_ = copy ? copy : JSON::Hashtable::Make();
    SaveSchedule();
}

void GameWebServicePeer::WithdrawScheduledFeature(const std::string& id) {
    std::lock_guard lock(mutex_);
    // Does nothing until a schedule is in memory, so a schedule that exists only on disk has to be
    // loaded by ServeScheduledFeatures first.
    if (!schedule_) return;
    for (const char* list : kScheduleLists) {
        if (const JSON::ArrayListPtr features = schedule_->getArrayList(list)) {
            // Goes through the four lists without stopping at the first match, so a feature with
            // the same id in several of them disappears from each. Entries that are not objects
            // stay.
            std::erase_if(*features, [&id](const JSON::JsonValue& feature) {
                const JSON::HashtablePtr table = feature.tryHashtable();
                return table && table->getString("id") == id;
            });
        }
    }
    SaveSchedule();
}

// Called with the lock held.
void GameWebServicePeer::SaveSchedule() {
    if (stateFolder_.empty()) return;
    SaveStateFile(stateFolder_, kScheduleFile, schedule_);
}

namespace {

constexpr const char* kLeaderboardsFile = "leaderboards.json";

JSON::HashtablePtr EncodeLeaderboardScores(const std::map<std::int32_t, std::map<std::string, std::int32_t>>& scores) {
    auto table = JSON::Hashtable::Make();
    for (const auto& [leaderboard, users] : scores) {
        // JSON member names are text, so leaderboard 3 is stored under "3" and
        // DecodeLeaderboardScores turns it back into a number.
        auto byUser = JSON::Hashtable::Make();
        for (const auto& [user, score] : users) byUser->set(user, score);
        table->set(std::to_string(leaderboard), byUser);
    }
    return table;
}

std::map<std::int32_t, std::map<std::string, std::int32_t>> DecodeLeaderboardScores(const JSON::HashtablePtr& table) {
    std::map<std::int32_t, std::map<std::string, std::int32_t>> scores;
    if (!table) return scores;
    for (const auto& [name, users] : *table) {
        const JSON::HashtablePtr byUser = users.tryHashtable();
        if (!byUser) continue;
        std::int32_t leaderboard = 0;
        // std::stoi throws for a name that does not start with a number or does not fit an int.
        // Such an entry is skipped, so one bad name does not cost the rest of the file.
        try {
            leaderboard = std::stoi(name);
        } catch (const std::exception&) {
            continue;
        }
        for (const auto& [user, score] : *byUser) scores[leaderboard][user] = score.tryInt().value_or(0);
    }
    return scores;
}

JSON::HashtablePtr ScoreRow(std::int32_t leaderboard, const std::string& user, std::int32_t score) {
    return JSON::Hashtable::Make({{"score", score}, {"userId", user}, {"leaderboard", leaderboard}});
}

}  // namespace

void GameWebServicePeer::ServeLeaderboards() {
    std::lock_guard lock(mutex_);
    // A kept file replaces both maps, including rivals set earlier in this run; without a file the
    // maps stay as they are.
    if (!stateFolder_.empty()) {
        if (const JSON::HashtablePtr kept = ReadStateFile(stateFolder_, kLeaderboardsFile)) {
            leaderboardBests_ = DecodeLeaderboardScores(kept->getHashtable("bests"));
            leaderboardRivals_ = DecodeLeaderboardScores(kept->getHashtable("rivals"));
        }
    }
    modes_[kLeaderboardsSubmitPath] = PeerAuthMode::User;
    modes_[kLeaderboardsGetPath] = PeerAuthMode::User;
    const auto userOf = [](const JSON::Hashtable& body) {
        const JSON::HashtablePtr context = body.getHashtable("context");
        return context ? context->getString("userId") : std::string();
    };
    // Both run with the lock held.
    handlers_[kLeaderboardsSubmitPath] = [this, userOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr sent = body.getHashtable("score");
        const std::string user = userOf(body);
        const std::int32_t leaderboard = sent ? sent->getInt("leaderboard") : 0;
        const std::int32_t score = sent ? sent->getInt("score") : 0;
        auto& users = leaderboardBests_[leaderboard];
        // The first score stands whatever it is, even zero or below. After that only a higher one
        // counts: 50, then 40, then 60 gives bests of 50, 50 and 60. The answer carries the best,
        // not the score just sent.
        auto [best, added] = users.try_emplace(user, score);
        if (!added && score > best->second) best->second = score;
        SaveLeaderboards();
        answer.set("score", ScoreRow(leaderboard, user, best->second));
    };
    handlers_[kLeaderboardsGetPath] = [this, userOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const std::int32_t leaderboard = body.getInt("leaderboard");
        const std::string asker = userOf(body);
        // The list is the rivals plus the asker's own best. A rival row under the asker's id is
        // left out so that the asker appears once at most, and players who only submitted scores
        // are not listed for others.
        std::vector<std::pair<std::string, std::int32_t>> rows;
        if (auto rivals = leaderboardRivals_.find(leaderboard); rivals != leaderboardRivals_.end())
            for (const auto& [user, score] : rivals->second)
                if (user != asker) rows.emplace_back(user, score);
        if (auto bests = leaderboardBests_.find(leaderboard); bests != leaderboardBests_.end())
            if (auto own = bests->second.find(asker); own != bests->second.end()) rows.emplace_back(asker, own->second);
        // Highest score first, equal scores by user id, so the order is the same on each call: ann
        // 50, bob 70 and cat 50 come out as bob, ann, cat.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
        auto list = JSON::ArrayList::Make();
        for (const auto& [user, score] : rows) list->push_back(ScoreRow(leaderboard, user, score));
        answer.set("scores", JSON::Hashtable::Make({{std::to_string(leaderboard), list}}));
    };
}

// Replaces the rivals of all leaderboards; null leaves none. If two rows name the same leaderboard
// and user, the later one counts. The save writes the bests from memory too, so ServeLeaderboards
// has to load a kept file before this is called if its bests are to last.
void GameWebServicePeer::SetLeaderboardRivals(const JSON::ArrayListPtr& rows) {
    std::lock_guard lock(mutex_);
    leaderboardRivals_.clear();
    if (rows) {
        for (const JSON::JsonValue& row : *rows) {
            const JSON::HashtablePtr table = row.tryHashtable();
            if (table) leaderboardRivals_[table->getInt("leaderboard")][table->getString("userId")] = table->getInt("score");
        }
    }
    SaveLeaderboards();
}

// An empty result means that the user has no score there, which differs from a best of 0.
std::optional<std::int32_t> GameWebServicePeer::LeaderboardBest(const std::string& userId, std::int32_t leaderboard) const {
    std::lock_guard lock(mutex_);
    const auto bests = leaderboardBests_.find(leaderboard);
    if (bests == leaderboardBests_.end()) return std::nullopt;
    const auto own = bests->second.find(userId);
    return own == bests->second.end() ? std::nullopt : std::optional<std::int32_t>(own->second);
}

// Called with the lock held.
void GameWebServicePeer::SaveLeaderboards() {
    if (stateFolder_.empty()) return;
    SaveStateFile(stateFolder_, kLeaderboardsFile,
                   JSON::Hashtable::Make({{"bests", EncodeLeaderboardScores(leaderboardBests_)}, {"rivals", EncodeLeaderboardScores(leaderboardRivals_)}}));
}

// An empty clock brings the fixed default time back. Serve calls the clock with mutex_ held.
void GameWebServicePeer::SetClock(PeerClock clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock ? std::move(clock) : FixedClock(kDefaultTime);
}
void GameWebServicePeer::SetTime(std::int64_t seconds) { SetClock(FixedClock(seconds)); }
std::vector<ReceivedRequest> GameWebServicePeer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
std::pair<std::string, std::string> GameWebServicePeer::LastNonce() const {
    std::lock_guard lock(mutex_);
    return lastNonce_;
}

// Called with the lock held: a fresh pair on every answer; the session accepts that value once.
std::string GameWebServicePeer::Reply(int returnCode, const std::string& errorInfo, JSON::HashtablePtr results) {
    // The counter goes up first and is saved with the pair, so a service restarted over the same
    // folder does not hand out an earlier session name again. At 7 the pair is "session-7" and the
    // first 16 hex digits of the hash of the shared secret, "#" and "7".
    ++nonceCounter_;
    const std::string session = "session-" + std::to_string(nonceCounter_);
    const std::string value = engine::Hashes::Sha256Hex(sharedSecret_ + "#" + std::to_string(nonceCounter_)).substr(0, 16);
    nonces_[session] = value;
    lastNonce_ = {session, value};
    SaveState();

    // A handler's table is completed in place. These four members are written last, so they win
    // over members of the same name that the handler set.
    auto answer = results ? results : JSON::Hashtable::Make();
    answer->set("returnCode", returnCode);
    answer->set("errorInfo", errorInfo);
    answer->set("time", requestTime_);
    answer->set("nonce", JSON::Hashtable::Make({{"session", session}, {"value", value}}));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(answer));
}

GameWebServicePeer::Answer GameWebServicePeer::Serve(const ReceivedRequest& request) {
    std::unique_lock lock(mutex_);
    // Recorded before any check, so Requests() also lists scripted, refused and unknown calls.
    requests_.push_back(request);
    // One reading per request, so that its answer's "time" and what it decided by agree.
    requestTime_ = clock_();

    if (auto script = scripts_.find(request.path); script != scripts_.end()) {
        // A copy, because the lock is released during a delay or stall and the script may be
        // replaced or cleared meanwhile.
        const PeerScript steer = script->second;
        if (steer.delayMilliseconds > 0) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(steer.delayMilliseconds));
            lock.lock();
            // Other requests may have set requestTime_ during the sleep, so it is read again for
            // this answer.
            requestTime_ = clock_();
        }
        // The steps go from delay to forced code, and the first that gives an answer ends the
        // request. A script that only delays falls through to the normal handling. Scripted
        // answers skip the method, signature and nonce checks, and of these only the forced code
        // goes through Reply and hands out a new nonce.
        if (steer.reset) {
            Answer broken(200, std::string());
            broken.reset = true;
            return broken;
        }
        if (steer.httpStatus) return {*steer.httpStatus, "scripted failure", "text/plain"};
        if (steer.rawBody) return {200, *steer.rawBody, "application/json"};
        if (steer.stall) {
            // A true result means the service is stopping, so the request ends here instead of
            // touching the state further.
            if (stalls_.Wait(lock)) return {503, "stopping", "text/plain"};
            requestTime_ = clock_();  // answered now; other requests ran while it waited
        }
        if (steer.forcedReturnCode) return {200, Reply(*steer.forcedReturnCode, "scripted", nullptr)};
    }

    auto mode = modes_.find(request.path);
    if (mode == modes_.end() || request.method != "POST") return {404, "not found", "text/plain"};

    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(request.body);
    JSON::HashtablePtr body = parsed ? parsed->tryHashtable() : nullptr;
    // From here on a refusal is HTTP 200 with a negative returnCode, and it still brings a new
    // nonce pair for the client's next call.
    if (!body) return {200, Reply(-7, "body is not a JSON object", nullptr)};
    const JSON::HashtablePtr context = body->getHashtable("context");
    const std::string nonceValue = body->getString("nonceValue");

    // PeerAuthMode::None skips the signature only; the nonce check below still applies.
    if (mode->second != PeerAuthMode::None) {
        std::optional<std::string> secretPart;
        // The secret part depends on the mode: the device's own "deviceUid" for the two device
        // modes, the secret given through IssueAuthSecret for User. It stays unset if the context,
        // the uid or the user's secret is missing, and the request then fails as a wrong signature
        // does.
        if (context && (mode->second == PeerAuthMode::Device || mode->second == PeerAuthMode::DeviceRegistration)) {
            // Held: the text lives in the value.
            const JSON::JsonValue uid = context->get("deviceUid");
            if (const std::string* text = uid.tryString()) secretPart = *text;
        } else if (context && mode->second == PeerAuthMode::User) {
            if (auto issued = authSecrets_.find(context->getString("userId")); issued != authSecrets_.end()) {
                secretPart = issued->second;
            }
        }
        std::string signature;
        for (const auto& [name, value] : request.headers) {
            if (name == "x-cloud-signature") signature = value;
        }
        // The signature is checked against the body text as received, since encoding the parsed
        // table again could give other bytes.
        const bool valid =
            secretPart &&
            ConstantTimeEquals(signature, ExpectedSignature(*secretPart, sharedSecret_, nonceValue, request.path, request.body));
        if (!valid) return {200, Reply(-10, "Authentication failed", nullptr)};
    }

    // A fresh install sends no session and an empty value; anything else must be the pair last handed out.
    const JSON::JsonValue* session = body->find("nonceSession");
    const bool freshInstall = (!session || session->isNull()) && nonceValue.empty();
    // Pairs are found by session name, so an earlier pair that was never used is accepted too.
    // This comes after the signature check, so a wrongly signed request does not use up a pair.
    if (!freshInstall) {
        const std::string* sessionText = session ? session->tryString() : nullptr;
        auto expected = sessionText ? nonces_.find(*sessionText) : nonces_.end();
        if (expected == nonces_.end() || !ConstantTimeEquals(expected->second, nonceValue)) {
            return {200, Reply(-11, "Invalid nonce", nullptr)};
        }
        // Removed at once, so sending the same request again gets -11. The Reply at the end saves
        // the removal together with the new pair.
        nonces_.erase(expected);
    }

    // An install that does not name its id gets one with the answer, whatever the path.
    std::string installId = context ? context->getString("installId") : std::string();
    const bool issueInstallId = installId.empty();
    if (issueInstallId) installId = "install-" + std::to_string(++installCounter_);

    auto results = JSON::Hashtable::Make();
    if (request.path == kDeviceRegistrationPath) {
        // The push flag is the one the device sent.
        const JSON::HashtablePtr sent = body->getHashtable("device");
        // The "_id" is built as in CallingDeviceId, so handlers of later calls that name this
        // installId arrive at the same device id.
        results->set("device", JSON::Hashtable::Make({{"_id", kDevicePrefix + installId},
                                                      {"installId", installId},
                                                      {"pushEnabled", sent ? sent->getBool("pushEnabled") : false},
                                                      {"countryCode", "US"}}));
    }
    int returnCode = 0;
    // Looked up before the handler, which therefore does not run and changes nothing for a refused
    // client.
    if (auto refusal = incompatible_.find(request.path); refusal != incompatible_.end()) {
        returnCode = -20;
        if (!refusal->second.isNull()) results->set("minCompatibleVersion", refusal->second);
    } else if (auto handler = handlers_.find(request.path); handler != handlers_.end()) {
        handler->second(*body, *results);
        // A handler refuses by naming the code; Reply writes the member itself.
        if (const JSON::JsonValue* code = results->find("returnCode")) returnCode = static_cast<int>(code->asInt64());
    }
    // Any code other than 0 gets the text "refused", including the 1 that handlers use for
    // "nothing newer".
    Answer accepted{200, Reply(returnCode, returnCode == 0 ? "" : "refused", results)};
    if (issueInstallId) accepted.headers.emplace_back("x-vantrel-install-id", installId);
    return accepted;
}

void GameWebServicePeer::LoadState() {
    if (stateFolder_.empty()) return;
    // The call also receives stateReport_ and keepState_; while keepState_ is false, SaveState
    // writes nothing.
    const JSON::HashtablePtr state = ReadStateFileOrSetAside(stateFolder_, kStateFile, stateReport_, keepState_);
    if (!state) return;  // a fresh service
    nonceCounter_ = static_cast<std::uint64_t>(state->getInt64("counter"));
    // Both maps have the same shape, so one loop over name and target fills them. Entries whose
    // value is not text are dropped.
    for (auto [key, target] : {std::pair{"nonces", &nonces_}, std::pair{"authSecrets", &authSecrets_}}) {
        if (auto table = state->getHashtable(key)) {
            for (const auto& [name, value] : *table) {
                if (const std::string* text = value.tryString()) (*target)[name] = *text;
            }
        }
    }
}

// Called with the lock held.
void GameWebServicePeer::SaveState() {
    if (stateFolder_.empty() || !keepState_) return;
    auto state = JSON::Hashtable::Make();
    state->set("counter", static_cast<std::int64_t>(nonceCounter_));
    // The names must match those in LoadState, which reads the same two tables.
    for (auto [key, source] : {std::pair{"nonces", &nonces_}, std::pair{"authSecrets", &authSecrets_}}) {
        auto table = JSON::Hashtable::Make();
        for (const auto& [name, value] : *source) table->set(name, value);
        state->set(key, table);
    }
    SaveStateFile(stateFolder_, kStateFile, state);
}

// For handlers that need the id given at registration: installId "install-1" gives
// "device-install-1". Without a context or an installId the result is the bare prefix.
std::string GameWebServicePeer::CallingDeviceId(const JSON::Hashtable& body) {
    const JSON::HashtablePtr context = body.getHashtable("context");
    return kDevicePrefix + (context ? context->getString("installId") : std::string());
}

}  // namespace peers
