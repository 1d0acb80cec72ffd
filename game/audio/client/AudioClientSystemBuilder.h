// The audio systems of the start-up composition: the manager with the two button controllers,
// and the map music over the full-screen manager.
#pragma once

#include "core/bootstrap/ISystemBuilder.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/AudioButtonController.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"

#include <functional>
#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace audio {

struct AudioClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Audio.AudioClientSystem";
    std::shared_ptr<IAudioManager> audioManager;
    // Kept here so they serve buttons for as long as the composition lives.
    std::shared_ptr<SoundButtonController> soundButtons;
    std::shared_ptr<MusicButtonController> musicButtons;
};

class AudioClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<AudioClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Audio.AudioClientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    // Creates the run's AudioManager; call once per run.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// Starts the map music whenever a main-map flow takes the full screen. It stays registered on the
// post-change hooks of the full-screen manager, which lives for the run.
class MusicSystem : public VantrelModules::Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Audio.MusicSystem";
    static constexpr std::string_view kHookName = "MusicSystem";
    // The map music; by default the sound database's mapMusic from the data folder.
    using MapMusic = std::function<SoundDefinition*()>;

    explicit MusicSystem(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, MapMusic mapMusic = {});
    ~MusicSystem() override;
    MusicSystem(const MusicSystem&) = delete;
    MusicSystem& operator=(const MusicSystem&) = delete;

    static SoundDefinition* DatabaseMapMusic();
    // The database's map music, looping, on the one music player; nothing without a player.
    static void PlayDatabaseMapMusic();

private:
    [[nodiscard]] Fibers::Coroutine OnPostChange(std::shared_ptr<screens::ChangeInfo> change);

    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    MapMusic mapMusic_;
};

class MusicSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<MusicSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Audio.MusicSystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    explicit MusicSystemBuilder(std::shared_ptr<screens::IFullScreenManager> fullScreenManager) : fullScreenManager(std::move(fullScreenManager)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
};

// The type-registry entries, in order: the manager's interface, the two builders and systems.
void RegisterAudioClientTypes(core::reflection::Registry& registry);
// The two buttons' component classes.
void RegisterAudioClientComponents(engine::ComponentRegistry& registry);

}  // namespace audio
