// The game web service's side of the generic tournaments (the star tournament's group race and
// the endless challenge's leaderboard by best row),
// served over a GameWebServicePeer. Everything runs with the peer's lock held.
#include <algorithm>
#include <string>

#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/json/JsonValue.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

constexpr const char* kGenericTournamentsFile = "generic-tournaments.json";
constexpr int kNotFound = -404;
constexpr const char* kStarTournamentKind = "star-tournament";

// The table under `key`, added empty when missing.
JSON::HashtablePtr TableIn(JSON::Hashtable& parent, const std::string& key) {
    // A missing table is stored in the parent before it is returned, so what a caller writes
    // through the result lands in the kept state and not in a loose table.
    JSON::HashtablePtr table = parent.getHashtable(key);
    if (!table) {
        table = JSON::Hashtable::Make();
        parent.set(key, table);
    }
    return table;
}

// A null list becomes a fresh empty one, so the result can be stored or extended without a null
// check. The deep copy keeps later changes to one list out of the other.
JSON::ArrayListPtr Copy(const JSON::ArrayListPtr& list) {
    return list ? JSON::JsonValue(list).DeepCopy().tryArrayList() : JSON::ArrayList::Make();
}

// Seeded rivals come first, then the entries of the devices that joined, the calling device's own
// among them. The rivals have to be copied before the members are appended: pushing onto the
// stored list would add the members to it again with each answer.
JSON::HashtablePtr Competitors(const JSON::Hashtable& group) {
    auto entries = Copy(group.getArrayList("rivals"));
    if (const JSON::HashtablePtr members = group.getHashtable("members"))
        for (const auto& [device, entry] : *members) entries->push_back(entry.DeepCopy());
    return JSON::Hashtable::Make({{"entries", entries}, {"users", Copy(group.getArrayList("users"))}});
}

}  // namespace

