// The tapered sprite: the nine-slice fill narrowed towards the bottom.
#include "ui/toolkit/text/UITaperedSprite.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/widgets/UITaperModifier.h"

namespace OmbrelUI {

void UITaperedSprite::OnFill(MeshData& meshData) {
    FillSliced(meshData);
    UITaperModifier::Taper(meshData.verts, taperAmount);
}

void UITaperedSprite::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UISprite::DescribeFields(registry, className);
    registry.RegisterField(className, "taperAmount", &UITaperedSprite::taperAmount);
}

}  // namespace OmbrelUI
