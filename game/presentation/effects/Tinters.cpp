// The in-level tinters and the level's tint colours.
#include "game/presentation/effects/Tinters.h"

#include "game/presentation/effects/SkeletonAnimation.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"

#include "engine/scene/GameObject.h"

namespace effects {

// Holds one shared set of tint colours, which three components copy to their own object on being
// enabled. The copy is made only then, so a later colour change shows once the component is
// enabled again. An object without the expected component is left alone.
LevelTintColors& LevelTintColors::Current() {
    static LevelTintColors colors;
    return colors;
}

void UIResourceQuadTinter::OnEnable() {
    if (auto* quad = GetComponent<OmbrelUI::UIResourceQuad>()) quad->SetColor(LevelTintColors::Current().GameUITintColor);
}

void UISpriteTinter::OnEnable() {
    if (auto* sprite = GetComponent<OmbrelUI::UISprite>()) sprite->SetColor(LevelTintColors::Current().GameUITintColor);
}

void UISpineTinter::OnEnable() {
    auto* animation = GetComponent<SkeletonAnimation>();
    // The skeleton is reached only once the animation reports itself valid.
    if (animation && animation->valid()) animation->skeleton()->SetColor(LevelTintColors::Current().GameSpineTintColor);
}

}  // namespace effects
