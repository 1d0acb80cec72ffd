// A life the play flow charged, as a command prints it: the charge's tag, the lives left and the
// seconds to the next regenerated life. Made once boot has completed, so that the lives'
// regeneration hears each change first and has set its timer.
#pragma once

#include "engine/scene/Event.h"
#include "game/store/lives/ILivesManager.h"
#include "services/economy/ports/IInventoryManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace apps::player {

class LifeCharges {
public:
    struct Charge {
        std::string tag;
        int lives = 0;
        int secondsToNextLife = 0;
    };

    // Nothing is heard without the inventory or the lives manager; the inventory outlives this.
    LifeCharges(const std::shared_ptr<economy::IInventoryManager>& inventory, std::shared_ptr<Fablewick::Lives::ILivesManager> lives,
                std::function<void(const Charge&)> charged);

    // "life charged[  tag T]  lives N  next life in S s"
    static std::string Line(const Charge& charge);
    // {"lifeCharged":T,"lives":N,"nextLifeSeconds":S}
    static std::string Json(const Charge& charge, const std::function<std::string(const std::string&)>& jsonString);

private:
    std::shared_ptr<Fablewick::Lives::ILivesManager> lives_;
    std::function<void(const Charge&)> charged_;
    engine::Subscriptions subscriptions_;
};

}  // namespace apps::player
