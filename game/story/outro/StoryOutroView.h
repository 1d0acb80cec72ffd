// StoryOutroView: the map shown for the first time after the story level. Its object carries
// the outro's machine with its one scene.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/KeyframeAnimation.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/story/effects/StoryClouds.h"
#include "game/story/machine/StoryState.h"
#include "game/story/machine/StoryStateMachine.h"
#include "game/story/outro/StoryMapStage.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace screens {
class IFlow;
}

namespace story {

class StoryOutroView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "StoryOutroView";

    struct StoryOutroViewParameters {
        std::function<void()> done;
        std::shared_ptr<screens::IFlow> mainMapFlow;
    };

    StoryOutroView();

    std::optional<StoryOutroViewParameters> parameters;
    // The map of the main-map flow; the boot's screens fill it before the view starts.
    std::shared_ptr<IStoryMapStage> map;

    void PlayClicked() { CloseView(); }
    // Calls done once, however often it is asked.
    void CloseView();

protected:
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    bool doneCalled_ = false;
};

class ShowMap final : public StoryState {
public:
    static constexpr float kScrollDistance = 2000.0f;
    static constexpr float kDotsSeconds = 11.0f;
    static constexpr float kPopSeconds = 0.5f;

    StoryOutroView* view = nullptr;
    engine::Ref<engine::Transform> octopusTransform;
    engine::Ref<engine::Transform> shipPlatform;
    // The platform sinks by this height (its element's).
    float shipPlatformHeight = 0.0f;
    engine::Ref<StoryClouds> clouds;
    engine::Ref<engine::KeyframeAnimation> octopusAnimation;

    void Enter() override;
    void Exit() override;
    // A scene cut short (the view closed early) is never left: it gives the avatar location
    // back here.
    void Destroy() override;
    Fibers::Coroutine Logic() override { return Play(this); }

private:
    void GiveAvatarLocationBack();
    [[nodiscard]] static Fibers::Coroutine Play(ShowMap* self);
    [[nodiscard]] static Fibers::Coroutine Sequence(ShowMap* self, engine::Vector2 start, engine::Vector2 end);
    [[nodiscard]] static Fibers::Coroutine Dots(ShowMap* self);
    [[nodiscard]] Fibers::Coroutine Scroll(engine::Vector2 from, engine::Vector2 to, float seconds) const;
    void ScrollTo(engine::Vector2 offset) const;

    std::shared_ptr<IStoryMapStage> map;
    std::shared_ptr<screens::IFlow> mainMapFlow;
    bool avatarLocationDisabled_ = false;
};

class StoryOutroViewStates final : public StoryStateMachine {
public:
    static constexpr std::string_view ClassName = "StoryOutroViewStates";
    ShowMap showMap;
    std::vector<StoryState*> GetStates() override { return {&showMap}; }
    // Parts a template leaves unset, by name under the view: the pivot "ShowMap" with
    // "ShowMap/OctopusHolder/Octopus" (its key-frame animation on it), "ShowMap/ShipPlatform"
    // (sinking by its element's height) and "ShowMap/Clouds".
    void FillInScenes() override;
};

}  // namespace story
