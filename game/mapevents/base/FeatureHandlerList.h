// The one ordered list of feature-type handlers that start-up hands to the feature manager. Each
// map event fills its own slot; the slots keep the order the feature manager must see (it asks
// its handlers in registration order at every sync point), whatever order the events are built
// in. The handlers already registered before the map events follow, then the fade-to-black
// handler last.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {
class IFeatureManager;
}

namespace VantrelModules::MapEvents {

enum class EventSlot : int {
    LevelRush = 0,
    TreasureHunt,
    SlidesAndLadders,
    HotStreak,
    EndlessChallenge,
    FindTheDifference,
    OneLifeChallenge,
};

class FeatureHandlerList {
public:
    using HandlerPtr = std::shared_ptr<FeatureManager::IFeatureTypeHandler>;

    // std::invalid_argument for a null handler; std::logic_error for a slot filled twice, or
    // once the list was handed over.
    void Set(EventSlot slot, HandlerPtr handler);
    // A handler registered before the map events; joins after every slot.
    void AddExisting(HandlerPtr handler);
    // Filled slots in slot order, then the existing ones in the order added, then `last`.
    std::vector<HandlerPtr> Ordered(const HandlerPtr& last) const;
    // Hands the whole list once to RegisterFeatureHandlers (which refuses a second call itself);
    // the list takes no handler afterwards.
    void RegisterWith(FeatureManager::IFeatureManager& featureManager, const HandlerPtr& last);

private:
    static constexpr std::size_t kSlots = static_cast<std::size_t>(EventSlot::OneLifeChallenge) + 1;
    std::array<HandlerPtr, kSlots> slots_;
    std::vector<HandlerPtr> existing_;
    bool handedOver_ = false;
};

}  // namespace VantrelModules::MapEvents
