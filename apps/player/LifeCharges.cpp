#include "apps/player/LifeCharges.h"

namespace apps::player {

LifeCharges::LifeCharges(const std::shared_ptr<economy::IInventoryManager>& inventory, std::shared_ptr<Fablewick::Lives::ILivesManager> lives,
                         std::function<void(const Charge&)> charged)
    : lives_(std::move(lives)), charged_(std::move(charged)) {
    if (!inventory || !lives_) return;
    // A charge carries a tag, a regenerated life none. The regeneration listens from boot
    // completion on, ahead of this, so its timer is set when the change comes here.
    subscriptions_ += inventory->InventoryChanged().Subscribe([this, inventory = inventory.get()](const economy::ItemChangeInfo* change) {
        if (!change || change->Item != economy::InventoryItem::Life || change->ChangeByAmount >= 0 || !change->ProductOrCause) return;
        if (charged_) charged_(Charge{*change->ProductOrCause, inventory->GetAmount(economy::InventoryItem::Life), lives_->GetRegenerationTimeLeft()});
    });
}

std::string LifeCharges::Line(const Charge& charge) {
    return "life charged" + (charge.tag.empty() ? std::string() : "  tag " + charge.tag) + "  lives " + std::to_string(charge.lives) +
           "  next life in " + std::to_string(charge.secondsToNextLife) + " s";
}

std::string LifeCharges::Json(const Charge& charge, const std::function<std::string(const std::string&)>& jsonString) {
    return "{\"lifeCharged\":" + jsonString(charge.tag) + ",\"lives\":" + std::to_string(charge.lives) +
           ",\"nextLifeSeconds\":" + std::to_string(charge.secondsToNextLife) + "}";
}

}  // namespace apps::player
