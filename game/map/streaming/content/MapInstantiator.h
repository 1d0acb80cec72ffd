// The template host the map's authoring tools place for dots and elements, and the puzzle map
// builder's choice of dot template. At run time only their instantiation rules matter.
#pragma once

#include "engine/scene/Behaviour.h"
#include "game/levels/LevelDatabase.h"
#include "game/levels/MapIdentifier.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include <string>
#include <string_view>
#include <vector>

namespace OmbrelUI {
class UIElement;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

struct MapSettings;
struct MapViewSetup;

// An instance with an element follows this host's element at all four anchors and takes its
// size, or gives the host its own while the host has no valid size; it is never saved.
class MapInstantiator : public OmbrelUI::Instantiator {
public:
    static constexpr std::string_view ClassName = "MapInstantiator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    bool useAssetBundle = false;

    // The element on this host's own object; null without one.
    OmbrelUI::UIElement* Element() const;
    // (1, 1) without an element; setting it does nothing then.
    engine::Vector2 Size() const;
    void SetSize(engine::Vector2 size);
    void CreateInstance() override;
};

// The authoring fields of a map builder; the game reads none of them.
class MapBuilderBase : public engine::Behaviour {
public:
    levels::MapIdentifier mapIdentifier;
    engine::Ref<engine::Transform> mapSegmentsRoot;
    engine::Ref<engine::Transform> dotsRoot;
    int segmentsQuantity = 620;
    bool deactivateObjectsInMapPrefab = false;
    bool showPortraitBorderGizmos = true;
    float mapRootPositionY = 0.0f;
    std::vector<std::string> dotPrefabs;
    const std::vector<std::string>& DotPrefabs() const { return dotPrefabs; }
};

// Template field: "MapDotPrefabs" (template names: 0 the level dot, 1 the gate dot).
class MapBuilderPuzzle : public MapBuilderBase {
public:
    static constexpr std::string_view ClassName = "MapBuilderPuzzle";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    std::vector<std::string> MapDotPrefabs;

    // False past the database's levels. Otherwise the host makes the gate dot for a gate level and
    // the level dot for any other, the dot's LevelId becomes the index and its button stops its
    // constant wobble.
    bool ConfigureMapInstantiatorForDot(MapInstantiator& mapInstantiator, int dotIndex, const MapSettings& settings,
                                        levels::LevelDatabase& levelDatabase) const;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
