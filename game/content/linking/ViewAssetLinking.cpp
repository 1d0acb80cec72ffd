/*
 * Puts back the atlas and template references that were taken out of view templates. Tags on the
 * game objects hold asset paths, and a catalogue read from JSON maps each path to a loaded atlas
 * or a template name. ViewAssetLinker first collects the root and the templates nested under it,
 * then runs its component linkers over each of these objects. The linkers share one catalogue, by
 * default the cached instance, whose path lookup is built on first use. A tag whose path the
 * catalogue lacks makes linking throw.
 */
#include "game/content/linking/ViewAssetLinking.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/text/UISprite.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::ViewAssetBundles {

// The registered string names the field in template data, so it must change together with that
// data.
void StrippedSpriteAtlasTag::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "atlasPath", &StrippedSpriteAtlasTag::atlasPath);
}

void StrippedInstantiatorTemplateTag::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "templatePath", &StrippedInstantiatorTemplateTag::templatePath);
}

void RegisterViewAssetLinkingComponents(engine::ComponentRegistry& registry) {
    registry.Describe<StrippedSpriteAtlasTag>();
    registry.Describe<StrippedInstantiatorTemplateTag>();
    registry.Describe<NestedInstantiatorLinkingTag>();
}

// ---- the catalogue ----------------------------------------------------------------------------

namespace {

// Returns a reference to the one static pointer, so that Instance can fill it and ResetInstance
// can clear it.
std::shared_ptr<StrippedAssets>& SharedCatalogue() {
    static std::shared_ptr<StrippedAssets> catalogue;
    return catalogue;
}

// The returned pointer refers into the row, so it is valid while the parsed document lives.
const std::string* TextOf(const engine::AssetValue& row, std::string_view key) {
    const engine::AssetValue* value = row.Find(key);
    return value ? value->AsString() : nullptr;
}

}  // namespace

// Builds a catalogue from an object with an "assets" list. A malformed row fails the whole parse:
// null is returned, and the reason goes to error if one was passed.
std::shared_ptr<StrippedAssets> StrippedAssets::FromJson(std::string_view text, std::string* error) {
    const auto fail = [&](std::string why) -> std::shared_ptr<StrippedAssets> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::string parseError;
    const std::optional<engine::AssetValue> parsed = engine::AssetValue::Parse(text, &parseError);
    if (!parsed) return fail(parseError);
    const engine::AssetValue* list = parsed->Find("assets");
    if (!list || !list->AsArray()) return fail("no \"assets\" list");
    std::vector<AssetListEntry> entries;
    for (const engine::AssetValue& row : *list->AsArray()) {
        const std::string* path = TextOf(row, "assetPath");
        if (!path || path->empty()) return fail("a row without an assetPath");
        AssetListEntry entry;
        entry.assetPath = *path;
        // A row with both keys counts as an atlas; its template is not read.
        if (const std::string* atlas = TextOf(row, "atlas")) {
            entry.referencedObject.atlas = OmbrelUI::UIAtlas::Load(*atlas);
            // An atlas that doesn't load drops its row and the parse goes on. The path is then
            // unlisted: ShouldAssetBeStripped gives false for it and GetAssetForPath throws.
            if (!entry.referencedObject.atlas) continue;
        } else if (const std::string* templateName = TextOf(row, "template")) {
            entry.referencedObject.templateName = *templateName;
        } else {
            return fail("the row " + *path + " names neither an atlas nor a template");
        }
        entries.push_back(std::move(entry));
    }
    return std::make_shared<StrippedAssets>(std::move(entries));
}

std::shared_ptr<StrippedAssets> StrippedAssets::Instance() {
    std::shared_ptr<StrippedAssets>& catalogue = SharedCatalogue();
    if (!catalogue) {
        const std::string resource = RuntimeTools::AssetPathUtility::AssetPathToResourcePath(kAssetPath);
        const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(resource);
        if (asset) catalogue = FromJson(asset->text);
        // A missing or malformed resource leaves an empty catalogue, which is cached too, so the
        // file isn't read again until ResetInstance. Instance therefore doesn't return null.
        if (!catalogue) catalogue = std::make_shared<StrippedAssets>(std::vector<AssetListEntry>{});
    }
    return catalogue;
}

// Linkers built earlier hold their own shared_ptr and go on using the old catalogue; the next
// Instance call reads the resource again.
void StrippedAssets::ResetInstance() { SharedCatalogue().reset(); }

// Where two entries have the same path, the later one wins.
void StrippedAssets::BuildLookup() {
    assetsByPath.emplace();
    for (const AssetListEntry& entry : assets) (*assetsByPath)[entry.assetPath] = entry.referencedObject;
}

bool StrippedAssets::ShouldAssetBeStripped(const std::string& assetPath) {
    if (!assetsByPath) BuildLookup();
    return assetsByPath->contains(assetPath);
}

// The reference points into the lookup, so it must not outlive the catalogue.
const StrippedAsset& StrippedAssets::GetAssetForPath(const std::string& assetPath) {
    if (!assetsByPath) BuildLookup();
    const auto found = assetsByPath->find(assetPath);
    if (found == assetsByPath->end()) throw std::out_of_range("Requested object reference not listed in StrippedAssets " + assetPath);
    return found->second;
}

// ---- the linkers ------------------------------------------------------------------------------

