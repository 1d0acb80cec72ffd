#include "game/boot/liveevents/StarTournamentAdapters.h"

#include <utility>

#include "game/boot/dialogs/DialogViewProvider.h"
#include "game/boot/views/UserImageExtensions.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/tournaments/star/flows/StarTournamentPlacement.h"
#include "game/tournaments/star/sidebutton/StarTournamentSideMapButton.h"
#include "game/tournaments/star/views/StarTournamentViewPorts.h"
#include "game/tournaments/star/views/StarTournamentViews.h"

namespace Fablewick::Economy {

namespace ST = VantrelModules::StarTournament;

StarTournamentBuild BuildStarTournament(ST::StarTournamentServices services) {
    if (!services.notificationProvider) services.notificationProvider = std::make_shared<ST::StarTournamentNotificationProvider>();
    if (!services.dialogViewProvider) services.dialogViewProvider = std::make_shared<DialogViewProvider>();
    if (!services.randomPortraitsAndNames) services.randomPortraitsAndNames = std::make_shared<VantrelModules::PuzzleCloud::RandomPortraitsAndNames>();
    ST::StarTournamentViewServices& views = ST::StarTournamentViewServices::Current();
    if (!views.userImages) views.userImages = std::make_shared<Code::Map::UserImagesPort<ST::IStarTournamentUserImages>>();
    StarTournamentBuild built;
    built.builder = std::make_shared<ST::StarTournamentSystemBuilder>(std::move(services));
    built.system = std::dynamic_pointer_cast<ST::StarTournamentSystem>(built.builder->Build());
    return built;
}

void RegisterStarTournamentComponents(engine::ComponentRegistry& registry) {
    ST::RegisterStarTournamentViews(registry);
    ST::RegisterStarTournamentSideMapButton(registry);
}

}  // namespace Fablewick::Economy
