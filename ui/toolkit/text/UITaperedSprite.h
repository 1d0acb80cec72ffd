// UITaperedSprite: a sprite whose bottom narrows towards its centre.
#pragma once

#include "ui/toolkit/text/UISprite.h"

namespace OmbrelUI {

class UITaperedSprite : public UISprite {
public:
    static constexpr std::string_view ClassName = "UITaperedSprite";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    // 0 keeps the sprite, 1 brings the bottom edge to a point.
    float taperAmount = 0.0f;

protected:
    void OnFill(MeshData& meshData) override;
};

}  // namespace OmbrelUI
