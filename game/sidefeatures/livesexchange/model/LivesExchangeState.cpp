/*
 * Gives the lives exchange's settings object its starting values, merges it with other copies and
 * converts it to and from a JSON table. Reading starts from a freshly reset object and overwrites
 * just the members that can be read, so the reset values double as fallbacks. Encoder and decoder
 * must agree on the short keys and on the nesting of the inbox. Inbox entries that cannot be read
 * are gathered in DroppedKeys, which is not written out.
 */
#include "game/sidefeatures/livesexchange/model/LivesExchangeState.h"

#include "runtime/json/JsonValue.h"

#include <algorithm>

namespace VantrelModules::LivesExchange {

using runtime::util::DateTime;

namespace {

// The amounts sit two levels down, so one entry of 3 becomes {"id":{"d":{key:3}}}, and Descriptor
// puts that under "i". DecodeInbox walks the same path, so both must change together.
JSON::JsonValue EncodeInbox(const LivesExchangeInbox& inbox) {
    auto table = JSON::Hashtable::Make();
    for (const auto& [key, amount] : inbox.ItemsDictionary.Entries()) table->set(key, JSON::JsonValue(amount));
    return JSON::JsonValue(JSON::Hashtable::Make({{"id", JSON::JsonValue(JSON::Hashtable::Make({{"d", JSON::JsonValue(table)}}))}}));
}

void DecodeInbox(const JSON::Hashtable& state, LivesExchangePersistableState& into) {
    const JSON::HashtablePtr inbox = state.getHashtable("i");
    const JSON::HashtablePtr dictionary = inbox ? inbox->getHashtable("id") : nullptr;
    const JSON::HashtablePtr table = dictionary ? dictionary->getHashtable("d") : nullptr;
    // A missing level leaves the inbox as the constructor made it, empty, and records no dropped
    // key.
    if (!table) return;
    std::vector<LivesExchangeItemDictionary::Entry> entries;
    for (const auto& [key, value] : *table) {
        // An amount that is not an integer drops its entry too, even when the key itself is well
        // formed.
        const auto amount = value.tryInt();
        bool readable = amount.has_value();
        try {
            // Parsed only to see whether it throws; the result is not used, and the entry keeps
            // the key's text.
            ItemKey::Parse(key);
        } catch (const ItemKeyFormatError&) {
            readable = false;
        }
        if (readable) entries.emplace_back(key, *amount);
        else into.DroppedKeys.push_back(key);
    }
    into.Inbox.ItemsDictionary.SetEntries(std::move(entries));
}

// Falls back when the member is missing, is not a string or does not parse as a date. A parsed
// date is marked as UTC, because the dates are written from UtcNow and compared with it.
DateTime ReadDate(const JSON::Hashtable& table, const char* key, DateTime fallback) {
    const JSON::JsonValue* value = table.find(key);
    const std::string* text = value ? value->tryString() : nullptr;
    if (!text) return fallback;
    const auto date = DateTime::TryParse(*text);
    return date ? DateTime::SpecifyKind(*date, runtime::util::DateTimeKind::Utc) : fallback;
}

}  // namespace

LivesExchangePersistableState::LivesExchangePersistableState() { Reset(); }

// The constructor runs this, so these values are also what the decoder keeps for unreadable
// members. The inbox is cleared in place, which leaves the Inbox object itself where it is.
void LivesExchangePersistableState::Reset() {
    HasSeenTutorial = false;
    CurrentSendLivesRewardIndex = 0;
    CurrentSendLivesProgression = 0;
    NextSendLivesDate = DateTime::UtcNow();
    // Copied rather than read from the clock again, so both dates are exactly equal.
    NextAskForLivesDate = NextSendLivesDate;
    Inbox.ItemsDictionary.Clear();
    DroppedKeys.clear();
}

void LivesExchangePersistableState::MergeFromOther(const LivesExchangePersistableState& newest, const LivesExchangePersistableState* last) {
    HasSeenTutorial = HasSeenTutorial || newest.HasSeenTutorial;
    CurrentSendLivesRewardIndex = std::max(CurrentSendLivesRewardIndex, newest.CurrentSendLivesRewardIndex);
    CurrentSendLivesProgression = std::max(CurrentSendLivesProgression, newest.CurrentSendLivesProgression);
    // Taking the later date keeps a cooldown running when it was started on either side.
    NextSendLivesDate = std::max(NextSendLivesDate, newest.NextSendLivesDate);
    NextAskForLivesDate = std::max(NextAskForLivesDate, newest.NextAskForLivesDate);
    // Only the inbox uses the last copy. For a key with last 5, local 3 and newest 6, the two used
    // locally are taken off the newest, giving 4; without a last copy the result is 6.
    const LivesExchangeInbox merged = last ? LivesExchangeInboxMerger::MergeThreeWay(Inbox, newest.Inbox, last->Inbox)
                                           : LivesExchangeInboxMerger::MergeFromOther(Inbox, newest.Inbox);
    // Only the dictionary is replaced. The manager subscribes again only when the state pointer
    // changes, so swapping the whole inbox inside the same object would go unnoticed there.
    Inbox.ItemsDictionary = merged.ItemsDictionary;
    // Carried over so that the manager's next State() call reports them along with the local ones.
    for (const std::string& key : newest.DroppedKeys) DroppedKeys.push_back(key);
}

Vantrel::SettingsDescriptor LivesExchangePersistableState::Descriptor() {
    return Vantrel::SettingsDescriptor::WithCodec<LivesExchangePersistableState>(
        SettingsProvider(),
        [](const LivesExchangePersistableState& state) {
            auto table = JSON::Hashtable::Make();
            table->set("hst", JSON::JsonValue(state.HasSeenTutorial));
            table->set("cslri", JSON::JsonValue(state.CurrentSendLivesRewardIndex));
            table->set("cslp", JSON::JsonValue(state.CurrentSendLivesProgression));
            table->set("nsld", JSON::JsonValue(state.NextSendLivesDate.ToString()));
            table->set("nafld", JSON::JsonValue(state.NextAskForLivesDate.ToString()));
            table->set("i", EncodeInbox(state.Inbox));
            return JSON::JsonValue(table);
        },
        [](const JSON::JsonValue& tree) -> std::shared_ptr<LivesExchangePersistableState> {
            const JSON::HashtablePtr table = tree.tryHashtable();
            if (!table) return nullptr;
            auto state = std::make_shared<LivesExchangePersistableState>();
            if (const JSON::JsonValue* value = table->find("hst"))
                if (const auto flag = value->tryBool()) state->HasSeenTutorial = *flag;
            // The range is not checked here, as the number of rewards is unknown to the state; the
            // manager's GetSendLivesRewardIndex resets an index outside the list to 0.
            if (const JSON::JsonValue* value = table->find("cslri"))
                if (const auto number = value->tryInt()) state->CurrentSendLivesRewardIndex = *number;
            if (const JSON::JsonValue* value = table->find("cslp"))
                if (const auto number = value->tryInt()) state->CurrentSendLivesProgression = *number;
            // The fallback is the time this object was made, so an unreadable date means no
            // cooldown is left.
            state->NextSendLivesDate = ReadDate(*table, "nsld", state->NextSendLivesDate);
            state->NextAskForLivesDate = ReadDate(*table, "nafld", state->NextAskForLivesDate);
            DecodeInbox(*table, *state);
            return state;
        });
}

}  // namespace VantrelModules::LivesExchange
