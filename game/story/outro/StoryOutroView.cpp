// The outro: the map scrolled a long way down and back while the clouds part, the level dots
// appearing below the octopus, then the avatar and the buttons popping in.
#include "game/story/outro/StoryOutroView.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberEnvironment.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"

#include <any>

namespace story {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector2;
using engine::Vector3;

namespace {
engine::AnimationCurve EaseInOut() { return engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f); }

// Sets the object first and then descends through its children, so the whole subtree ends up on
// one layer.
void SetLayerRecursively(engine::Transform* transform, int layer) {
    transform->gameObject()->SetLayer(layer);
    for (engine::Transform* child : transform->children()) SetLayerRecursively(child, layer);
}
}  // namespace

// Registered on construction, so the handler exists before the machine binds CloseButton to this
// message. The button and the end of the scene thus both close through CloseView.
StoryOutroView::StoryOutroView() { OnMessage("PlayClicked", [this] { PlayClicked(); }); }

void StoryOutroView::ViewLoad(const OmbrelUI::ViewParameters& viewParameters) {
    // Clears what an earlier load left, so a view loaded again can neither call an old done nor
    // treat the new one as already called.
    parameters.reset();
    doneCalled_ = false;
    // Only the first parameter is looked at, and it must hold exactly a StoryOutroViewParameters.
    // Otherwise parameters stays empty and CloseView just closes.
    if (!viewParameters.empty())
        if (const auto* record = std::any_cast<StoryOutroViewParameters>(&viewParameters.front())) parameters = *record;
}

void StoryOutroView::CloseView() {
    if (!doneCalled_ && parameters && parameters->done) {
        // Set before the call, so that a done which leads back into CloseView doesn't call itself
        // a second time.
        doneCalled_ = true;
        parameters->done();
    }
    Close(0);
}

// Runs before the machine starts. Each part is looked up only while unset, so values from the
// template take precedence.
void StoryOutroViewStates::FillInScenes() {
    engine::Transform* root = transform();
    widgets::template_parts::Bind(*this, "CloseButton", gameObject(), "PlayClicked");
    if (!showMap.view) showMap.view = GetComponent<StoryOutroView>();
    auto part = [root](std::string_view path) { return root->Find(path); };
    if (!showMap.pivot)
        if (engine::Transform* pivot = part("ShowMap")) showMap.pivot = pivot->gameObject();
    if (!showMap.octopusTransform) showMap.octopusTransform = part("ShowMap/OctopusHolder/Octopus");
    // Depends on the line above: the animation is searched on the octopus, whether that was preset
    // or just found.
    if (!showMap.octopusAnimation && showMap.octopusTransform)
        showMap.octopusAnimation = showMap.octopusTransform->gameObject()->GetComponent<engine::KeyframeAnimation>();
    if (!showMap.shipPlatform)
        if (engine::Transform* platform = part("ShowMap/ShipPlatform")) {
            showMap.shipPlatform = platform;
            // The height is read only together with a platform found here; a preset platform keeps
            // the shipPlatformHeight it came with.
            if (auto* element = platform->gameObject()->GetComponent<OmbrelUI::UIElement>())
                showMap.shipPlatformHeight = element->Size().y;
        }
    if (!showMap.clouds)
        if (engine::Transform* clouds = part("ShowMap/Clouds")) showMap.clouds = clouds->gameObject()->GetComponent<StoryClouds>();
}

// Clears the stage for the reveal: buttons, spawned objects and avatars are hidden and the map is
// scrolled to its origin. Play brings the buttons and avatars back at its end.
void ShowMap::Enter() {
    StoryState::Enter();
    map = view ? view->map : nullptr;
    // Holding the shared pointer keeps the flow alive while the scene plays; Exit and Destroy
    // release it.
    if (view && view->parameters) mainMapFlow = view->parameters->mainMapFlow;
    if (!map) return;
    if (engine::GameObject* buttons = map->ButtonsParent()) buttons->SetActive(false);
    map->SetScroll({0.0f, 0.0f});
    for (engine::GameObject* spawned : map->SpawnedWithoutEndPiece()) spawned->SetActive(false);
    if (engine::GameObject* avatars = map->AvatarRoot()) avatars->SetActive(false);
    map->SetAvatarLocationEnabled(false);
    // Remembers that this scene owes the map a re-enable, so that Destroy on a scene never entered
    // changes nothing.
    avatarLocationDisabled_ = true;
}

void ShowMap::Exit() {
    StoryState::Exit();
    GiveAvatarLocationBack();
    mainMapFlow.reset();
}

// After a normal finish this runs as well, following Exit. The flag and the empty pointer make the
// second pass harmless.
void ShowMap::Destroy() {
    StoryState::Destroy();
    GiveAvatarLocationBack();
    mainMapFlow.reset();
}

void ShowMap::GiveAvatarLocationBack() {
    if (!avatarLocationDisabled_) return;
    avatarLocationDisabled_ = false;
    if (map) map->SetAvatarLocationEnabled(true);
}

// Moves the panel and the map view's parent together, with opposite signs: an offset of y = -2000
// puts the parent at y = 2000. Its x and z are kept. The map must not be null, which Play checks
// before anything scrolls.
void ShowMap::ScrollTo(Vector2 offset) const {
    map->SetScroll(offset);
    if (engine::Transform* mapView = map->MapView())
        if (engine::Transform* parent = mapView->parent()) {
            Vector3 local = parent->localPosition();
            local.y = -offset.y;
            parent->SetLocalPosition(local);
        }
}

