/*
 * Looks up presentation data in the set-up asset by rank, prize tier or hash, and registers the
 * asset and the player's settings flag for JSON. The lookups hand out pointers into the asset's
 * own lists or copies of its texts, and give none or an empty text where a list has nothing to
 * offer.
 */
#include "game/tournaments/ranked/data/TournamentSetup.h"

#include <cstdlib>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "services/localisation/L.h"

namespace VantrelModules::Tournament {

std::string TournamentSetup::TutorialStep::LocalizedMessage() const { return Localization::L::Get(message); }

// An unlisted rank falls back to the first setup, so the result's tournamentRank can differ from
// the rank asked for. The pointer leads into ranks and lasts as long as that vector is unchanged.
const TournamentSetup::RankSetup* TournamentSetup::GetRankSetup(TournamentRank rank) const {
    for (const RankSetup& setup : ranks)
        if (setup.tournamentRank == rank) return &setup;
    return ranks.empty() ? nullptr : &ranks.front();
}

std::string TournamentSetup::GetRankAsString(TournamentRank rank) const {
    const RankSetup* setup = GetRankSetup(rank);
    return setup ? setup->displayName : std::string();
}

const TournamentSetup::TutorialStep* TournamentSetup::GetDebriefingMessage(int prizeTier) const {
    // Tiers count from 0. The sign is tested before the cast to size_t, which would turn -1 into a
    // huge index.
    if (prizeTier < 0 || prizeTier >= static_cast<int>(debriefingMessages.size())) return nullptr;
    return &debriefingMessages[static_cast<std::size_t>(prizeTier)];
}

std::optional<std::string> TournamentSetup::GetRandomPortrait(int hash) const {
    // An empty list must leave here, as the remainder below would divide by zero.
    if (portraitTextures.empty()) return std::nullopt;
    const int count = static_cast<int>(portraitTextures.size());
    // The remainder is taken before abs: -7 with 3 portraits gives -1 and then index 1. Calling
    // abs on the hash itself would overflow for the smallest int.
    return portraitTextures[static_cast<std::size_t>(std::abs(hash % count))];
}

void TournamentSetup::Describe(core::reflection::Registry& registry) {
    registry.Class<TutorialStep>().Constructor<>().BUBBLES_JSON_PROPERTY(TutorialStep, message);
    registry.Class<RankSetup>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(RankSetup, displayName)
        .BUBBLES_JSON_PROPERTY(RankSetup, tournamentRank)
        .BUBBLES_JSON_PROPERTY(RankSetup, bigIconResourcePath)
        .BUBBLES_JSON_PROPERTY(RankSetup, ticketItem)
        .BUBBLES_JSON_PROPERTY(RankSetup, fontStyle)
        .BUBBLES_JSON_PROPERTY(RankSetup, iconSpriteName);
    registry.Class<TournamentSetup>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(TournamentSetup, tutorialSteps)
        .BUBBLES_JSON_PROPERTY(TournamentSetup, ranks)
        .BUBBLES_JSON_PROPERTY(TournamentSetup, debriefingMessages)
        .BUBBLES_JSON_PROPERTY(TournamentSetup, portraitTextures);
}

void TournamentPersistableState::Describe(core::reflection::Registry& registry) {
    // The flag is stored under "tu", so renaming the key would cut it off from settings already
    // saved.
    registry.Class<TournamentPersistableState>()
        .Constructor<>()
        .Property("TournamentUnlocked", &TournamentPersistableState::TournamentUnlocked, JsonSerializable("tu"));
}

}  // namespace VantrelModules::Tournament
