/*
 * Builds the two audio systems and registers their types for the start-up composition. The first
 * build creates the audio manager, hands it to both button controllers and installs the callback
 * that plays sounds by asset name. The second listens to full-screen changes and sets the map
 * music when a main-map flow comes next. Both the callback and the music look the manager up when
 * they need it, so they do nothing while there is none.
 */
#include "game/audio/client/AudioClientSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/audio/SoundAssets.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/map/api/IMainMapFlow.h"
#include "services/economy/ports/SoundPlayer.h"

#include <stdexcept>

namespace audio {

std::shared_ptr<VantrelModules::Foundation::ISystem> AudioClientSystemBuilder::Build() {
    auto system = std::make_shared<AudioClientSystem>();
    system->audioManager = AudioManager::CreateInstance();
    system->soundButtons = std::make_shared<SoundButtonController>(system->audioManager);
    system->musicButtons = std::make_shared<MusicButtonController>(system->audioManager);
    // The widgets' sounds (button clicks, purchases) play their definitions from now on, in any run
    // that has made its audio manager.
    economy::SetSoundAssetPlayer([](const std::string& asset) {
        // Checked on each call instead of capturing the manager, so the callback holds no
        // reference that would prolong its life.
        if (!AudioManager::Instance()) return;
        if (std::shared_ptr<SoundDefinition> definition = SoundAssets::Current().Definition(asset)) definition->PlaySound();
    });
    return system;
}

void AudioClientSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<AudioClientSystem>().Implements<VantrelModules::Foundation::ISystem>().Field("audioManager", &AudioClientSystem::audioManager);
    VantrelModules::Foundation::RegisterSystemBuilder<AudioClientSystemBuilder>(registry).Constructor<>();
}

// An empty mapMusic is replaced by the database lookup, because OnPostChange calls mapMusic_
// unchecked and an empty std::function would throw.
MusicSystem::MusicSystem(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, MapMusic mapMusic)
    : fullScreenManager_(std::move(fullScreenManager)), mapMusic_(mapMusic ? std::move(mapMusic) : MapMusic(&MusicSystem::DatabaseMapMusic)) {
    if (!fullScreenManager_) throw std::invalid_argument("MusicSystem needs a full-screen manager");
    fullScreenManager_->PostChange().Register(this, &MusicSystem::OnPostChange);
}

// The key must name the same object and method as the registration in the constructor; otherwise
// the manager would keep a hook into a destroyed object.
MusicSystem::~MusicSystem() { fullScreenManager_->PostChange().Unregister(screens::HookKey::Of(this, &MusicSystem::OnPostChange)); }

SoundDefinition* MusicSystem::DatabaseMapMusic() {
    // Read once per run: the definition keeps its state for the run.
    struct Cached {
        bool read = false;
        std::shared_ptr<SoundDefinition> music;
    };
    Cached& cached = engine::Engine::Current().RunState<Cached>();
    // A separate flag, not a null test on music, marks the read as done: a definition that was not
    // found stays null and the database is not loaded again in this run.
    if (!cached.read) {
        cached.read = true;
        auto database = board::LoadTuningAsset<board::SoundDatabase>(engine::Engine::Current().application().dataPath);
        cached.music = SoundAssets::Current().Definition(database.asset.mapMusic.asset);
    }
    return cached.music.get();
}

void MusicSystem::PlayDatabaseMapMusic() {
    if (AudioManager* manager = AudioManager::Instance()) manager->SetMusic(DatabaseMapMusic(), true);
}

Fibers::Coroutine MusicSystem::OnPostChange(std::shared_ptr<screens::ChangeInfo> change) {
    // A change without a next owner fails the cast too, so moving to anything but a main map
    // leaves the current music alone.
    if (!change || !std::dynamic_pointer_cast<map::IMainMapFlow>(change->NextOwner)) co_return;
    if (AudioManager* manager = AudioManager::Instance()) manager->SetMusic(mapMusic_(), true);
    co_yield nullptr;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> MusicSystemBuilder::Build() { return std::make_shared<MusicSystem>(fullScreenManager); }

void MusicSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<MusicSystem>(MusicSystem::QualifiedName).Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<MusicSystemBuilder>(registry).Constructor<std::shared_ptr<screens::IFullScreenManager>>();
}

void RegisterAudioClientTypes(core::reflection::Registry& registry) {
    registry.Interface<IAudioManager>("Fablewick.Audio.IAudioManager");
    AudioClientSystemBuilder::Describe(registry);
    MusicSystemBuilder::Describe(registry);
}

void RegisterAudioClientComponents(engine::ComponentRegistry& registry) {
    registry.Describe<SoundButton>();
    registry.Describe<MusicButton>();
}

}  // namespace audio
