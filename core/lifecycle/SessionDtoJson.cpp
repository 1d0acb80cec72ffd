// The JSON form of the boot-session record.
#include "core/lifecycle/SessionDtoJson.h"

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelPrefs {

using Configuration::Recovery::SessionDto;

// Turns the record into JSON text and back. Both directions spell out the same two keys, so a key
// renamed in one alone would read back as false.
std::string JsonObjectCodec<SessionDto>::Encode(const SessionDto& data) {
    auto table = JSON::Hashtable::Make({
        {"LastSessionCompletedBoot", data.LastSessionCompletedBoot},
        {"CurrentSessionCompletedBoot", data.CurrentSessionCompletedBoot},
    });
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

std::optional<SessionDto> JsonObjectCodec<SessionDto>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    JSON::HashtablePtr table = JSON::MiniJSON::jsonDecode(text).tryHashtable();
    // Text that parses to something other than a table, such as a list, ends here.
    if (!table) return std::nullopt;
    // For example, {"CurrentSessionCompletedBoot":true} gives last false and current true.
    auto readBool = [&](const char* key) { return table->getBool(key, false); };
    SessionDto session;
    session.LastSessionCompletedBoot = readBool("LastSessionCompletedBoot");
    session.CurrentSessionCompletedBoot = readBool("CurrentSessionCompletedBoot");
    return session;
}

}  // namespace VantrelModules::VantrelPrefs
