// EffectPoolSettings: where the effect templates are and at what depth effects are placed.
#pragma once

#include <string>

namespace effects {

// One settings object per process, with the shipped values; tests and start-up may change it.
struct EffectPoolSettings {
    std::string effectTemplatesFolderAssetPath = "Assets/Resources/Effects/";
    bool directInstantiation = false;
    float placementInWorldZ = -10.0f;

    const std::string& EffectTemplateFolderAssetPath() const { return effectTemplatesFolderAssetPath; }
    // The part after "Resources/" ("Effects/" by default): the template folder under the engine's templates.
    std::string EffectTemplateFolderResourcePath() const;
    // An editing aid that nothing reads.
    bool DirectInstantiation() const { return false; }

    static EffectPoolSettings& Instance();
    // Back to the shipped values.
    static void ResetInstance() { Instance() = EffectPoolSettings(); }
};

}  // namespace effects
