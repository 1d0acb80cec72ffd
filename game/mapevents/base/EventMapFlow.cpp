#include "game/mapevents/base/EventMapFlow.h"

namespace VantrelModules::MapEvents {

Fibers::Coroutine EventMapFlow::AfterScreenAcquired() {
    EventMapFlow* self = this;
    // The flow outlives its overlay: the overlay is closed as the flow loses the screen.
    Overlay().ShowMapButtonView([self] { self->End(); });
    overlayShown_ = true;
    return {};
}

void EventMapFlow::AfterScreenLost() {
    if (!overlayShown_) return;
    overlayShown_ = false;
    Overlay().CloseMapButtonView();
}

void EventMapFlow::End() {
    ended_ = true;
    EndThisFlow();
}

}  // namespace VantrelModules::MapEvents
