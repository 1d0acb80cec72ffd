// The event's three map popups, placed in the popup sequence by their class names: the start of an
// offered event (once the player is far enough on the main map), the reminder at a session's start
// (once per app session), and the end of an event whose time is over.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/map/features/mapfeature/MapFeaturePopups.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersData.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersStartPopup final : public MapFeature::MapFeatureStartPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersStartPopup";
    // `farthestCompletedLevelHumanNumber`: the main map's progress; std::invalid_argument without it.
    SlidesAndLaddersStartPopup(std::shared_ptr<MapFeature::MapFeatureHandler> handler, std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config,
                               std::function<int()> farthestCompletedLevelHumanNumber);

protected:
    // The player has reached "LevelRequired"; never without a section.
    bool ShouldShowPopup() override;

private:
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config_;
    std::function<int()> farthestCompletedLevelHumanNumber_;
};

class SlidesAndLaddersSessionStartPopup final : public MapFeature::MapFeatureSessionStartPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersSessionStartPopup";
    explicit SlidesAndLaddersSessionStartPopup(std::shared_ptr<MapFeature::MapFeatureHandler> handler) : MapFeatureSessionStartPopup(std::move(handler)) {}
    bool shownThisSession = false;

protected:
    // True the first time it is asked, false afterwards. Asked before the base's own conditions,
    // so the first asking spends the session's chance even when those then keep the popup back.
    bool ShouldShowPopup() override;
};

class SlidesAndLaddersEndPopup final : public MapFeature::MapFeatureEndPopup {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.SlidesAndLadders.SlidesAndLaddersEndPopup";
    explicit SlidesAndLaddersEndPopup(std::shared_ptr<MapFeature::MapFeatureHandler> handler) : MapFeatureEndPopup(std::move(handler)) {}

protected:
    bool ShouldShowPopup() override { return true; }
};

void RegisterSlidesAndLaddersPopupTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
