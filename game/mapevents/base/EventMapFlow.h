// The map of an event with levels of its own: a saga map flow over the event's map identifier,
// without friends on it, that shows the event's overlay while it has the screen and ends when the
// overlay's exit (or the back key) is pressed or the event says so.
#pragma once

#include <functional>

#include "game/map/core/MapFlow.h"

namespace VantrelModules::MapEvents {

// The overlay of an event's map (time left, lives, exit); `exitClicked` runs on the exit button
// and the back key. Closed with CloseMapButtonView.
// Port: filled by each event's views (the treasure hunt's ViewManagerTreasureHuntViews); stand-in:
// tests/game/mapevents/treasurehunt/TreasureHuntFakes.h (RecordingViews).
class IEventMapOverlay {
public:
    virtual ~IEventMapOverlay() = default;
    virtual void ShowMapButtonView(std::function<void()> exitClicked) = 0;
    virtual void CloseMapButtonView() = 0;
};

class EventMapFlow : public SagaCore::MapFlow {
public:
    using MapFlow::MapFlow;

    FriendsAvatarInfos CreateFriendsAvatarInfos() override { return {}; }
    Fibers::Coroutine AfterScreenAcquired() override;
    void AfterScreenLost() override;
    bool Ended() const { return ended_; }

protected:
    // The event's overlay; it outlives the flow.
    virtual IEventMapOverlay& Overlay() = 0;
    // Ends the flow: the map closes.
    void End();

private:
    bool overlayShown_ = false;
    bool ended_ = false;
};

}  // namespace VantrelModules::MapEvents
