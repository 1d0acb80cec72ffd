/*
 * Answers the events view, the life bar and the level dialogs by forwarding each question to the
 * ranked tournament model or its cloud. The adapters cache no answers, so a change in the model
 * shows at the next call. Constructors reject a missing model, which lets the forwarding methods
 * dereference it without a check.
 */
#include "game/boot/economy/TournamentAdapters.h"

#include <stdexcept>

#include "game/flow/pause/LoseLiveConsequence.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"

namespace Fablewick::Economy {

namespace T = VantrelModules::Tournament;

namespace {

// Converts by number, not by name: a menu rank of value 2 becomes the model's rank of value 2.
// Nothing checks the range, so a value added or reordered in one enumeration must be matched in
// the other.
T::TournamentRank RankOf(menus::TournamentRank rank) { return static_cast<T::TournamentRank>(static_cast<int>(rank)); }

}  // namespace

EventsViewTournament::EventsViewTournament(std::shared_ptr<T::ITournament> tournament) : tournament_(std::move(tournament)) {
    // Tests the member because the parameter has already been moved from. The cloud is fetched
    // again at each later call, so the model must go on returning one after this check.
    if (!tournament_ || !tournament_->Cloud()) throw std::invalid_argument("EventsViewTournament needs the tournament and its cloud");
}

bool EventsViewTournament::IsRankUnlocked(menus::TournamentRank rank) const { return tournament_->IsTournamentRankUnlocked(RankOf(rank)); }

int EventsViewTournament::LevelRequiredForRank(menus::TournamentRank rank) const { return tournament_->LevelNrRequiredForTournament(RankOf(rank)); }

bool EventsViewTournament::HasJoinedCurrentTournament() const { return tournament_->Cloud()->TournamentJoined(); }

bool EventsViewTournament::HasEnded() const { return tournament_->Cloud()->TournamentEnded(); }

bool EventsViewTournament::IsResultReady() const { return tournament_->Cloud()->IsTournamentResultReady(); }

// Subscribers attach to the cloud's own event; the adapter keeps no list of them.
engine::EventView<> EventsViewTournament::TournamentEndedEvent() { return tournament_->Cloud()->TournamentEndedEvent(); }

LifeBarTournament::LifeBarTournament(std::shared_ptr<T::ITournament> tournament) : tournament_(std::move(tournament)) {
    if (!tournament_) throw std::invalid_argument("LifeBarTournament needs the tournament");
}

bool TournamentLevelCollections::IsTournamentLevel(const board::LevelSession& session) const {
    // Uses the same test as the lose-a-life plugin, so the dialogs and that plugin agree on what a
    // tournament level is. The endless challenge collection plays no part here.
    return VantrelModules::PuzzleCore::LevelPlaying::LoseLiveConsequencePlugin::IsTournamentLevel(session);
}

}  // namespace Fablewick::Economy
