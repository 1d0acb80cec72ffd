// UIToolkitContext: the toolkit state that lasts for one run of the game (resting places of shaken
// cameras, loaded atlases and fonts, cached override properties), with a reset between runs.
#pragma once

#include "engine/math/Math.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Object.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace OmbrelUI {

class UIAtlas;
class UIFont;
class UIFontStyle;
class UICamera;
struct ComponentPropertyInfo;

// Keyed by handles, never by addresses or recycled ids: a camera made where a destroyed one lived
// starts afresh. Main thread only.
class UIToolkitContext {
public:
    static UIToolkitContext& Current();
    // Forgets everything (a new run, a test).
    static void Reset();

    // The resting local position of each UI camera a shake has seen; none for a camera not seen
    // (or one destroyed since). Entries of destroyed cameras are dropped as they are met.
    const engine::Vector2* RestingPosition(const UICamera* camera);
    void SetRestingPosition(UICamera* camera, engine::Vector2 position);
    int RestingPositionCount();
    bool isShaking = false;

    // Atlases by resource path, loaded once per run.
    std::map<std::string, std::shared_ptr<UIAtlas>, std::less<>> atlases;
    // Fonts by resource path, loaded once per run.
    std::map<std::string, std::shared_ptr<UIFont>, std::less<>> fonts;
    // Label styles by resource path, loaded once per run.
    std::map<std::string, std::shared_ptr<UIFontStyle>, std::less<>> fontStyles;
    // Override properties per instance id (ids are not reused within a run).
    std::map<int, std::shared_ptr<const std::vector<ComponentPropertyInfo>>> propertyInfoCache;
    // The sprite material for pictures that cannot be drawn.
    std::shared_ptr<engine::Material> missingSpriteMaterial;

private:
    void DropDestroyedCameras();
    std::vector<std::pair<engine::Ref<UICamera>, engine::Vector2>> restingPositions;
};

}  // namespace OmbrelUI
