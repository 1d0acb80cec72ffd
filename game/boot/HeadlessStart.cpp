#include "game/boot/HeadlessStart.h"

#include "core/reflection/Constants.h"
#include "engine/scene/Engine.h"
#include "game/boot/BootRegistration.h"
#include "game/boot/RegisterGameTypes.h"
#include "game/boot/RunReset.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/tools/Singletons.h"

namespace Fablewick {

void PrepareHeadlessStart(engine::Engine& engine, core::reflection::Registry& registry, const std::filesystem::path& dataDirectory,
                          const std::filesystem::path& prefs) {
    ResetGameForNewRun();
    engine.application().dataPath = dataDirectory.string();
    engine.application().persistentDataPath = prefs.string();
    VantrelPrefStore::EnsureConfigured();
    RegisterGameTypes(registry);
    // A single instance that an earlier run in this process left behind does not block this one's.
    runtime::util::SingleInstanceRuntimeInitializer::InvokeInitializeMethods(registry);
    Constants::LoadSettings(dataDirectory);
    RegisterBootComponents(engine.registry());
}

}  // namespace Fablewick