Coroutine ShowMap::Scroll(Vector2 from, Vector2 to, float seconds) const {
    const ShowMap* self = this;
    // The returned routine outlives this call, so the step captures the scene pointer and copies
    // of both offsets. Halfway from y = 0 to -2000 it scrolls to -1000.
    auto lerp = [self, from, to](float t) { self->ScrollTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}); };
    return FiberAnimation::Animate(seconds, EaseInOut(), std::move(lerp), false);
}

// The timeline: 2 s of waiting, 2 s of clouds, 3 s for the octopus, 5 s of scrolling out and 3 s
// back, 15 s in all. Dots runs beside it for 11 s.
Coroutine ShowMap::Sequence(ShowMap* self, Vector2 start, Vector2 end) {
    co_yield FiberHelper::Wait(2.0f);
    if (StoryClouds* clouds = self->clouds.Get()) {
        Coroutine part = clouds->AnimateCloudsApart(2.0f);
        co_yield std::move(part);
    } else {
        // Takes as long as the clouds would, so the later steps keep their timing without them.
        co_yield FiberHelper::Wait(2.0f);
    }
    if (engine::KeyframeAnimation* octopus = self->octopusAnimation.Get()) octopus->Play();
    co_yield FiberHelper::Wait(3.0f);
    {
        // An empty wait stands in when there is no platform, so RunParallel gets two routines
        // either way.
        Coroutine sink = FiberHelper::Wait(0.0f);
        if (engine::Transform* platform = self->shipPlatform.Get()) {
            const Vector3 from = platform->localPosition();
            // The sinking takes 2.4 s of the 5 s scroll. From y = 100 with a height of 40 it ends
            // at y = 60.
            sink = FiberAnimation::MoveLocalTransform(platform, from, from - Vector3{0.0f, self->shipPlatformHeight, 0.0f}, EaseInOut(), 2.4f);
        }
        Coroutine both = FiberHelper::RunParallel(self->Scroll(start, end, 5.0f), std::move(sink));
        co_yield std::move(both);
    }
    Coroutine back = self->Scroll(end, start, 3.0f);
    co_yield std::move(back);
}

Coroutine ShowMap::Dots(ShowMap* self) {
    float elapsed = 0.0f;
    while (elapsed < kDotsSeconds) {
        const float octopusY = self->octopusTransform ? self->octopusTransform->position().y : 0.0f;
        // The dots are asked for anew each frame, so ones spawned during the scroll are included.
        // Each is switched both ways by comparing world heights.
        for (engine::GameObject* dot : self->map->LevelDots()) dot->SetActive(dot->transform()->position().y < octopusY);
        co_yield nullptr;
        // Added after the yield, so the first pass acts at once and each later one counts the time
        // of its own frame.
        elapsed += Fibers::Environment().DeltaTime();
    }
}

Coroutine ShowMap::Play(ShowMap* self) {
    if (!self->map) co_return;
    IStoryMapStage& map = *self->map;
    const Vector2 start = map.ScrollOffset();
    const Vector2 end = start + Vector2{0.0f, -kScrollDistance};
    // Enter moved only the panel; this also brings the map view's parent into line before the view
    // copies the map's position below.
    self->ScrollTo(start);
    engine::Transform* mapView = map.MapView();
    if (self->view && mapView)
        if (engine::Transform* viewParent = self->view->transform()->parent()) viewParent->SetLocalPosition(mapView->localPosition());
    if (engine::Transform* octopus = self->octopusTransform.Get()) {
        // Left at the scene root, it no longer scrolls with the view.
        if (engine::Transform* octopusParent = octopus->parent()) {
            octopusParent->SetParent(nullptr, true);
            // The whole holder is moved, so all of it takes the map view's layer.
            if (mapView) SetLayerRecursively(octopusParent, mapView->gameObject()->layer());
        }
    }
    {
        Coroutine both = FiberHelper::RunParallel(Sequence(self, start, end), Dots(self));
        co_yield std::move(both);
    }
    // Asked for again because the buttons may not have existed yet when the scene was entered.
    engine::GameObject* buttons = map.ButtonsParent();
    if (buttons) {
        // Stretched before being shown, so the buttons first appear at the scale from which their
        // pop starts.
        buttons->transform()->SetLocalScale({1.0f, 1.5f, 1.0f});
        buttons->SetActive(true);
    }
    if (engine::GameObject* avatars = map.AvatarRoot()) avatars->SetActive(true);
    if (engine::GameObject* marker = map.ProgressMarker()) marker->SetActive(false);
    if (engine::Transform* avatar = map.PlayerAvatar()) {
        Coroutine pop = FiberAnimation::ScaleTransform(avatar, Vector3{0.001f, 0.001f, 0.001f}, Vector3{1.0f, 1.0f, 1.0f}, EaseInOut(),
                                                       kPopSeconds);
        co_yield std::move(pop);
    }
    if (buttons) {
        Coroutine pop = FiberAnimation::ScaleTransform(buttons->transform(), Vector3{1.0f, 1.5f, 1.0f}, Vector3{1.0f, 1.0f, 1.0f},
                                                       EaseInOut(), kPopSeconds);
        co_yield std::move(pop);
    }
    // Comes before the machine calls Exit, so done runs while the avatar location is still
    // disabled. If the player has already closed the view, done isn't called again.
    if (self->view) self->view->CloseView();
}

}  // namespace story
