/*
 * Closes the two bonus drop views with their own buttons, holding each for a tap gap first; seen_
 * and wait_ carry that countdown from frame to frame.
 */
#include "apps/player/features/SideViewsPlay.h"

#include <cstdio>

#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/scene/ObjectCast.h"
#include "game/sidefeatures/bonusdrop/BonusDropViews.h"

namespace apps::player {

// Keep in step with the casts in AfterFrame, which handles these same two classes.
bool SideViewsPlay::Answers(OmbrelUI::IUIView* top) {
    return engine::ObjectCast<VantrelModules::BonusDrop::BonusDropStartView>(top) || engine::ObjectCast<VantrelModules::BonusDrop::BonusDropInfoView>(top);
}

bool SideViewsPlay::AfterFrame(OmbrelUI::IUIView* top, IRunPlayer::State& state) {
    namespace BD = VantrelModules::BonusDrop;
    auto* start = engine::ObjectCast<BD::BonusDropStartView>(top);
    OmbrelUI::UIView* view = start ? static_cast<OmbrelUI::UIView*>(start) : engine::ObjectCast<BD::BonusDropInfoView>(top);
    if (!view || view->IsClosing()) return false;
    if (seen_.Get() != view) {
        seen_ = engine::Ref<engine::Component>(view);
        // A different view restarts the count, so an info view following the start view gets its
        // full gap. With a gap of 3, the tap would fall on the third frame after this one.
        wait_ = MapPlayer::kTapGap;
        return true;
    }
    // Again a tap gap later while it stays (a tap the view's animation held off).
    if (--wait_ > 0) return true;
    wait_ = MapPlayer::kTapGap;
    const char* button = start ? "DismissButton" : "CloseButton";
    listener_.Line(std::string("bonus drop  ") + (start ? "start" : "info") + " view closed " + button);
    if (!Click(*view, button)) {
        std::fprintf(stderr, "%s: the bonus drop's view has no %s\n", command_, button);
        state = IRunPlayer::State::Stuck;
    }
    return true;
}

}  // namespace apps::player
