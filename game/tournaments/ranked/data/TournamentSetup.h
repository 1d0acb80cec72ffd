// The tournament's set-up asset (resource "Tournaments/TournamentSetup"): the tutorial after the
// first join, each rank's presentation, a message per prize tier and the placeholder portraits;
// and the player's one settings flag "tu".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "runtime/util/assets/SingletonAsset.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::Tournament {

class TournamentSetup : public runtime::util::SingletonAsset<TournamentSetup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentSetup";
    static constexpr const char* AssetPath = "Assets/Resources/Tournaments/TournamentSetup.asset";
    static void Describe(core::reflection::Registry& registry);

    struct TutorialStep {
        static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentSetup+TutorialStep";
        std::string message;  // a source text
        std::string LocalizedMessage() const;
    };

    struct RankSetup {
        static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.TournamentSetup+RankSetup";
        std::string displayName;
        TournamentRank tournamentRank = TournamentRank::None;
        std::string bigIconResourcePath;
        std::string ticketItem;  // the rank's ticket in the inventory
        std::string fontStyle;   // the name of the font style its texts use
        std::string iconSpriteName;
    };

    std::vector<TutorialStep> tutorialSteps;
    std::vector<RankSetup> ranks;
    std::vector<TutorialStep> debriefingMessages;
    // Texture resource paths.
    std::vector<std::string> portraitTextures;

    // The rank's setup, or the first listed; none with no ranks listed.
    const RankSetup* GetRankSetup(TournamentRank rank) const;
    // The rank's display name (not translated); empty with no ranks listed.
    std::string GetRankAsString(TournamentRank rank) const;
    const TutorialStep* GetDebriefingMessage(int prizeTier) const;
    // The portrait at |hash mod count| (the remainder keeps the hash's sign); none without portraits.
    std::optional<std::string> GetRandomPortrait(int hash) const;
};

// The settings object "tu": whether the player has been told tournaments are unlocked and given
// the first tickets. Once true it stays true: a merge keeps the larger value.
class TournamentPersistableState : public Vantrel::IPersistableState<TournamentPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Tournament.Tournament+PersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"tu", false}; }
    static void Describe(core::reflection::Registry& registry);
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<TournamentPersistableState>(); }

    void MergeFromOther(const TournamentPersistableState& newest, const TournamentPersistableState*) override {
        TournamentUnlocked = TournamentUnlocked || newest.TournamentUnlocked;
    }

    bool TournamentUnlocked = false;  // "tu"
};

}  // namespace VantrelModules::Tournament
