// The story's class-table entries.
#include "game/story/StoryRegistration.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/KeyframeAnimation.h"
#include "game/story/effects/StoryClouds.h"
#include "game/story/effects/StoryStaticEffect.h"
#include "game/story/intro/StoryCharacter.h"
#include "game/story/intro/StoryIntroView.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "game/story/outro/StoryOutroView.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace story {

// Fills only the registry passed in and keeps nothing itself. The two views go through
// RegisterView, while the states types, the character and the two effects are plain components and
// only need Describe.
void RegisterStoryTypes(engine::ComponentRegistry& registry) {
    // RegisterView takes two names, and the same ClassName fills both here, as it does for the
    // outro below, so changing that constant changes both at once.
    OmbrelUI::RegisterView<StoryIntroView>(registry, std::string(StoryIntroView::ClassName), std::string(StoryIntroView::ClassName));
    registry.Describe<StoryIntroViewStates>();
    registry.Describe<StoryCharacter>();
    OmbrelUI::RegisterView<StoryOutroView>(registry, std::string(StoryOutroView::ClassName), std::string(StoryOutroView::ClassName));
    registry.Describe<StoryOutroViewStates>();
    registry.Describe<StoryClouds>();
    registry.Describe<StoryStaticEffect>();
    // The scenes' key-frame animations (harmless when the level dialogs described it already).
    engine::KeyframeAnimation::Describe(registry);
}

}  // namespace story
