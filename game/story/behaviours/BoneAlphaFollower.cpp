/*
 * Each LateUpdate reads the alpha of one named skeleton slot and writes it to the targets that
 * Start gathered for the chosen follower target. Described fields hold only paths, which Awake
 * turns into handles before Start picks the targets from them. The valid flag gates the copying:
 * while it is false, an update only tries to initialise again. The slot is looked up once and kept
 * together with the skeleton it came from.
 */
#include "game/story/behaviours/BoneAlphaFollower.h"

#include "engine/rendering/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonRenderer.h"
#include "game/story/decorations/DecorationFields.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UIWidget.h"

namespace story {

// The component references are registered as path strings, since the objects they lead to are
// looked up later by ResolvePaths.
void BoneAlphaFollower::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "boneName", &BoneAlphaFollower::boneName);
    registry.RegisterField(className, "followerTarget", &BoneAlphaFollower::followerTarget);
    registry.RegisterField(className, "skeletonRenderer", &BoneAlphaFollower::skeletonRendererPath);
    registry.RegisterField(className, "widget", &BoneAlphaFollower::widgetPath);
    registry.RegisterField(className, "particleSystemRoot", &BoneAlphaFollower::particleSystemRootPath);
    registry.RegisterField(className, "uiInstantiator", &BoneAlphaFollower::uiInstantiatorPath);
    registry.RegisterField(className, "instantiator", &BoneAlphaFollower::instantiatorPath);
}

// Runs its lookups once, on the first call, so a path that finds nothing then isn't tried again. A
// handle that a setter filled beforehand is kept, and its path is ignored.
void BoneAlphaFollower::ResolvePaths() {
    if (pathsResolved) return;
    pathsResolved = true;
    auto find = [this](const std::string& path) -> engine::GameObject* {
        if (path.empty()) return nullptr;
        engine::Transform* t = FindRelative(transform(), path);
        return t ? t->gameObject() : nullptr;
    };
    if (!skeletonRenderer)
        if (engine::GameObject* go = find(skeletonRendererPath)) skeletonRenderer = go->GetComponent<engine::SkeletonRenderer>();
    if (!widget)
        if (engine::GameObject* go = find(widgetPath)) widget = go->GetComponent<OmbrelUI::UIWidget>();
    if (!particleSystemRoot)
        if (engine::GameObject* go = find(particleSystemRootPath)) particleSystemRoot = go->transform();
    if (!instantiatorHost) {
        // Both instantiator kinds share one host handle, and the follower target decides which
        // path fills it; every value other than UIInstantiator reads instantiatorPath.
        const std::string& path = followerTarget == FollowerTarget::UIInstantiator ? uiInstantiatorPath : instantiatorPath;
        if (engine::GameObject* go = find(path)) instantiatorHost = go->GetComponent<OmbrelUI::InstantiatorBase>();
    }
}

void BoneAlphaFollower::SetSkeletonRenderer(engine::SkeletonRenderer* renderer) {
    skeletonRenderer = renderer;
    Initialize();
}

// This setter and the two below only store the source handle. Start turns it into the actual
// targets, so they have to be called before Start to take effect.
void BoneAlphaFollower::SetWidget(OmbrelUI::UIWidget* target) { widget = target; }
void BoneAlphaFollower::SetParticleSystemRoot(engine::Transform* root) { particleSystemRoot = root; }
void BoneAlphaFollower::SetInstantiator(OmbrelUI::InstantiatorBase* host) { instantiatorHost = host; }

// Forgets the cached slot, so the next valid update searches by name again, in whatever skeleton
// the renderer then has.
void BoneAlphaFollower::Initialize() {
    searchedSlot = false;
    bone = nullptr;
    engine::SkeletonRenderer* renderer = skeletonRenderer.Get();
    // The engine's renderer has no rebuild notification; an invalid one is initialised again
    // each frame instead, which also picks up a rebuilt skeleton.
    valid = renderer && renderer->valid();
}

void BoneAlphaFollower::Awake() {
    ResolvePaths();
    Initialize();
}

void BoneAlphaFollower::Start() {
    ResolvePaths();
    switch (followerTarget) {
        case FollowerTarget::UIWidget:
            uiWidgetToSet = widget;
            UpdateAlpha();
            break;
        case FollowerTarget::ParticleSystem:
            particleSystemsToSet.clear();
            if (engine::Transform* root = particleSystemRoot.Get()) {
                for (engine::ParticleSystem* p : root->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) particleSystemsToSet.emplace_back(p);
                // The alpha is written before the root is activated, so that systems which were
                // inactive don't first show with their own start alpha when the slot is already
                // readable.
                UpdateAlpha();
                root->gameObject()->SetActive(true);
            } else {
                UpdateAlpha();
            }
            break;
        case FollowerTarget::UIInstantiator:
        case FollowerTarget::Instantiator: {
            OmbrelUI::InstantiatorBase* host = instantiatorHost.Get();
            engine::GameObject* instance = host ? host->GetInstance() : nullptr;
            particleSystemsToSet.clear();
            if (instance) {
                // An instance may carry a widget, particle systems or both. A missing widget
                // leaves the handle empty, and SetAlpha skips it.
                uiWidgetToSet = instance->GetComponent<OmbrelUI::UIWidget>();
                for (engine::ParticleSystem* p : instance->GetComponentsInChildren<engine::ParticleSystem>(true)) particleSystemsToSet.emplace_back(p);
            }
            UpdateAlpha();
            if (instance) instance->SetActive(true);
            break;
        }
    }
}

void BoneAlphaFollower::LateUpdate() { UpdateAlpha(); }

// An invalid follower spends the call on initialising and copies nothing. If the renderer becomes
// valid in frame 10, that frame's call sets the flag and the copying starts with the next call.
void BoneAlphaFollower::UpdateAlpha() {
    if (!valid) {
        Initialize();
        return;
    }
    engine::SkeletonRenderer* renderer = skeletonRenderer.Get();
    engine::Skeleton* skeleton = renderer ? renderer->skeleton() : nullptr;
    if (!skeleton) {
        valid = false;
        return;
    }
    // The flag is set even when the name is empty or not found, so a missing slot costs one search
    // rather than one per frame, until Initialize clears it.
    if (!searchedSlot) {
        searchedSlot = true;
        bone = boneName.empty() ? nullptr : skeleton->FindSlot(boneName);
        boneSkeleton = skeleton;
    }
    // The slot pointer belongs to the skeleton it was found in, so it is read only while the
    // renderer still has that same skeleton.
    if (!bone || boneSkeleton != skeleton) return;
    SetAlpha(bone->color.a);
}

void BoneAlphaFollower::SetAlpha(float alpha) {
    if (OmbrelUI::UIWidget* w = uiWidgetToSet.Get()) w->SetAlpha(alpha);
    // The engine's particles carry one start colour: its colour stays, only the alpha follows.
    for (const auto& ref : particleSystemsToSet)
        if (engine::ParticleSystem* p = ref.Get()) p->startColor.a = alpha;
}

}  // namespace story
