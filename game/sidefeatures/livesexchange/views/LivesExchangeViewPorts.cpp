/*
 * Holds the view logic that needs no scene: the cooldown text, the translated titles and origin
 * texts, and the inbox list with its claim flags. The list copies its items once, then takes new
 * amounts by item and obtain type. Claim flags are stored per entry and do not follow a change of
 * amount or of full lives until they are recomputed.
 */
#include "game/sidefeatures/livesexchange/views/LivesExchangeViewPorts.h"

#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"
#include "services/localisation/L.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace VantrelModules::LivesExchange {

using Localization::L;

std::string FormatCooldown(runtime::util::TimeSpan left) {
    // Room for any three ints, so a long cooldown is never cut short.
    char text[40];
    // The sign of each part is dropped, so parts of 0, 0 and -5 read "00:00:05".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", std::abs(left.Hours()), std::abs(left.Minutes()), std::abs(left.Seconds()));
    return text;
}

void LivesExchangeInboxList::Initialize(const std::vector<LivesExchangeInboxItemData>& items) {
    entries_.clear();
    // The flags use the current full-lives setting, so call SetAllLivesFull first, or
    // TryToEnableAllClaimButtons afterwards.
    for (const LivesExchangeInboxItemData& item : items) entries_.push_back({item, MayClaim(item), {}});
}

bool LivesExchangeInboxList::MayClaim(const LivesExchangeInboxItemData& data) const {
    // Full lives block only "Life" entries; other items, "TournamentLife" included, need just an
    // amount of at least 1.
    return data.Amount >= 1 && (data.Item != kLife || livesClaimingEnabled_);
}

bool LivesExchangeInboxList::OnInboxItemChanged(const LivesExchangeInboxItemData& data) {
    for (LivesExchangeInboxEntry& entry : entries_)
        if (entry.data.Item == data.Item && entry.data.Type == data.Type) {
            // claimEnabled is left alone, so an entry that falls to 0 keeps its flag until
            // TryToEnableAllClaimButtons runs.
            entry.data.Amount = data.Amount;
            return true;
        }
    return false;
}

void LivesExchangeInboxList::TryToEnableAllClaimButtons() {
    for (LivesExchangeInboxEntry& entry : entries_) entry.claimEnabled = MayClaim(entry.data);
}

void LivesExchangeInboxList::DisableAllClaimButtons() {
    for (LivesExchangeInboxEntry& entry : entries_) entry.claimEnabled = false;
}

std::string RequestTitle(bool isAskingForFavourBack) {
    return L::Get(isAskingForFavourBack ? "Ask the favour back!" : "Ask our community for lives!");
}

std::string InboxTitle(bool areAllLivesFull) { return L::Get(areAllLivesFull ? "You have all your lives full!" : "Claim your lives!"); }

std::optional<std::string> OriginText(const LivesExchangeInboxItemData& data) {
    std::string text;
    if (data.Type == ObtainType::SomeoneSentBack) text = L::Get("You got a {0} back!");
    else if (data.Type == ObtainType::SomeoneSent) text = L::Get("Someone sent you a {0}!");
    else return std::nullopt;
    std::string item = data.Item;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(item.begin(), item.end(), item.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The search resumes behind the inserted text, so an item name containing "{0}" cannot loop
    // forever. With "Life", an untranslated "You got a {0} back!" becomes "You got a life back!".
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + item.size())) text.replace(at, 3, item);
    return text;
}

}  // namespace VantrelModules::LivesExchange
