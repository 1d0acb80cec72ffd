// The toggle buttons' controllers: each finds its kind of button as its object is created, shows
// the switch on it and flips the switch on each click.
#pragma once

#include "engine/scene/Event.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/AudioButton.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include <map>
#include <memory>

namespace audio {

// Serves every T created while it lives (several buttons may show at once); the manager lives for
// the run, so it outlives the controller.
template <class T>
class AudioButtonController : public widgets::ComponentLifecycleHandler<T> {
public:
    explicit AudioButtonController(std::shared_ptr<IAudioManager> audioManager)
        : widgets::ComponentLifecycleHandler<T>(widgets::InitializationTiming::Created), audioManager(std::move(audioManager)) {}

    void InitializeComponent(T* button) override {
        component = button;
        UpdateStatus(*button);
        clicks_[button] = button->Clicked().Subscribe([this, button] { HandleOnClicked(*button); });
    }
    void TeardownComponent(T* button) override {
        clicks_.erase(button);
        if (component == button) component = nullptr;
    }

    virtual void UpdateStatus(T& button) = 0;
    virtual void ToggleAudio() = 0;

protected:
    void HandleOnClicked(T& button) {
        ToggleAudio();
        UpdateStatus(button);
    }

    std::shared_ptr<IAudioManager> audioManager;
    T* component = nullptr;

private:
    std::map<T*, engine::Subscription> clicks_;
};

class SoundButtonController final : public AudioButtonController<SoundButton> {
public:
    using AudioButtonController::AudioButtonController;
    void UpdateStatus(SoundButton& button) override { button.SetStatus(audioManager->SoundEffectsActive()); }
    void ToggleAudio() override { audioManager->SetSoundEffectsActive(!audioManager->SoundEffectsActive()); }
};

class MusicButtonController final : public AudioButtonController<MusicButton> {
public:
    using AudioButtonController::AudioButtonController;
    void UpdateStatus(MusicButton& button) override { button.SetStatus(audioManager->MusicActive()); }
    void ToggleAudio() override { audioManager->SetMusicActive(!audioManager->MusicActive()); }
};

}  // namespace audio