void SpriteAtlasLinker::LinkReferencesOnObject(engine::GameObject& object) {
    for (StrippedSpriteAtlasTag* tag : object.GetComponentsInChildren<StrippedSpriteAtlasTag>(true)) {
        const StrippedAsset& found = strippedAssets->GetAssetForPath(tag->atlasPath);
        auto* sprite = tag->gameObject()->GetComponent<OmbrelUI::UISprite>();
        // A tag without its sprite, or a path that leads to a template entry, is an error in the
        // data and stops the linking; objects handled before it stay linked.
        if (!sprite) throw std::logic_error("StrippedSpriteAtlasTag on a game object with no UISprite");
        if (!found.atlas) throw std::logic_error("The StrippedAssets entry " + tag->atlasPath + " is not an atlas");
        sprite->SetAtlas(found.atlas);
    }
}

// Unlike the atlas linker, this one passes over a tag with no Instantiator beside it. The path is
// looked up first, though, so an unlisted path throws even there.
void InstantiatorTemplateLinker::LinkReferencesOnObject(engine::GameObject& object) {
    for (StrippedInstantiatorTemplateTag* tag : object.GetComponentsInChildren<StrippedInstantiatorTemplateTag>(true)) {
        const StrippedAsset& found = strippedAssets->GetAssetForPath(tag->templatePath);
        auto* instantiator = tag->gameObject()->GetComponent<OmbrelUI::Instantiator>();
        if (!instantiator) continue;
        if (found.templateName.empty()) throw std::logic_error("The StrippedAssets entry " + tag->templatePath + " is not a template");
        instantiator->SetTemplate(found.templateName);
        // A live host made its (empty) instance already: make the linked one in its place.
        if (instantiator->gameObject()->activeInHierarchy()) instantiator->CreateInstance();
    }
}

namespace {

// Adds the object, then follows its nested templates depth first. The list is both the result and
// the record of visits: if A nests B and B nests A, it ends as A, B, and without the first test
// the recursion wouldn't stop.
void FindNestedLinkingTags(engine::GameObject& object, std::vector<engine::GameObject*>& list) {
    if (std::find(list.begin(), list.end(), &object) != list.end()) return;
    list.push_back(&object);
    for (NestedInstantiatorLinkingTag* tag : object.GetComponentsInChildren<NestedInstantiatorLinkingTag>(true)) {
        auto* instantiator = tag->gameObject()->GetComponent<OmbrelUI::InstantiatorBase>();
        if (!instantiator) continue;
        const std::string templateName = instantiator->GetTemplate();
        // An instantiator with no template name yet, or one whose template doesn't load, adds
        // nothing to the list.
        if (templateName.empty()) continue;
        if (engine::GameObject* nested = engine::LoadTemplateAsset(templateName)) FindNestedLinkingTags(*nested, list);
    }
}

}  // namespace

std::vector<engine::GameObject*> ViewAssetLinker::CollectObjectsToLink(engine::GameObject& root) {
    std::vector<engine::GameObject*> list;
    FindNestedLinkingTags(root, list);
    return list;
}

// The list is complete before the first linker runs, so template names set during linking don't
// extend it. Linkers change the loaded template objects themselves, not copies of them.
void ViewAssetLinker::LinkAssets(engine::GameObject& root) {
    for (engine::GameObject* object : CollectObjectsToLink(root))
        for (const auto& linker : componentLinkers) linker->LinkReferencesOnObject(*object);
}

// A null catalogue falls back to the shared instance. The two built-in linkers come first and the
// client's follow, which is also the order they run in on each object.
std::shared_ptr<ViewAssetLinker> ViewAssetLinkerFactory::Build(std::shared_ptr<IStrippedAssets> strippedAssets,
                                                               const std::vector<std::shared_ptr<IViewAssetLinkerFactoryClient>>& clients) {
    if (!strippedAssets) strippedAssets = StrippedAssets::Instance();
    std::vector<std::shared_ptr<IComponentLinker>> linkers{std::make_shared<SpriteAtlasLinker>(strippedAssets),
                                                           std::make_shared<InstantiatorTemplateLinker>(strippedAssets)};
    // The last client in the list is the one asked; earlier ones are ignored, and a null last
    // entry adds no linkers.
    if (!clients.empty() && clients.back()) {
        for (auto& linker : clients.back()->MakeComponentLinkers(strippedAssets)) linkers.push_back(std::move(linker));
    }
    return std::make_shared<ViewAssetLinker>(std::move(linkers));
}

// The catalogue may be read here, when the system is built, if nothing asked for it earlier.
std::shared_ptr<Foundation::ISystem> ViewAssetLinkerClientSystemBuilder::Build() {
    auto system = std::make_shared<ViewAssetLinkerClientSystem>();
    system->viewAssetLinker = ViewAssetLinkerFactory::Build();
    return system;
}

void ViewAssetLinkerClientSystem::Describe(core::reflection::Registry& registry) {
    registry.Interface<IViewAssetLinker>();
    registry.Class<ViewAssetLinkerClientSystem>()
        .Implements<Foundation::ISystem>()
        .Field("viewAssetLinker", &ViewAssetLinkerClientSystem::viewAssetLinker);
}

// Constructor has an empty type list because the builder takes no dependencies; a new constructor
// parameter must be added here as well.
void ViewAssetLinkerClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    Foundation::RegisterSystemBuilder<ViewAssetLinkerClientSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::ViewAssetBundles
