/*
 * Turns a view's enum value into a resource path and instantiates that template. The value is the
 * array index, so the enum and the path table must keep the same order.
 */
#include "game/tournaments/star/feature/TemplateAssetFactory.h"

#include <stdexcept>

#include "engine/scene/Engine.h"

namespace VantrelModules::StarTournament {

engine::GameObject* TemplateAssetFactory::Create(StarTournamentTemplate view) {
    const auto index = static_cast<std::size_t>(view);
    // Count itself is refused here too.
    if (index >= kStarTournamentTemplatePaths.size()) throw std::invalid_argument("view");
    return engine.Instantiate(kStarTournamentTemplatePaths[index]);
}

}  // namespace VantrelModules::StarTournament
