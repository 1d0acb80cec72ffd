/*
 * Answers the support catalogue's rows for the season, has a builder wrap that provider in a
 * system, and describes these types to the reflection registry along with the animations' ones.
 */
#include "game/seasonpass/client/SeasonPassAttachments.h"

#include "core/reflection/Registry.h"
#include "game/seasonpass/client/SeasonPassAnimations.h"

namespace Fablewick::SeasonPass {

// The support catalogue's own rows of the season, so that both list the same limits.
Saga::UserSupport::AttachmentRows SeasonPassAttachments::GetAttachmentData() { return Saga::UserSupport::SeasonPassAttachments().GetAttachmentData(); }

// Each call makes a new system with a new provider, which has no fields to set up.
std::shared_ptr<VantrelModules::Foundation::ISystem> SeasonPassAttachmentsSystemBuilder::Build() {
    auto system = std::make_shared<SeasonPassAttachmentsSystem>();
    system->seasonPassAttachments = std::make_shared<SeasonPassAttachments>();
    return system;
}

void SeasonPassAttachmentsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<VantrelModules::SeasonPass::ISeasonPassAttachments>();
    registry.Class<SeasonPassAttachmentsSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("seasonPassAttachments", &SeasonPassAttachmentsSystem::seasonPassAttachments);
    // The empty constructor list matches a builder that takes no services, unlike the animations'
    // builder, which takes two.
    VantrelModules::Foundation::RegisterSystemBuilder<SeasonPassAttachmentsSystemBuilder>(registry).Constructor<>();
}

// The one entry for the client side: each builder's Describe also describes the interfaces and
// system it works with.
void RegisterSeasonPassClientTypes(core::reflection::Registry& registry) {
    SeasonPassAnimationsSystemBuilder::Describe(registry);
    SeasonPassAttachmentsSystemBuilder::Describe(registry);
}

}  // namespace Fablewick::SeasonPass
