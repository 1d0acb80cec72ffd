/*
 * Makes instances of map templates and fits them to the object that hosts them. MapBuilderPuzzle
 * picks the template for a dot from the level's metadata, sets it on a MapInstantiator and has it
 * create the instance, then writes the level index into the dot. CreateInstance is where host and
 * instance agree on a size.
 */
#include "game/map/streaming/content/MapInstantiator.h"

#include "game/levels/LevelMetaData.h"
#include "game/levels/LevelProxy.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/UIEnums.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

void MapInstantiator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    Instantiator::DescribeFields(registry, className);
    registry.RegisterField(className, "useAssetBundle", &MapInstantiator::useAssetBundle);
}

OmbrelUI::UIElement* MapInstantiator::Element() const { return gameObject() ? gameObject()->GetComponent<OmbrelUI::UIElement>() : nullptr; }

engine::Vector2 MapInstantiator::Size() const {
    const OmbrelUI::UIElement* element = Element();
    return element ? element->Size() : engine::Vector2(1.0f, 1.0f);
}

void MapInstantiator::SetSize(engine::Vector2 size) {
    if (OmbrelUI::UIElement* element = Element()) element->SetSize(size);
}

void MapInstantiator::CreateInstance() {
    Instantiator::CreateInstance();
    engine::GameObject* instance = GetInstance();
    if (!instance) return;
    OmbrelUI::UIElement* inner = instance->GetComponent<OmbrelUI::UIElement>();
    OmbrelUI::UIElement* own = Element();
    if (inner && own) {
        inner->SetSizeFlags(OmbrelUI::UIAutoSizing::AllCorners);
        // Size flows one way only: a valid host size is pushed into the instance and laid out,
        // otherwise the instance's size becomes the host's.
        if (own->SizeIsValid()) inner->SetSizeAndDoLayout(own->Size());
        else own->SetSize(inner->Size());
    }
    // Never saved with the scene it was made in.
    instance->SetHideFlags(static_cast<engine::HideFlags>(static_cast<std::uint32_t>(instance->hideFlags()) |
                                                          static_cast<std::uint32_t>(engine::HideFlags::DontSave)));
}

void MapBuilderPuzzle::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Registered as a setter because the authored value is a list that ChildPaths::ReadList first
    // turns into template names.
    registry.RegisterSetter<MapBuilderPuzzle, engine::AssetValue>(className, "MapDotPrefabs", [](MapBuilderPuzzle& builder, const engine::AssetValue& v) {
        builder.MapDotPrefabs = ChildPaths::ReadList(v);
    });
}

bool MapBuilderPuzzle::ConfigureMapInstantiatorForDot(MapInstantiator& mapInstantiator, int dotIndex, const MapSettings&,
                                                      levels::LevelDatabase& levelDatabase) const {
    // With 10 available levels, the indexes 0 to 9 pass. Both templates must be present, even for
    // an ordinary level, because index 1 is read for a gate.
    if (dotIndex < 0 || dotIndex >= levelDatabase.NumberOfAvailableLevels() || MapDotPrefabs.size() < 2) return false;
    const levels::LevelProxy level(levelDatabase, {dotIndex});
    // The metadata's type decides, so a level whose metadata is null counts as an ordinary one.
    const bool gate = dynamic_cast<const levels::GateMetaData*>(level.GetLevelMetaData().get()) != nullptr;
    // The template has to be set before CreateInstance, which builds the instance from it.
    mapInstantiator.SetTemplate(MapDotPrefabs[gate ? 1 : 0]);
    mapInstantiator.CreateInstance();
    engine::GameObject* instance = mapInstantiator.GetInstance();
    if (!instance) return false;
    // A template without a MapDot or without a button is accepted: that step is skipped and the
    // result is still true.
    if (auto* dot = instance->GetComponent<MapDot>()) dot->SetLevelId(dotIndex);
    if (auto* button = instance->GetComponent<widgets::AnimatedButton>()) button->SetConstantWobble(false);
    return true;
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
