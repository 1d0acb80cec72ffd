// The side features' views the scripted player only reads and closes with their own button: the
// bonus drop's start view and its info view (the prize is left in the machine).
#pragma once

#include <string>

#include "apps/player/RunPlayer.h"
#include "engine/scene/GameObject.h"

namespace OmbrelUI {
class IUIView;
}

namespace apps::player {

class MapPlayerListener;

class SideViewsPlay {
public:
    SideViewsPlay(MapPlayerListener& listener, const char* command) : listener_(listener), command_(command) {}

    // True when one of the views had the frame.
    bool AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state);
    // Whether `top` is of a class of the views AfterFrame answers.
    static bool Answers(OmbrelUI::IUIView* top);

private:
    MapPlayerListener& listener_;
    const char* command_;
    engine::Ref<engine::Component> seen_;
    int wait_ = 0;
};

}  // namespace apps::player
