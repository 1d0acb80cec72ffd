// The toolkit's shared state (cameras, debug data, project settings, textures, context, view type
// names), cleared when a test's screens are made and again when they go.
#pragma once

#include "engine/rendering/TextureResources.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/OmbrelUIDebugData.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace toolkit_test {

struct ClearedToolkitState {
    ClearedToolkitState() { Clear(); }
    ~ClearedToolkitState() { Clear(); }
    static void Clear() {
        OmbrelUI::UICamera::ResetStaticState();
        OmbrelUI::OmbrelUIDebugData::Reset();
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        engine::TextureResources::Reset();
        OmbrelUI::UIToolkitContext::Reset();
        OmbrelUI::UIViewTypeNames::Reset();
    }
};

}  // namespace toolkit_test
