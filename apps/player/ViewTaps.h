// The views' own buttons as the scripted player taps them, and the continue offers it looks for.
#pragma once

#include <string>

#include "engine/rendering/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/flow/continues/DeathTriggeredView.h"
#include "game/flow/continues/OutOfMovesView.h"
#include "game/rewards/presenter/SagaRewardsPresenter.h"
#include "game/rewards/view/SagaRewardView.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace apps::player {

using VantrelModules::PuzzleCore::LevelPlaying::CoinOfferView;
using VantrelModules::PuzzleCore::LevelPlaying::DeathTriggeredView;
using VantrelModules::PuzzleCore::LevelPlaying::OutOfMovesView;

// Taps the button on `object`; false when it has none.
inline bool Click(engine::GameObject& object) {
    auto* button = object.GetComponent<OmbrelUI::UIButton>();
    if (!button) return false;
    button->OnClick();
    return true;
}

// Taps the button at `path` under `root`; false when there is none.
inline bool Click(engine::Component& root, const std::string& path) {
    engine::Transform* found = root.transform()->Find(path);
    return found && Click(*found->gameObject());
}

// The wait between a view coming on top and the player's tap on it: a player taps what has
// appeared, not what is still opening. The view is held weakly, so a view that closed and a new
// one made at its address are told apart.
// Frames between two taps of the scripted player, and frames a tap has to take.
inline constexpr int kTapGapFrames = 10;

class ViewTapGap {
public:
    // `repeatEvery` frames: a view still there after its tap is tapped again that often (0: never).
    explicit ViewTapGap(int frames = kTapGapFrames, int repeatEvery = 0) : frames_(frames), repeatEvery_(repeatEvery) {}

    // Each frame with `view` on top: true on the frame it first shows and the `frames` after it,
    // and once it was tapped (until another view comes, or until the repeat is due); false when
    // the tap is due.
    bool Waiting(engine::Component& view) {
        if (seen_.Get() != &view) {
            seen_ = engine::Ref<engine::Component>(&view);
            wait_ = frames_;
            tapped_ = false;
            taps_ = 0;
            return true;
        }
        if (!tapped_) return --wait_ > 0;
        if (repeatEvery_ <= 0 || --repeatWait_ > 0) return true;
        tapped_ = false;
        return false;
    }
    // The view took its tap: it waits until another view comes or the repeat is due.
    void Tapped() {
        tapped_ = true;
        ++taps_;
        repeatWait_ = repeatEvery_;
    }
    // The taps the view on top has taken.
    int Taps() const { return taps_; }
    // The same view waits a gap once more (a tap changed it in place).
    void Again() {
        wait_ = frames_;
        tapped_ = false;
    }
    // The next view counts as new, even one at the same address.
    void Forget() { seen_ = {}; }
    engine::Component* Seen() const { return seen_.Get(); }

private:
    int frames_;
    int repeatEvery_;
    engine::Ref<engine::Component> seen_;
    int wait_ = 0;
    int repeatWait_ = 0;
    int taps_ = 0;
    bool tapped_ = false;
};

// Presses the pointer on `target` through the camera that shows its layer, as a finger would (it is
// lifted in a later frame); false when no camera shows it.
inline bool TapWithPointer(engine::Engine& engine, OmbrelUI::UIViewManager& views, engine::GameObject& target) {
    OmbrelUI::UICamera* camera = views.FindCameraFromObjectLayer(target.layer());
    engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!lens) return false;
    engine.input().SetMousePosition(lens->WorldToScreenPoint(target.transform()->position()));
    engine.input().PressMouseButton(0);
    return true;
}

// The present of a reward view that waits for the player's tap (its tap hint shows and it has not
// been pressed); none otherwise.
inline rewards::SagaVisualGift* GiftWaitingForTap(VantrelModules::Rewards::RewardViewBase& view) {
    VantrelModules::Rewards::SagaRewardsPresenter* presenter = view.rewardsPresenter.Get();
    rewards::SagaVisualGift* gift = presenter ? presenter->VisualGift() : nullptr;
    OmbrelUI::UILabel* hint = presenter ? presenter->Elements().tapToOpenText.Get() : nullptr;
    if (!gift || presenter->HasBeenPressed() || !hint || !hint->gameObject()->activeInHierarchy()) return nullptr;
    return gift;
}

// A continue offer on top of the view stack: the out-of-moves offer or the death-triggered one,
// none for any other view.
struct ShownOffer {
    CoinOfferView* view = nullptr;
    bool death = false;
    explicit operator bool() const { return view != nullptr; }
};
inline ShownOffer OfferOnTop(OmbrelUI::IUIView* top) {
    if (auto* death = engine::ObjectCast<DeathTriggeredView>(top)) return {death, true};
    return {engine::ObjectCast<OutOfMovesView>(top), false};
}
// The death-triggered offer's buttons: its buy button plays on with the shield; its dismiss
// button declines, and declines again once the lose-a-life panel shows inside the offer.
inline constexpr const char* kDeathOfferBuy = "BuyButton";
inline constexpr const char* kDeathOfferDecline = "DismissButton";

}  // namespace apps::player
