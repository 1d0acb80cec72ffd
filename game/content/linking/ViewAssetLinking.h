// Views downloaded in bundles are built without the sprite atlases and nested object templates
// that the game already ships: each stripped reference is a tag recording the asset path of what
// was removed. The linker walks a loaded object, looks each path up in the shipped catalogue of
// stripped assets and puts the real atlas or template back.
//
// Object copies are made from their template's description, so a caller links the object it
// shows (or the kept template it copies nested instantiators from).
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/text/UIAtlas.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace core::reflection {
class Registry;
}

namespace VantrelModules::ViewAssetBundles {

// On an object whose UISprite lost its atlas.
class StrippedSpriteAtlasTag final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StrippedSpriteAtlasTag";
    // Template field: "atlasPath".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    std::string atlasPath;
};

// On an object whose Instantiator lost its template.
class StrippedInstantiatorTemplateTag final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "StrippedInstantiatorTemplateTag";
    // Template field: "templatePath".
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);
    std::string templatePath;
};

// On an object whose Instantiator's template stays in the bundle and holds tags of its own.
class NestedInstantiatorLinkingTag final : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "NestedInstantiatorLinkingTag";
};

// What a catalogue row refers to: an atlas or an object template (by its template name).
struct StrippedAsset {
    std::shared_ptr<OmbrelUI::UIAtlas> atlas;
    std::string templateName;
};

struct AssetListEntry {
    StrippedAsset referencedObject;
    std::string assetPath;
};

class IStrippedAssets {
public:
    virtual ~IStrippedAssets() = default;
    virtual bool ShouldAssetBeStripped(const std::string& assetPath) = 0;
    // std::out_of_range "Requested object reference not listed in StrippedAssets " + path.
    virtual const StrippedAsset& GetAssetForPath(const std::string& assetPath) = 0;
};

class StrippedAssets final : public IStrippedAssets {
public:
    static constexpr std::string_view kAssetPath = "Assets/[Settings]/Resources/ViewAssetBundles/StrippedAssets.asset";

    explicit StrippedAssets(std::vector<AssetListEntry> assets) : assets(std::move(assets)) {}
    // {"assets": [{"assetPath", "atlas": resource path} | {"assetPath", "template": template name}]};
    // none for text that is not such an object. An atlas that does not load is left out, so its
    // path reads as unlisted.
    static std::shared_ptr<StrippedAssets> FromJson(std::string_view text, std::string* error = nullptr);
    // The shipped catalogue, read once per run (an empty one when it is missing or unreadable).
    static std::shared_ptr<StrippedAssets> Instance();
    static void ResetInstance();

    bool ShouldAssetBeStripped(const std::string& assetPath) override;
    // The later of two rows with one path wins.
    const StrippedAsset& GetAssetForPath(const std::string& assetPath) override;

private:
    void BuildLookup();
    std::vector<AssetListEntry> assets;
    std::optional<std::map<std::string, StrippedAsset, std::less<>>> assetsByPath;
};

class IComponentLinker {
public:
    virtual ~IComponentLinker() = default;
    virtual void LinkReferencesOnObject(engine::GameObject& object) = 0;
};

// Atlas tags on the object and its descendants, inactive ones included, give their UISprite the
// catalogue's atlas. A tag without a sprite throws std::logic_error.
class SpriteAtlasLinker final : public IComponentLinker {
public:
    explicit SpriteAtlasLinker(std::shared_ptr<IStrippedAssets> strippedAssets) : strippedAssets(std::move(strippedAssets)) {}
    void LinkReferencesOnObject(engine::GameObject& object) override;

private:
    std::shared_ptr<IStrippedAssets> strippedAssets;
};

// Template tags give their Instantiator the catalogue's template; a tag without one is skipped.
class InstantiatorTemplateLinker final : public IComponentLinker {
public:
    explicit InstantiatorTemplateLinker(std::shared_ptr<IStrippedAssets> strippedAssets) : strippedAssets(std::move(strippedAssets)) {}
    void LinkReferencesOnObject(engine::GameObject& object) override;

private:
    std::shared_ptr<IStrippedAssets> strippedAssets;
};

class IViewAssetLinker {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewAssetBundles.IViewAssetLinker";
    virtual ~IViewAssetLinker() = default;
    virtual void LinkAssets(engine::GameObject& root) = 0;
};

class ViewAssetLinker final : public IViewAssetLinker {
public:
    explicit ViewAssetLinker(std::vector<std::shared_ptr<IComponentLinker>> componentLinkers) : componentLinkers(std::move(componentLinkers)) {}
    // The root, then every template reachable through instantiators tagged as nested, each once
    // (templates may refer to each other); every linker, in order, on each. No rollback: what
    // was linked before a failure stays linked.
    void LinkAssets(engine::GameObject& root) override;
    // The objects LinkAssets would link, in order.
    static std::vector<engine::GameObject*> CollectObjectsToLink(engine::GameObject& root);

private:
    std::vector<std::shared_ptr<IComponentLinker>> componentLinkers;
};

// A game's own linkers, added after the atlas and template linkers.
class IViewAssetLinkerFactoryClient {
public:
    virtual ~IViewAssetLinkerFactoryClient() = default;
    virtual std::vector<std::shared_ptr<IComponentLinker>> MakeComponentLinkers(std::shared_ptr<IStrippedAssets> strippedAssets) = 0;
};

class ViewAssetLinkerFactory {
public:
    // Over the shipped catalogue (or the one given); the last client given adds its linkers. The
    // game has no client.
    static std::shared_ptr<ViewAssetLinker> Build(std::shared_ptr<IStrippedAssets> strippedAssets = nullptr,
                                                  const std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>>& clients = {});
};

class ViewAssetLinkerClientSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ViewAssetLinkerClientSystem";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<IViewAssetLinker> viewAssetLinker;
};

class ViewAssetLinkerClientSystemBuilder final : public Foundation::SystemBuilderFor<ViewAssetLinkerClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.ViewAssetLinkerClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    std::shared_ptr<Foundation::ISystem> Build() override;
};

void RegisterViewAssetLinkingComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::ViewAssetBundles
