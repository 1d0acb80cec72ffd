// What the season pass takes of the game that hosts it, beside the reward animator its views'
// controllers hand claimed items to: the support rows of the season's items, and how the points
// that support granted are shown.
#pragma once

#include <string_view>

#include "core/fibers/Coroutine.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "game/support/claimers/AttachmentClaimers.h"

namespace VantrelModules::SeasonPass {

// The attachments support may send of the season's items, which the season's claimer is
// registered with.
// Port: filled by Fablewick::SeasonPass::SeasonPassAttachments (game/seasonpass/client/).
class ISeasonPassAttachments : public Saga::UserSupport::IAttachmentDataProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.ISeasonPassAttachments";
};

// Port: filled by Fablewick::SeasonPass::SeasonPassAttachmentsAnimator (game/seasonpass/client/).
class ISeasonPassAttachmentsAnimator {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.ISeasonPassAttachmentsAnimator";
    virtual ~ISeasonPassAttachmentsAnimator() = default;
    // Shows points the season already holds; ends once the player has seen them.
    [[nodiscard]] virtual Fibers::Coroutine AnimateProgressionPoints(int numberOfPoints) = 0;
};

}  // namespace VantrelModules::SeasonPass
