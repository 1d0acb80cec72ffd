/*
 * Answers the consent step one frame at a time: each call either lifts a pressed pointer, counts
 * down a wait, or makes one tap on the view found. The state kept between calls is the view last
 * seen, the frames left to wait and whether a press is still to be lifted.
 */
#include "apps/player/features/ConsentPlay.h"

#include <cstdio>

#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ObjectCast.h"
#include "game/consent/AgeInfoManager.h"
#include "game/consent/AgeInfoViews.h"

namespace apps::player {

namespace {

using VantrelModules::AgeInfo::AgeInfoView;
using VantrelModules::AgeInfo::UserConsentView;

// The view waiting for an answer: the age view first, as it is a consent view too.
UserConsentView* ShownConsentView(OmbrelUI::UIViewManager& views) {
    if (auto* age = engine::ObjectCast<AgeInfoView>(views.FindView(typeid(AgeInfoView))); age && !age->IsClosing()) return age;
    auto* consent = engine::ObjectCast<UserConsentView>(views.FindView(typeid(UserConsentView)));
    return consent && !consent->IsClosing() ? consent : nullptr;
}

}  // namespace

void ConsentPlay::AfterFrame() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
    if (!engine || !views) return;
    // A pointer pressed on a button is lifted in the next frame: the button acts on its release.
    if (lift_) {
        engine->input().ReleaseMouseButton(0);
        lift_ = false;
        wait_ = kAgeTapGap;
        return;
    }
    UserConsentView* view = ShownConsentView(*views);
    if (!view) return;
    // Another view restarts the delay. The pointer is only compared, never followed, so it may
    // outlast its view.
    if (view != view_) {
        view_ = view;
        wait_ = kTapDelayFrames;
    }
    // The count starts in the frame that sets it, so a new view is first tapped on its tenth call.
    // After a release the gap of 2 leaves one idle call before the next press.
    if (--wait_ > 0) return;
    if (auto* age = engine::ObjectCast<AgeInfoView>(view)) {
        auto gate = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::AgeInfo::AgeInfoManager>();
        const int threshold = gate ? gate->GetAgeThreshold() : 0;
        // The age is read again before each press, so the taps end by themselves once it is no
        // longer below the threshold. Without a manager the threshold is 0.
        if (age->SelectedAge() < threshold) {
            engine::Transform* button = age->transform()->Find("IncrementButton");
            lift_ = button && TapWithPointer(*engine, *views, *button->gameObject());
            if (!lift_) std::fprintf(stderr, "the age view's increase button cannot be tapped\n");
            return;
        }
        if (Click(*age, "ConfirmButton")) outcome_ = "AgeInfoView confirmed, age " + std::to_string(age->SelectedAge());
        return;
    }
    if (Click(*view, "ConfirmButton")) outcome_ = "UserConsentView confirmed";
}

}  // namespace apps::player
