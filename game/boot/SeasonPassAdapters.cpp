#include "game/boot/SeasonPassAdapters.h"

#include <memory>

#include "game/presentation/views/EndLevelServices.h"
#include "game/seasonpass/points/EndLevelSeasonPass.h"

namespace Fablewick::SeasonPass {

namespace SP = VantrelModules::SeasonPass;

void LendEndLevelSeasonPass(const VantrelModules::Bootstrapping::BuildResultTable& buildResults) {
    const core::reflection::Value* controller = buildResults.Find(core::reflection::TypeOf<SP::ISeasonPassPlayLevelController>());
    const core::reflection::Value* activation = buildResults.Find(core::reflection::TypeOf<SP::ISeasonPassActivation>());
    if (!controller || !activation) return;
    const leveldialogs::EndLevelServices& lent = leveldialogs::EndLevelServices::Current();
    if (lent.seasonPass) return;
    auto endLevel = std::make_shared<leveldialogs::EndLevelServices>(lent);
    endLevel->seasonPass = std::make_shared<SP::EndLevelSeasonPass>(controller->As<std::shared_ptr<SP::ISeasonPassPlayLevelController>>(),
                                                                    activation->As<std::shared_ptr<SP::ISeasonPassActivation>>());
    leveldialogs::EndLevelServices::Set(std::move(endLevel));
}

}  // namespace Fablewick::SeasonPass
