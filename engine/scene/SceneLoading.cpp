#include "engine/scene/SceneLoading.h"

#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Resources.h"

namespace engine {

GameObject* OpenScene(Engine& engine, const std::string& name) {
    engine.LoadScene(name);
    // Kept as a template of its own name, so that a scene read once is not read again.
    const std::string templateName = "Scenes/" + name;
    auto asset = ResourceStore(engine.application().dataPath).LoadText(templateName);
    std::string error;
    auto parsed = asset ? AssetValue::Parse(asset->text, &error) : std::nullopt;
    if (!parsed || !parsed->isObject()) {
        engine.console().Write(LogType::Error, "Scene '" + name + "' has no template object" + (error.empty() ? "" : ": " + error),
                               CaptureStackTrace(1));
        return nullptr;
    }
    return engine.InstantiateDescription(*parsed, templateName);
}

}  // namespace engine
