#include "game/presentation/views/LevelStartDialog.h"

#include "core/reflection/Registry.h"
#include "engine/scene/GameObject.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <charconv>
#include <string>

namespace leveldialogs {

namespace {

// An integer payload, or its decimal text; 0 for anything else.
int PayloadAsInt(const std::any& payload) {
    if (const int* value = std::any_cast<int>(&payload)) return *value;
    if (const std::string* text = std::any_cast<std::string>(&payload)) {
        int value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error == std::errc() && end == text->data() + text->size()) return value;
    }
    return 0;
}

}  // namespace

void LevelStartDialog::SetStars(int numStars, int numHardStars) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        OmbrelUI::UISprite* sprite = stars[i].sprite.Get();
        if (!sprite) continue;
        const int index = static_cast<int>(i);
        sprite->gameObject()->SetActive(index < numStars);
        sprite->SetSpriteName(index < numHardStars ? stars[i].hardSpriteName : stars[i].normalSpriteName);
    }
}

void LevelStartDialog::HandlePlayClicked(const OmbrelUI::UIEvent&) { clickedPlay_(); }
void LevelStartDialog::HandleClosedClicked(const OmbrelUI::UIEvent&) { clickedDismiss_(); }
void LevelStartDialog::HandleCheatClicked(const OmbrelUI::UIEvent& e) { clickedCheat_(PayloadAsInt(e.payload)); }

void DifficultyConfig::Describe(core::reflection::Registry& registry) {
    Vantrel::RegisterConfigSection<DifficultyConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(DifficultyConfig, ShowLevelDifficulty);
}

}  // namespace leveldialogs
