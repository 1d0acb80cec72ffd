// What the view-stack animation reads on a view's tree: the animators it runs when other views
// cover and uncover the view, the trigger a covering view carries, and the pause a view asks for
// before the views below it come back.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace VantrelModules::GameCore::ViewStackAnimation {

// An animator the view-stack animation runs on a covered or uncovered view. Implemented by
// components, whose view's tree keeps them alive while the coroutines run.
class IViewAnimateAtStackChange {
public:
    virtual ~IViewAnimateAtStackChange() = default;
    virtual Fibers::Coroutine AnimateIn() = 0;
    virtual Fibers::Coroutine AnimateOut() = 0;
    // False: only the first animator of this class in a view runs.
    virtual bool SupportsMultiplePerView() const = 0;
};

class IViewStackAnimationTrigger {
public:
    virtual ~IViewStackAnimationTrigger() = default;
    // The walk down the stack stops before this view: neither it nor those below it move.
    virtual bool IgnoreOtherTriggers() const = 0;
    // The views this one covers lose their backfill quads while covered.
    virtual bool DisableOtherBackfillQuads() const = 0;
};

// On a view's own object: pushing the view animates the views below it out, popping it brings
// them back; a view carrying one also ends the walk of a trigger above it.
class ViewStackAnimationTrigger : public engine::Behaviour, public IViewStackAnimationTrigger {
public:
    static constexpr std::string_view ClassName = "ViewStackAnimationTrigger";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool IgnoreOtherTriggers() const override { return ignoreOtherTriggers; }
    bool DisableOtherBackfillQuads() const override { return disableOtherBackfillQuads; }

    bool ignoreOtherTriggers = false;
    bool disableOtherBackfillQuads = false;
};

// On a view's own object: once the view is popped, animations in that start within
// `delayDuration` seconds wait that long first.
class ViewStackDelayNextAnimateIn : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "ViewStackDelayNextAnimateIn";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float DelayDuration() const { return delayDuration; }

    float delayDuration = 0.0f;
};

}  // namespace VantrelModules::GameCore::ViewStackAnimation

namespace VantrelModules::GameCore::TemplateAssets {

// Which asset a template was made from; nothing reads it while the game runs.
struct AssetGuidReference {
    std::string assetGuid;
};

// Marks an object template with its version and the asset it was made from; nothing reads it
// while the game runs.
class AssetVersion : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "AssetVersion";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    int Version() const { return version; }

    int version = 0;
    AssetGuidReference originAsset;
};

}  // namespace VantrelModules::GameCore::TemplateAssets