// Loads the kept groups and installs the five handlers. The handlers share the small lambdas
// below, which are captured by value because they must outlive this call.
void GameWebServicePeer::ServeGenericTournaments() {
    std::lock_guard lock(mutex_);
    // The file is read just while there is no table in memory, so groups set up before this call
    // are not replaced by the stored ones.
    if (!genericTournaments_ && !stateFolder_.empty()) genericTournaments_ = ReadStateFile(stateFolder_, kGenericTournamentsFile);
    if (!genericTournaments_) genericTournaments_ = JSON::Hashtable::Make();
    for (const char* path : {kGenericTournamentJoinPath, kGenericTournamentSubmitPath, kGenericTournamentStatusPath, kGenericTournamentPresentPath,
                             kGenericTournamentGetPastUnclaimedPath})
        modes_[path] = PeerAuthMode::Device;

    // The group of a known instance (made on first use); null, with -404 answered, for an unknown one.
    const auto groupOf = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) -> JSON::HashtablePtr {
        const std::string id = body.getString("featureId");
        // An id is known when it already has a group or when the schedule lists it. The group test
        // lets an instance made by SetGenericTournamentGroup work without any schedule. The end is
        // compared with 0 because a listed instance without an end answers 0, and just -1 means
        // unlisted.
        if (id.empty() || (!genericTournaments_->ContainsKey(id) && GenericTournamentEnd(id) < 0)) {
            answer.set("returnCode", kNotFound);
            return nullptr;
        }
        return TableIn(*genericTournaments_, id);
    };
    // "entry" is left out for a device that has not joined, while "competitors" is set in any
    // case. Both are copies, so the answer does not share tables with the kept state.
    const auto answerGroup = [](const JSON::Hashtable& group, const std::string& id, const std::string& device, JSON::Hashtable& answer) {
        answer.set("featureId", id);
        if (const JSON::HashtablePtr members = group.getHashtable("members"))
            if (const JSON::HashtablePtr own = members->getHashtable(device)) answer.set("entry", JSON::JsonValue(own).DeepCopy());
        answer.set("competitors", Competitors(group));
    };
    // Finds the device's entry or adds one with a zero score. The result is the stored entry
    // itself, so the join and submit handlers change the kept state through it and must save
    // afterwards.
    const auto memberOf = [this](JSON::Hashtable& group, const std::string& device, const JSON::Hashtable& body) {
        const JSON::HashtablePtr members = TableIn(group, "members");
        JSON::HashtablePtr entry = members->getHashtable(device);
        if (!entry) {
            const JSON::HashtablePtr context = body.getHashtable("context");
            // Without a signed-in user the id is made from the device: "device-7" becomes
            // "user-device-7".
            const std::string userId = context && !context->getString("userId").empty() ? context->getString("userId") : "user-" + device;
            // A board scored by rows (the endless challenge) joins without a score and submits
            // "maxRows"; the star tournament's boards keep stars and a level.
            const JSON::HashtablePtr sent = body.getHashtable("score");
            // The shape is picked once, when the entry is made. A first submission of {"stars": 3}
            // starts from stars 0 and maxLevel 0, and the submit handler then adds the 3; a join
            // with no score starts from maxRows 0.
            const JSON::HashtablePtr score = !sent || sent->ContainsKey("maxRows") ? JSON::Hashtable::Make({{"maxRows", 0}})
                                                                                  : JSON::Hashtable::Make({{"stars", 0}, {"maxLevel", 0}});
            entry = JSON::Hashtable::Make({{"_id", userId}, {"user", userId}, {"device", device}, {"score", score}});
            members->set(device, entry);
        }
        return entry;
    };

    handlers_[kGenericTournamentJoinPath] = [this, groupOf, answerGroup, memberOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr group = groupOf(body, answer);
        if (!group) return;
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        const JSON::HashtablePtr members = group->getHashtable("members");
        // This has to be read before memberOf runs, because memberOf adds the device and after it
        // every caller would look as if it had joined earlier.
        const bool joined = members && members->ContainsKey(device);
        const JSON::HashtablePtr entry = memberOf(*group, device, body);
        // A device that joins again keeps the stars it has.
        if (const JSON::HashtablePtr score = body.getHashtable("score"); score && !joined) entry->set("score", JSON::JsonValue(score).DeepCopy());
        SaveGenericTournaments();
        answerGroup(*group, body.getString("featureId"), device, answer);
    };
    // A submission from a device that never joined makes its entry first, through memberOf. On
    // success nothing is put into the answer, so the caller has to ask for the status to see the
    // new standing.
    handlers_[kGenericTournamentSubmitPath] = [this, groupOf, memberOf](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr group = groupOf(body, answer);
        if (!group) return;
        const JSON::HashtablePtr entry = memberOf(*group, GameWebServicePeer::CallingDeviceId(body), body);
        const JSON::HashtablePtr sent = body.getHashtable("score");
        const JSON::HashtablePtr score = TableIn(*entry, "score");
        if (sent && sent->ContainsKey("maxRows")) {
            // The best row stands: a lower submission (an older copy on another device) keeps it.
            score->set("maxRows", std::max(score->getInt("maxRows"), sent->getInt("maxRows")));
        } else {
            // Stars are sent as an increment and added up: 5 kept and 3 sent give 8, and a
            // submission without a score adds 0. The level is a plain value that replaces the kept
            // one, and it stays as it is when none was sent.
            score->set("stars", score->getInt("stars") + (sent ? sent->getInt("stars") : 0));
            if (sent && sent->ContainsKey("maxLevel")) score->set("maxLevel", sent->getInt("maxLevel"));
        }
        SaveGenericTournaments();
    };
    // Asking for the status does not join the device, since memberOf is not called. An outsider
    // gets the competitors without an entry of its own.
    handlers_[kGenericTournamentStatusPath] = [groupOf, answerGroup](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        if (const JSON::HashtablePtr group = groupOf(body, answer)) answerGroup(*group, body.getString("featureId"), GameWebServicePeer::CallingDeviceId(body), answer);
    };
    // Answers the group together with "presentResult": -1 for a device that is not a member, 0
    // while the tournament runs, 1 the first time after its end and 2 from then on.
    handlers_[kGenericTournamentPresentPath] = [this, groupOf, answerGroup](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr group = groupOf(body, answer);
        if (!group) return;
        const std::string id = body.getString("featureId");
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        answerGroup(*group, id, device, answer);
        const JSON::HashtablePtr members = group->getHashtable("members");
        int result = -1;
        if (members && members->ContainsKey(device)) {
            result = 0;
            if (GenericTournamentEnded(id)) {
                const JSON::HashtablePtr presented = TableIn(*group, "presented");
                // The mark is read before it is set; the other way round, the first presentation
                // would already answer 2. It is saved so that a restart with a state folder does
                // not present the result as new again.
                result = presented->getBool(device) ? 2 : 1;
                presented->set(device, true);
                SaveGenericTournaments();
            }
        }
        answer.set("presentResult", result);
    };
    // Looks for the ended tournament with the latest end that the device joined and has not been
    // presented yet. The present handler sets the mark that takes a tournament out of this search,
    // so repeated calls walk back from the newest to older ones.
    handlers_[kGenericTournamentGetPastUnclaimedPath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        // For another kind the answer stays without a "featureId", the same as when nothing is
        // left to present.
        if (body.getString("kind") != kStarTournamentKind) return;
        const std::string device = GameWebServicePeer::CallingDeviceId(body);
        std::string newest;
        std::int64_t newestEnd = 0;
        for (const auto& [id, value] : *genericTournaments_) {
            const JSON::HashtablePtr group = value.tryHashtable();
            const JSON::HashtablePtr members = group ? group->getHashtable("members") : nullptr;
            if (!members || !members->ContainsKey(device) || !GenericTournamentEnded(id)) continue;
            const JSON::HashtablePtr presented = group->getHashtable("presented");
            if (presented && presented->getBool(device)) continue;
            // A group ended by EndGenericTournament counts from the moment it was ended, which may
            // differ from its scheduled end. The rest use the schedule, where the end is at least
            // 1 here because GenericTournamentEnded has already passed.
            const std::int64_t end = group->getBool("ended") ? group->getInt64("endedAt") : GenericTournamentEnd(id);
            // The empty test accepts the first match whatever its end is. On equal ends the later
            // one in the table's order wins: ends of 100, 200 and 200 select the third.
            if (newest.empty() || end >= newestEnd) {
                newest = id;
                newestEnd = end;
            }
        }
        if (!newest.empty()) answer.set("featureId", newest);
    };
}

