// BoneAlphaFollower: copies a skeleton slot's transparency onto a widget, the particle systems
// under a root, or the instance of an instantiator, after every frame's updates.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class ParticleSystem;
class Skeleton;
class SkeletonRenderer;
class Transform;
struct Slot;
}  // namespace engine
namespace OmbrelUI {
class InstantiatorBase;
class UIWidget;
}  // namespace OmbrelUI

namespace story {

class BoneAlphaFollower : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BoneAlphaFollower";
    // "boneName", "followerTarget", and paths from this object: "skeletonRenderer", "widget",
    // "particleSystemRoot", "uiInstantiator", "instantiator".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class FollowerTarget { UIWidget = 0, ParticleSystem = 1, UIInstantiator = 2, Instantiator = 3 };

    std::string boneName;
    FollowerTarget followerTarget = FollowerTarget::UIWidget;
    std::string skeletonRendererPath, widgetPath, particleSystemRootPath, uiInstantiatorPath, instantiatorPath;

    engine::SkeletonRenderer* SkeletonRenderer() const { return skeletonRenderer.Get(); }
    // Re-initialises the follower on the new renderer.
    void SetSkeletonRenderer(engine::SkeletonRenderer* renderer);
    void SetWidget(OmbrelUI::UIWidget* target);
    void SetParticleSystemRoot(engine::Transform* root);
    void SetInstantiator(OmbrelUI::InstantiatorBase* host);
    bool Valid() const { return valid; }
    // The slot's alpha onto every target.
    void UpdateAlpha();
    void SetAlpha(float alpha);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Initialize();
    void ResolvePaths();

    engine::Ref<engine::SkeletonRenderer> skeletonRenderer;
    engine::Ref<OmbrelUI::UIWidget> widget;
    engine::Ref<engine::Transform> particleSystemRoot;
    engine::Ref<OmbrelUI::InstantiatorBase> instantiatorHost;
    bool valid = false;
    bool searchedSlot = false;
    engine::Slot* bone = nullptr;
    const engine::Skeleton* boneSkeleton = nullptr;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystemsToSet;
    engine::Ref<OmbrelUI::UIWidget> uiWidgetToSet;
    bool pathsResolved = false;
};

}  // namespace story
