/*
 * Reads the star row's template fields, resolves the slot paths to child objects on Awake, and
 * turns slots on or off from the stored counts. SetStars and SetMaxVisibleStars both end in
 * UpdateState, which goes over the whole row again.
 */
#include "game/map/streaming/dots/MapDotStars.h"

#include "game/map/streaming/dots/MapDot.h"
#include "ui/toolkit/text/UISprite.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void MapDotStars::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<MapDotStars, engine::AssetValue>(className, "stars", [](MapDotStars& row, const engine::AssetValue& v) {
        row.starPaths = ChildPaths::ReadList(v);
    });
    registry.RegisterField(className, "normalSpriteName", &MapDotStars::normalSpriteName);
    registry.RegisterField(className, "hardSpriteName", &MapDotStars::hardSpriteName);
    registry.RegisterField(className, "maxVisibleStars", &MapDotStars::maxVisibleStars);
}

void MapDotStars::Awake() {
    // Without paths from the template, slots already put into the public list are kept.
    if (starPaths.empty()) return;
    stars.clear();
    for (const std::string& path : starPaths) stars.emplace_back(ChildPaths::Find(*this, path));
}

void MapDotStars::UpdateState() {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        engine::GameObject* slot = stars[i].Get();
        if (!slot) continue;
        const int index = static_cast<int>(i);
        // With numStars 3 and a limit of 2, slots 0 and 1 show and slot 2 is hidden; a negative
        // limit removes the cap.
        const bool shown = index < numStars && (maxVisibleStars < 0 || index < maxVisibleStars);
        slot->SetActive(shown);
        if (!shown) continue;
        if (auto* sprite = slot->GetComponent<OmbrelUI::UISprite>()) sprite->SetSpriteName(index < numHardStars ? hardSpriteName : normalSpriteName);
    }
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
