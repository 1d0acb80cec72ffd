// Template assets kept per engine under one inactive root, and copies made anew from their templates.
#include "engine/scene/TemplateAssets.h"

#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"

#include <map>

namespace engine {

namespace {

constexpr const char* kStoreRootName = "[Templates]";

// The loaded assets of one engine, on its "[Templates]" root.
class TemplateAssetStore final : public Component {
public:
    std::map<std::string, Ref<GameObject>, std::less<>> assets;
};

TemplateAssetStore& Store(Engine& engine) {
    // One lookup per engine run; the handle reads as gone once that engine's objects are.
    static Ref<TemplateAssetStore> cached;
    if (TemplateAssetStore* store = cached.Get(); store && &store->engine() == &engine) return *store;
    TemplateAssetStore* store = engine.FindObjectOfType<TemplateAssetStore>(true);
    if (!store) {
        GameObject* root = engine.CreateGameObject(kStoreRootName);
        root->SetActive(false);
        engine.DontDestroyOnLoad(root);
        store = root->AddComponent<TemplateAssetStore>();
    }
    cached = Ref<TemplateAssetStore>(store);
    return *store;
}

std::string_view LastPathPart(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameObject* LoadTemplateAsset(std::string_view name) {
    Engine& engine = Engine::Current();
    TemplateAssetStore& store = Store(engine);
    if (auto it = store.assets.find(name); it != store.assets.end()) {
        if (GameObject* alive = it->second.Get()) return alive;
        store.assets.erase(it);
    }
    GameObject* asset = engine.Instantiate(name, store.transform());
    if (!asset) return nullptr;
    // Instantiate names an unnamed root after the whole path; an asset is known by its last part.
    if (asset->name() == name) asset->SetName(std::string(LastPathPart(name)));
    asset->AddComponent<TemplateOrigin>()->templateName_ = std::string(name);
    store.assets.emplace(std::string(name), Ref<GameObject>(asset));
    return asset;
}

std::vector<GameObject*> LoadAllTemplateAssets(std::string_view folder) {
    std::string base(folder);
    while (!base.empty() && base.back() == '/') base.pop_back();
    std::vector<GameObject*> out;
    for (const TextAsset& file : ResourceStore(Engine::Current().application().dataPath).LoadAll("Templates/" + base)) {
        std::string name = base.empty() ? file.name : base + "/" + file.name;
        if (GameObject* asset = LoadTemplateAsset(name)) out.push_back(asset);
    }
    return out;
}

GameObject* Clone(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Engine& engine = original.engine();
    auto* origin = original.GetComponent<TemplateOrigin>();
    if (!origin) {
        engine.console().Write(LogType::Error, "'" + original.name() + "' was not made from a template and cannot be copied",
                               CaptureStackTrace(1));
        return nullptr;
    }
    std::string templateName = origin->templateName();
    GameObject* copy = engine.Instantiate(templateName, parent, worldPositionStays);
    if (!copy) return nullptr;
    copy->SetName(original.name());
    copy->AddComponent<TemplateOrigin>()->templateName_ = std::move(templateName);
    return copy;
}

}  // namespace engine
