// The game web service's side of the players' cloud users: registration (with the move of a user
// to a new external identity), the friends download, the logout from a device and the deletion.
// Handlers run with the peer's lock held.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/encoding/Hashes.h"
#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/json/JsonValue.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

constexpr const char* kUsersFile = "users.json";
// Answered when the new external id already belongs to a different user than the one being moved.
constexpr int kMigrationConflict = -21;

}  // namespace

// Loads the kept users once, then installs the paths' modes and handlers. The loaded flag stops a
// second call from laying the file's entries over users changed since.
void GameWebServicePeer::ServeUsersAndFriends() {
    std::lock_guard lock(mutex_);
    if (!usersLoaded_ && !stateFolder_.empty()) {
        if (const JSON::HashtablePtr stored = ReadStateFile(stateFolder_, kUsersFile)) {
            for (const auto& [externalId, entry] : *stored) {
                const JSON::HashtablePtr user = entry.tryHashtable();
                if (!user) continue;
                users_[externalId] = IssuedUser{user->getString("_id"), user->getString("authSecret")};
                const std::string id = users_[externalId].id;
                // A user kept here signs its requests with its secret, even where the service's
                // other state was lost.
                if (!id.empty()) authSecrets_.emplace(id, users_[externalId].authSecret);
                // Moves the counter past the ids already given out: a stored "user-17" raises it
                // to at least 17, so the next new user is "user-18". A suffix that is not a number
                // parses as 0 and changes nothing.
                if (id.rfind("user-", 0) == 0) userCounter_ = std::max<std::uint64_t>(userCounter_, std::strtoull(id.c_str() + 5, nullptr, 10));
            }
        }
    }
    usersLoaded_ = true;
    // Answers set before this call are kept; otherwise the lists start empty.
    if (!friendsAnswer_) friendsAnswer_ = JSON::ArrayList::Make();
    if (!settingsAnswer_) settingsAnswer_ = JSON::ArrayList::Make();
    modes_[kUserCreateOrUpdatePath] = PeerAuthMode::Device;
    modes_[kFriendsDataPath] = PeerAuthMode::User;
    modes_[kUserLogoutFromDevicePath] = PeerAuthMode::User;
    modes_[kUserDeletePath] = PeerAuthMode::Device;
    // Finds the user in three steps: a move from another external id, then the existing entry,
    // then a fresh user. Registering again therefore returns the same id and secret.
    handlers_[kUserCreateOrUpdatePath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const JSON::HashtablePtr user = body.getHashtable("user");
        const std::string externalId = user ? user->getString("externalId") : std::string();
        const std::string migrateFrom = user ? user->getString("migrateFromExternalId") : std::string();
        auto issued = users_.find(externalId);
        // An empty or unknown origin is no error; the request goes on as a plain registration.
        if (auto origin = migrateFrom.empty() ? users_.end() : users_.find(migrateFrom); origin != users_.end()) {
            // Equal ids mean the move was already made, so repeating it succeeds instead of
            // conflicting.
            if (issued != users_.end() && issued->second.id != origin->second.id) {
                answer.set("returnCode", kMigrationConflict);
                return;
            }
            // The origin's entry stays, so both external ids now name one user. Secrets are keyed
            // by user id, which does not change, so only the users file needs saving.
            issued = users_.insert_or_assign(externalId, origin->second).first;
            SaveUsers();
        }
        if (issued == users_.end()) {
            const std::string number = std::to_string(++userCounter_);
            // The secret is computed from the shared secret and the number, so equal inputs give
            // an equal one; the 64 hex digits are cut to 24.
            IssuedUser fresh{"user-" + number, engine::Hashes::Sha256Hex(sharedSecret_ + "#user#" + number).substr(0, 24)};
            issued = users_.emplace(externalId, fresh).first;
            authSecrets_[fresh.id] = fresh.authSecret;
            SaveState();
            SaveUsers();
        }
        // The display name and account type are echoed from this request, not read from the user
        // entry, and are null values when no "user" table was sent.
        answer.set("user", JSON::Hashtable::Make({{"_id", issued->second.id},
                                                  {"externalId", externalId},
                                                  {"displayName", user ? user->get("displayName") : JSON::JsonValue()},
                                                  {"accountType", user ? user->get("accountType") : JSON::JsonValue()},
                                                  {"authSecret", issued->second.authSecret},
                                                  {"pushEnabled", false}}));
    };
    handlers_[kFriendsDataPath] = [this](const JSON::Hashtable&, JSON::Hashtable& answer) {
        if (friendsAnswer_) answer.set("friends", friendsAnswer_);
        if (settingsAnswer_) answer.set("settings", settingsAnswer_);
    };
    // Logging out changes no state here and leaves the answer as it is.
    handlers_[kUserLogoutFromDevicePath] = [](const JSON::Hashtable&, JSON::Hashtable&) {};
    handlers_[kUserDeletePath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const std::string userId = body.getString("userId");
        bool known = false;
        // The whole map is walked because a moved user sits under several external ids. Erasing
        // returns the next iterator, which keeps the loop valid. An empty id matches nobody and
        // ends as an unknown user.
        for (auto it = users_.begin(); it != users_.end();) {
            if (!userId.empty() && it->second.id == userId) {
                known = true;
                it = users_.erase(it);
            } else {
                ++it;
            }
        }
        if (!known) {
            answer.set("returnCode", kUnknownUser);
            return;
        }
        authSecrets_.erase(userId);
        userSettings_.erase(userId);
        SaveState();
        SaveUsers();
    };
}

std::optional<std::string> GameWebServicePeer::UserIdOf(const std::string& externalId) const {
    std::lock_guard lock(mutex_);
    const auto found = users_.find(externalId);
    return found == users_.end() ? std::nullopt : std::optional<std::string>(found->second.id);
}

// Called with the lock held.
void GameWebServicePeer::SaveUsers() {
    // Writes nothing without a state folder or with keeping turned off. Otherwise the file is
    // built anew from the whole map, so deleted users drop out of it.
    if (stateFolder_.empty() || !keepState_) return;
    auto state = JSON::Hashtable::Make();
    for (const auto& [externalId, user] : users_)
        state->set(externalId, JSON::Hashtable::Make({{"_id", user.id}, {"authSecret", user.authSecret}}));
    SaveStateFile(stateFolder_, kUsersFile, state);
}

}  // namespace peers
