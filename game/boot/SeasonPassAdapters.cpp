/*
 * Joins a composed season pass to the end-of-level views, the manager repository and the list of
 * excluded map types. Both functions look up what they need in the build results and skip the work
 * whose part is absent, so a build without a season pass passes through unchanged. The views'
 * services are replaced as a whole object, never edited in place.
 */
#include "game/boot/SeasonPassAdapters.h"

#include <memory>

#include "core/bootstrap/ManagerRepository.h"
#include "game/presentation/views/EndLevelServices.h"
#include "game/seasonpass/points/EndLevelSeasonPass.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"

namespace Fablewick::SeasonPass {

namespace SP = VantrelModules::SeasonPass;

// The endless challenge's map, as its level database names it.
constexpr std::string_view kEndlessChallengeMapType = "EndlessChallenge";

void LendEndLevelSeasonPass(const VantrelModules::Bootstrapping::BuildResultTable& buildResults) {
    const core::reflection::Value* controller = buildResults.Find(core::reflection::TypeOf<SP::ISeasonPassPlayLevelController>());
    const core::reflection::Value* activation = buildResults.Find(core::reflection::TypeOf<SP::ISeasonPassActivation>());
    // The adapter is made from both parts, so one without the other lends nothing.
    if (!controller || !activation) return;
    const leveldialogs::EndLevelServices& lent = leveldialogs::EndLevelServices::Current();
    if (lent.seasonPass) return;
    // Starts from a copy of the current services, so that the Set below adds the season pass and
    // keeps everything else already lent.
    auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(lent);
    endLevel->seasonPass = std::make_shared<SP::EndLevelSeasonPass>(controller->As<std::shared_ptr<SP::ISeasonPassPlayLevelController>>(),
                                                                    activation->As<std::shared_ptr<SP::ISeasonPassActivation>>());
    leveldialogs::EndLevelServices::Set(std::move(endLevel));
}

// The two halves are independent: a missing controller skips only the repository entry, and the
// map type is still excluded.
void BuildSeasonPassClient(const VantrelModules::Bootstrapping::BuildResultTable& buildResults) {
    // The quit and out-of-moves views find the season's points through the repository.
    if (const core::reflection::Value* controller = buildResults.Find(core::reflection::TypeOf<SP::ISeasonPassPlayLevelController>()))
        VantrelModules::Foundation::ManagerRepository::Register(controller->As<std::shared_ptr<SP::ISeasonPassPlayLevelController>>(),
                                                                core::reflection::TypeOf<SP::ISeasonPassPlayLevelController>());
    const core::reflection::Value* excluded = buildResults.Find(core::reflection::TypeOf<SP::IMapEntityExcludedMapTypesRegistry>());
    if (!excluded) return;
    excluded->As<std::shared_ptr<SP::IMapEntityExcludedMapTypesRegistry>>()->RegisterMapTypeAsExcluded(std::string(kEndlessChallengeMapType));
}

}  // namespace Fablewick::SeasonPass
