/*
 * Puts live level and rank data on template objects: a level dot, a map background and a rank
 * select button. Each gathers its parts by child name in Awake, and later updates pass over parts
 * that are missing. The dot and the button ask for the current services at the moment of use and
 * store none of them, so a change of services shows at the next update.
 */
#include "game/tournaments/map/TournamentMapObjects.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/map/streaming/dots/MapDotStars.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/tournaments/map/TournamentScreenServices.h"
#include "game/tournaments/ranked/data/TournamentLevelDatabase.h"
#include "game/tournaments/ranked/data/TournamentSetup.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace Fablewick::Tournament {

namespace tp = widgets::template_parts;
namespace MS = VantrelModules::PuzzleGame::MapStreaming;
namespace T = VantrelModules::Tournament;

// The handler is bound in the constructor, ahead of Awake. The string must match the message the
// dot's button sends, or clicks go unlogged.
TournamentDot::TournamentDot() {
    OnMessage<OmbrelUI::UIEvent>("LevelDotClicked", [this](const OmbrelUI::UIEvent& event) { LevelDotClicked(event); });
}

void TournamentDot::Awake() {
    if (!enabledRoot) enabledRoot = tp::Child(*this, "EnabledRoot");
    if (!disabledRoot) disabledRoot = tp::Child(*this, "DisabledRoot");
    tp::FillIn(nameLabel, tp::ChildComponent<OmbrelUI::UILabel>(*this, "Name"));
    tp::FillIn(stars, tp::ChildComponent<MS::MapDotStars>(*this, "Stars"));
}

std::shared_ptr<levels::LevelDatabase> TournamentDot::LevelContext() const {
    const auto& databases = MS::MapDotServices::Current().levelDatabases;
    return databases ? databases->GetLevelDatabase(levels::MapIdentifier(std::string(T::TournamentLevelDatabase::kMapId))) : nullptr;
}

void TournamentDot::UpdateUI(bool gameIsRunning) {
    if (!gameIsRunning) return;
    const levels::LevelProxy level = Level();
    // An invalid level changes only the label and leaves the roots and the stars as the last
    // update set them.
    if (!level.IsValid()) {
        tp::SetText(nameLabel, std::string(kInvalidLevelText));
        return;
    }
    if (nameLabel) {
        // A missing database, or one of another type, makes the cast null, and the label then
        // shows the number 0.
        const auto database = std::dynamic_pointer_cast<T::TournamentLevelDatabase>(LevelContext());
        nameLabel->SetText(VantrelModules::Localization::L::FormatNumber(database ? database->GetScoreForDot(level.Index()) : 0));
    }
    const bool unlocked = level.IsUnlocked();
    if (engine::GameObject* root = enabledRoot.Get()) root->SetActive(unlocked);
    // Unlocked shows the enabled root alone, locked the disabled one. Without an enabled root the
    // inner condition is false even when unlocked, so the disabled root stays on and the dot does
    // not vanish.
    if (engine::GameObject* root = disabledRoot.Get()) root->SetActive(!(enabledRoot && unlocked));
    // The tournament's levels have no hard stars.
    if (MS::MapDotStars* row = stars.Get()) row->SetStars(level.Stars(), 0);
}

// Reports the click to analytics and does nothing more; without analytics it has no effect.
void TournamentDot::LevelDotClicked(const OmbrelUI::UIEvent&) {
    if (const auto& analytics = MS::MapDotServices::Current().analytics) analytics->LogMapPlayClicked(Level(), std::string(kClickSource));
}

void TournamentMap::Awake() { tp::FillIn(background, tp::ChildComponent<OmbrelUI::UIResourceQuad>(*this, "Background")); }

// The name is not kept, so a call made before the quad has been found is lost.
void TournamentMap::SetBackground(const std::string& backgroundName) {
    if (OmbrelUI::UIResourceQuad* quad = background.Get()) quad->SetTextureResource(backgroundName);
}

void TournamentRankSelectButton::Awake() {
    AnimatedButton::Awake();
    tp::FillIn(rankIcon, tp::ChildComponent<OmbrelUI::UISprite>(*this, "RankIcon"));
    tp::FillIn(background, tp::ChildComponent<OmbrelUI::UISprite>(*this, "Background"));
    if (!selectionPivot) selectionPivot = tp::Child(*this, "Selection");
}

// The rank is stored even when the set-up or its entry for the rank is missing; the icon then
// keeps the sprite it had.
void TournamentRankSelectButton::Init(T::TournamentRank rank) {
    rank_ = rank;
    const auto& setup = TournamentScreenServices::Current().setup;
    if (const T::TournamentSetup::RankSetup* rankSetup = setup ? setup->GetRankSetup(rank) : nullptr)
        if (OmbrelUI::UISprite* icon = rankIcon.Get()) icon->SetSpriteName(rankSetup->iconSpriteName);
    ReflectState();
}

void TournamentRankSelectButton::SetSelected(bool selected) {
    selected_ = selected;
    ReflectState();
}

// The base button's state is applied first, then the selection on top. Both sprites get the same
// grey: selected gives (1, 1, 1, 1), unselected puts kUnselectedBrightness in the three colour
// channels and leaves alpha at 1.
void TournamentRankSelectButton::ReflectState() {
    AnimatedButton::ReflectState();
    if (engine::GameObject* pivot = selectionPivot.Get()) pivot->SetActive(selected_);
    const float v = selected_ ? 1.0f : kUnselectedBrightness;
    const engine::Color colour{v, v, v, 1.0f};
    if (OmbrelUI::UISprite* sprite = background.Get()) sprite->SetColor(colour);
    if (OmbrelUI::UISprite* sprite = rankIcon.Get()) sprite->SetColor(colour);
}

void RegisterTournamentMapObjects(engine::ComponentRegistry& registry) {
    registry.Register<TournamentDot>(std::string(TournamentDot::ClassName));
    registry.RegisterField(TournamentDot::ClassName, "dotIndex", &TournamentDot::dotIndex);
    registry.Register<TournamentMap>(std::string(TournamentMap::ClassName));
    registry.Register<TournamentRankSelectButton>(std::string(TournamentRankSelectButton::ClassName));
    // The fields that come from AnimatedButton are described under the derived class's own name.
    widgets::AnimatedButton::DescribeFields(registry, TournamentRankSelectButton::ClassName);
}

}  // namespace Fablewick::Tournament
