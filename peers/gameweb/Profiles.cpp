// The game web service's side of the players' public profiles: one per signed-in user, else one
// per device. Handlers run with the peer's lock held.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/json/JsonValue.h"

namespace peers {

namespace JSON = VantrelModules::JSON;

namespace {

constexpr const char* kProfilesFile = "profiles.json";

// "user:" + the context's user id, else "device:" + its device id, else "install:" + its install id.
std::string OwnerOf(const JSON::Hashtable& body) {
    const JSON::HashtablePtr context = body.getHashtable("context");
    if (!context) return "install:";
    // The user id goes first so that a signed-in player reaches the same profile from several
    // devices. An empty id counts as missing and falls through to the next one. The prefixes keep
    // equal ids of different sorts apart: "user:7" and "device:7" are two profiles.
    if (const std::string user = context->getString("userId"); !user.empty()) return "user:" + user;
    if (const std::string device = context->getString("deviceId"); !device.empty()) return "device:" + device;
    return "install:" + context->getString("installId");
}

// The members a create or an update may set, as sent.
void CopySent(const JSON::Hashtable& body, JSON::Hashtable& profile) {
    // A member that was not sent is left alone, so an update with just an avatar keeps the name
    // and the public data.
    for (const char* member : {"userName", "avatar", "publicData"}) {
        if (const JSON::JsonValue* sent = body.find(member)) profile.set(member, sent->DeepCopy());
    }
}

JSON::JsonValue Copy(const JSON::HashtablePtr& profile) { return JSON::JsonValue(profile).DeepCopy(); }

}  // namespace

// Reads the kept profiles and installs the get, create and update handlers.
void GameWebServicePeer::ServeProfiles() {
    std::lock_guard lock(mutex_);
    if (!stateFolder_.empty()) {
        if (const JSON::HashtablePtr stored = ReadStateFile(stateFolder_, kProfilesFile)) {
            for (const auto& [owner, entry] : *stored) {
                const JSON::HashtablePtr profile = entry.tryHashtable();
                if (!profile) continue;
                profiles_[owner] = profile;
                const std::string id = profile->getString("_id");
                // The counter is raised to the highest stored number so that a new profile does
                // not repeat an id. The 8 skips "profile-": a stored "profile-12" gives 12, and
                // the next create makes "profile-13".
                if (id.rfind("profile-", 0) == 0)
                    profileCounter_ = std::max<std::uint64_t>(profileCounter_, std::strtoull(id.c_str() + 8, nullptr, 10));
            }
        }
    }
    modes_[kProfileGetPath] = PeerAuthMode::Device;
    modes_[kProfileCreatePath] = PeerAuthMode::Device;
    modes_[kProfileUpdatePath] = PeerAuthMode::Device;
    // An owner without a profile gets an answer with no "profile" and no return code.
    handlers_[kProfileGetPath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        if (auto kept = profiles_.find(OwnerOf(body)); kept != profiles_.end()) answer.set("profile", Copy(kept->second));
    };
    handlers_[kProfileCreatePath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        const std::string owner = OwnerOf(body);
        auto kept = profiles_.find(owner);
        // Creating again for the same owner keeps the id but builds a new table, so members that
        // are not sent this time are dropped, unlike in an update.
        const std::string id = kept != profiles_.end() ? kept->second->getString("_id") : "profile-" + std::to_string(++profileCounter_);
        auto profile = JSON::Hashtable::Make({{"_id", id}});
        // The owner key is cut after its prefix to get the bare id back: "user:42" gives "42". A
        // profile kept by install id gets neither member.
        if (owner.rfind("user:", 0) == 0) profile->set("userId", owner.substr(5));
        if (owner.rfind("device:", 0) == 0) profile->set("deviceId", owner.substr(7));
        CopySent(body, *profile);
        profiles_[owner] = profile;
        SaveProfiles();
        answer.set("profile", Copy(profile));
    };
    handlers_[kProfileUpdatePath] = [this](const JSON::Hashtable& body, JSON::Hashtable& answer) {
        auto kept = profiles_.find(OwnerOf(body));
        if (kept == profiles_.end()) {
            answer.set("returnCode", kUnknownUser);
            return;
        }
        // The stored table is changed in place, which is why the members that were not sent
        // survive.
        CopySent(body, *kept->second);
        SaveProfiles();
        answer.set("profile", Copy(kept->second));
    };
}

// The key is the full owner key with its prefix, such as "user:42". The result is a copy, so
// changing it does not touch the kept profile.
JSON::HashtablePtr GameWebServicePeer::ProfileOf(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto kept = profiles_.find(key);
    return kept == profiles_.end() ? nullptr : Copy(kept->second).tryHashtable();
}

// Called with the lock held.
void GameWebServicePeer::SaveProfiles() {
    // Writing needs keepState_ as well as a folder, while ServeProfiles reads with a folder alone.
    if (stateFolder_.empty() || !keepState_) return;
    auto state = JSON::Hashtable::Make();
    for (const auto& [owner, profile] : profiles_) state->set(owner, JSON::JsonValue(profile));
    SaveStateFile(stateFolder_, kProfilesFile, state);
}

}  // namespace peers
