/*
 * Gathers handlers in fixed slots and an append-only list, then flattens both into one sequence
 * for the feature manager. Set and AddExisting share the handedOver_ flag, which RegisterWith
 * raises, so filling must come first.
 */
#include "game/mapevents/base/FeatureHandlerList.h"

#include <stdexcept>

#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::MapEvents {

void FeatureHandlerList::Set(EventSlot slot, HandlerPtr handler) {
    if (!handler) throw std::invalid_argument("FeatureHandlerList needs a handler");
    if (handedOver_) throw std::logic_error("The feature handlers were handed over already");
    // at() throws std::out_of_range for a value outside the enum's slots.
    HandlerPtr& place = slots_.at(static_cast<std::size_t>(slot));
    if (place) throw std::logic_error("The feature handler slot is filled already");
    place = std::move(handler);
}

void FeatureHandlerList::AddExisting(HandlerPtr handler) {
    if (!handler) throw std::invalid_argument("FeatureHandlerList needs a handler");
    if (handedOver_) throw std::logic_error("The feature handlers were handed over already");
    existing_.push_back(std::move(handler));
}

std::vector<FeatureHandlerList::HandlerPtr> FeatureHandlerList::Ordered(const HandlerPtr& last) const {
    std::vector<HandlerPtr> ordered;
    // Unfilled slots leave no gap: with slots 3 and 0 filled, one existing handler and a last one,
    // the result has four entries, slot 0 first.
    for (const HandlerPtr& handler : slots_)
        if (handler) ordered.push_back(handler);
    ordered.insert(ordered.end(), existing_.begin(), existing_.end());
    if (last) ordered.push_back(last);
    return ordered;
}

void FeatureHandlerList::RegisterWith(FeatureManager::IFeatureManager& featureManager, const HandlerPtr& last) {
    const std::vector<HandlerPtr> ordered = Ordered(last);
    // Raised before the call, so the list stays closed even if registration throws.
    handedOver_ = true;
    featureManager.RegisterFeatureHandlers(ordered);
}

}  // namespace VantrelModules::MapEvents
