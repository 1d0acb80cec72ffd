/*
 * Connects the level start template to typed events. Awake looks up the parts the template left
 * unset and aims its buttons at message names; the constructors map those names to handlers, and
 * the handlers raise the events that subscribers listen to. The booster list has to be filled
 * before the last loop of Awake, which wires the buttons in it. SetStars works on the star list
 * gathered there and changes nothing while that list is empty.
 */
#include "game/presentation/views/LevelStartDialog.h"

#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/labels/UILabel.h"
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
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the
    // payload can be tried as one type after the other.
    if (const int* value = std::any_cast<int>(&payload)) return *value;
    if (const std::string* text = std::any_cast<std::string>(&payload)) {
        int value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // The whole text has to be a number that fits an int: "12" gives 12, while "12a" stops
        // before the "a" and falls through to 0, as a number too large does.
        if (error == std::errc() && end == text->data() + text->size()) return value;
    }
    return 0;
}

// The sprite a star shows on a Hard level: its normal sprite's name with this suffix, unless the
// template says otherwise.
constexpr std::string_view kHardStarSuffix = "Hard";

}  // namespace

BoosterButton::BoosterButton() { OnMessage("ButtonClicked", [this] { HandleClicked(); }); }

void BoosterButton::Describe(engine::ComponentRegistry& registry) {
    registry.Describe<BoosterButton>();
    registry.RegisterField(ClassName, "BoosterId", &BoosterButton::BoosterId);
}

void BoosterButton::HandleClicked() {
    if (!TakesTaps) return;
    // Subscribers get a reference, so the copy keeps the id steady for the later ones even if an
    // earlier one writes BoosterId.
    const std::string id = BoosterId;
    clicked_(id);
}

LevelStartDialog::LevelStartDialog() {
    // These names must match the strings Awake binds. The cheat message is not bound there, so its
    // sender has to name it and carry the payload itself.
    OnMessage<OmbrelUI::UIEvent>("HandlePlayClicked", [this](const OmbrelUI::UIEvent& e) { HandlePlayClicked(e); });
    OnMessage<OmbrelUI::UIEvent>("HandleClosedClicked", [this](const OmbrelUI::UIEvent& e) { HandleClosedClicked(e); });
    OnMessage<OmbrelUI::UIEvent>("HandleCheatClicked", [this](const OmbrelUI::UIEvent& e) { HandleCheatClicked(e); });
}

void LevelStartDialog::Describe(engine::ComponentRegistry& registry) {
    registry.Describe<LevelStartDialog>();
    BoosterButton::Describe(registry);
}

void LevelStartDialog::Awake() {
    namespace parts = widgets::template_parts;
    if (stars.empty()) {
        for (int i = 0; i < 3; ++i) {
            OmbrelUI::UISprite* sprite = parts::ChildComponent<OmbrelUI::UISprite>(*this, "Stars/Star" + std::to_string(i));
            // A star that is not found leaves no gap: without Star1, Star2 takes index 1, and
            // SetStars counts by that index.
            if (!sprite) continue;
            stars.push_back({engine::Ref<OmbrelUI::UISprite>(sprite), sprite->SpriteName(), sprite->SpriteName() + std::string(kHardStarSuffix)});
        }
    }
    if (boosterButtons.empty()) {
        for (int i = 0; i < 3; ++i) {
            BoosterButton* button = parts::ChildComponent<BoosterButton>(*this, "BoosterButtons/Button" + std::to_string(i));
            if (button) boosterButtons.emplace_back(button);
        }
    }
    parts::FillIn(nextGoalLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Labels/NextGoal"));
    parts::FillIn(levelLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Labels/Level"));
    parts::FillIn(chooseBoostersLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Labels/ChooseBoosters"));
    parts::FillIn(buttonAddonPivot, parts::Child(*this, "ButtonAddonPivot"));
    parts::FillIn(buttonPlay, parts::Child(*this, "ButtonPlay"));
    if (slideAndLadders.empty())
        if (engine::GameObject* row = parts::Child(*this, "SlidesAndLadders")) slideAndLadders.emplace_back(row);
    parts::FillIn(slide, parts::Child(*this, "SlidesAndLadders/Slide"));
    parts::FillIn(ladder, parts::Child(*this, "SlidesAndLadders/Ladder"));
    parts::FillIn(chest, parts::Child(*this, "SlidesAndLadders/Chest"));
    if (hardObjects.empty())
        if (engine::GameObject* hard = parts::Child(*this, "HardObjects")) hardObjects.emplace_back(hard);
    // Template buttons without a receiver of their own send to the dialog and to each booster button.
    parts::Bind(*this, "ButtonPlay", gameObject(), "HandlePlayClicked");
    parts::Bind(*this, "ButtonClose", gameObject(), "HandleClosedClicked");
    for (const auto& ref : boosterButtons) {
        BoosterButton* button = ref.Get();
        auto* ui = button ? button->gameObject()->GetComponent<OmbrelUI::UIButton>() : nullptr;
        // A receiver the template already set wins. Otherwise the button reports to its own
        // booster, under the message name the BoosterButton constructor listens for.
        if (!ui || ui->receiver) continue;
        ui->receiver = button->gameObject();
        if (ui->methodName.empty()) ui->methodName = "ButtonClicked";
    }
}

void LevelStartDialog::SetStars(int numStars, int numHardStars) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        OmbrelUI::UISprite* sprite = stars[i].sprite.Get();
        if (!sprite) continue;
        const int index = static_cast<int>(i);
        // With SetStars(2, 1), star 0 shows its hard sprite, star 1 its normal one, and star 2 is
        // hidden. The signed index lets a negative count simply hide all stars.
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
