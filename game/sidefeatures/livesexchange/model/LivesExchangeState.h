// The lives exchange's settings object "leps" (private table): the tutorial flag, the send-lives
// progression and reward index, the two cooldown dates (UTC) and the inbox.
#pragma once

#include "game/sidefeatures/livesexchange/model/LivesExchangeInbox.h"
#include "runtime/util/time/DateTime.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::LivesExchange {

class LivesExchangePersistableState : public Vantrel::IPersistableState<LivesExchangePersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangePersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"leps", false}; }
    // Members of the wrong kind read as a new player's; inbox keys that do not read as
    // "item;obtainType" are dropped and remembered in DroppedKeys, so that one bad key (from another
    // device's copy) cannot break every listing. A tree that is not an object is refused.
    static Vantrel::SettingsDescriptor Descriptor();

    // Both dates at the time of creation, so a new player has no cooldown running.
    LivesExchangePersistableState();

    // The tutorial flag is kept once set on any side; index and progression take the larger, the
    // dates the later of the local and the newest copy. The inbox: without a last copy the larger
    // amount per key of local and newest; with one, newest + (local - last) per key, never below 0.
    // The local inbox object keeps its subscribers.
    void MergeFromOther(const LivesExchangePersistableState& newest, const LivesExchangePersistableState* last) override;
    void Reset();

    bool HasSeenTutorial = false;                   // "hst"
    std::int32_t CurrentSendLivesRewardIndex = 0;   // "cslri"
    std::int32_t CurrentSendLivesProgression = 0;   // "cslp"
    runtime::util::DateTime NextSendLivesDate;      // "nsld"
    runtime::util::DateTime NextAskForLivesDate;    // "nafld"
    LivesExchangeInbox Inbox;                       // "i"
    // Not stored: malformed keys dropped when this object (or a merged copy) was read.
    std::vector<std::string> DroppedKeys;
};

}  // namespace VantrelModules::LivesExchange
