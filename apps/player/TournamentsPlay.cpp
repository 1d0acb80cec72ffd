/*
 * Copies the state of the ranked and star tournaments into the shared tally, afresh on each call.
 * The ranked one is looked up in the manager repository each time, so one registered later is
 * still picked up.
 */
#include "apps/player/TournamentsPlay.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace apps::player {

void TournamentsPlay::Watch() {
    namespace T = VantrelModules::Tournament;
    const auto tournament = VantrelModules::Foundation::ManagerRepository::TryGet<T::ITournament>();
    tally_.ranked = tournament != nullptr;
    if (tournament) {
        tally_.bronzeLevel = tournament->LevelNrRequiredForTournament(T::TournamentRank::Bronze);
        tally_.bronzeUnlocked = tournament->IsTournamentRankUnlocked(T::TournamentRank::Bronze);
        const T::TournamentRank rank = tournament->GetCurrentRank();
        tally_.rankJoined = rank == T::TournamentRank::None ? std::string() : std::string(T::RankName(rank));
        tally_.bronzeTickets = tournament->BronzeTickets();
    }
    // Cleared before the search, so an instance that has ended does not linger in the tally.
    tally_.starInstance.clear();
    if (!features_) return;
    // Handlers of other kinds fail the cast and are passed over; should several star handlers have
    // an active instance, the last one's id stays.
    for (const auto& handler : features_->GetAllFeatureHandlers())
        if (auto star = std::dynamic_pointer_cast<VantrelModules::StarTournament::IStarTournamentFeatureHandler>(handler))
            if (const auto instance = features_->GetActivatedFeature(*star)) tally_.starInstance = instance->Id();
}

}  // namespace apps::player