// Replaces the rivals and the users of a group, making the group when it is missing. Members,
// their scores, the presented marks and an end already set stay as they are. A null list clears
// the old one, since Copy turns it into an empty list.
void GameWebServicePeer::SetGenericTournamentGroup(const std::string& featureId, const JSON::ArrayListPtr& entries, const JSON::ArrayListPtr& users) {
    std::lock_guard lock(mutex_);
    if (!genericTournaments_) genericTournaments_ = JSON::Hashtable::Make();
    const JSON::HashtablePtr group = TableIn(*genericTournaments_, featureId);
    group->set("rivals", Copy(entries));
    group->set("users", Copy(users));
    SaveGenericTournaments();
}

// Ends the tournament now, whatever the schedule says: GenericTournamentEnded looks at this flag
// before it looks at the scheduled end. The time is kept beside it so that the search for
// unclaimed results can order this group among the others.
void GameWebServicePeer::EndGenericTournament(const std::string& featureId) {
    std::lock_guard lock(mutex_);
    if (!genericTournaments_) genericTournaments_ = JSON::Hashtable::Make();
    const JSON::HashtablePtr group = TableIn(*genericTournaments_, featureId);
    group->set("ended", true);
    group->set("endedAt", clock_());
    SaveGenericTournaments();
}

// None means that the device has no entry in the group, which is different from 0, the answer for
// an entry without a score table.
std::optional<std::int32_t> GameWebServicePeer::GenericTournamentStars(const std::string& featureId, const std::string& device) const {
    std::lock_guard lock(mutex_);
    const JSON::HashtablePtr group = genericTournaments_ ? genericTournaments_->getHashtable(featureId) : nullptr;
    const JSON::HashtablePtr members = group ? group->getHashtable("members") : nullptr;
    const JSON::HashtablePtr entry = members ? members->getHashtable(device) : nullptr;
    if (!entry) return std::nullopt;
    const JSON::HashtablePtr score = entry->getHashtable("score");
    return score ? score->getInt("stars") : 0;
}

// The counterpart of GenericTournamentStars for boards scored by rows, with the same split between
// none for a device outside the group and 0 for an entry without a score table.
std::optional<std::int32_t> GameWebServicePeer::GenericTournamentMaxRows(const std::string& featureId, const std::string& device) const {
    std::lock_guard lock(mutex_);
    const JSON::HashtablePtr group = genericTournaments_ ? genericTournaments_->getHashtable(featureId) : nullptr;
    const JSON::HashtablePtr members = group ? group->getHashtable("members") : nullptr;
    const JSON::HashtablePtr entry = members ? members->getHashtable(device) : nullptr;
    if (!entry) return std::nullopt;
    const JSON::HashtablePtr score = entry->getHashtable("score");
    return score ? score->getInt("maxRows") : 0;
}

// Called with the lock held.
void GameWebServicePeer::SaveGenericTournaments() {
    // Without a state folder the groups live in memory alone, and changes last as long as the peer
    // does.
    if (stateFolder_.empty() || !genericTournaments_) return;
    SaveStateFile(stateFolder_, kGenericTournamentsFile, genericTournaments_);
}

// Called with the lock held. -1 when the schedule does not list it; 0 for no end.
std::int64_t GameWebServicePeer::GenericTournamentEnd(const std::string& featureId) const {
    // The three lists are searched in order and the first feature with the id decides, so an
    // instance is still found after it has moved from one list to another.
    if (!schedule_) return -1;
    for (const char* list : {"available", "upcoming", "unavailable"}) {
        const JSON::ArrayListPtr features = schedule_->getArrayList(list);
        if (!features) continue;
        for (const JSON::JsonValue& feature : *features) {
            const JSON::HashtablePtr table = feature.tryHashtable();
            // A negative "endAt" is raised to 0, no end, because a negative result would tell
            // groupOf that the instance is not listed.
            if (table && table->getString("id") == featureId) return std::max<std::int64_t>(table->getInt64("endAt"), 0);
        }
    }
    return -1;
}

// Called with the lock held.
bool GameWebServicePeer::GenericTournamentEnded(const std::string& featureId) const {
    const JSON::HashtablePtr group = genericTournaments_ ? genericTournaments_->getHashtable(featureId) : nullptr;
    if (group && group->getBool("ended")) return true;
    const std::int64_t end = GenericTournamentEnd(featureId);
    // The lower bound shuts out both special answers, -1 for unlisted and 0 for no end; without it
    // they would count as long past. The end itself belongs to the ended time: with an end of
    // 1000, a request at 999 is still running and one at 1000 is not.
    return end >= 1 && requestTime_ >= end;
}

}  // namespace peers
