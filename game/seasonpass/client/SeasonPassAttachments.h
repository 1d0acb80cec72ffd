// The season's items that support may attach to an answer, as the game offers them to the season
// pass: the builder at its place in the composer list hands them to the season pass's builder,
// which registers its claimer with them.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/seasonpass/client/SeasonPassClientPorts.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick::SeasonPass {

// The pass ("Season Pass Ticket", at most 1) and points ("Season Pass Points"), as the support
// catalogue lists them.
class SeasonPassAttachments final : public VantrelModules::SeasonPass::ISeasonPassAttachments {
public:
    Saga::UserSupport::AttachmentRows GetAttachmentData() override;
};

struct SeasonPassAttachmentsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.SeasonPass.SeasonPassAttachmentsSystem";
    std::shared_ptr<VantrelModules::SeasonPass::ISeasonPassAttachments> seasonPassAttachments;
};

class SeasonPassAttachmentsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SeasonPassAttachmentsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SeasonPass.SeasonPassAttachmentsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// The three interfaces the game's animations offer, the attachments' one, both systems and builders.
void RegisterSeasonPassClientTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::SeasonPass
