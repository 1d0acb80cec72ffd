#include "game/audio/client/AudioButton.h"

#include "ui/toolkit/widgets/UIButton.h"

namespace audio {

widgets::ButtonToggle* AudioButton::Toggle() {
    if (!buttonToggle) buttonToggle = GetComponent<widgets::ButtonToggle>();
    return buttonToggle.Get();
}

void AudioButton::SetStatus(bool isOn) {
    if (widgets::ButtonToggle* toggle = Toggle()) toggle->SetIsOn(isOn);
}

void AudioButton::ButtonClicked() { clicked_.Invoke(); }

void AudioButton::Awake() {
    // The toggle's own click flips its look first; the controller then shows the switch. Listening
    // before the creation is announced, so a controller that handles it sees a working button.
    if (widgets::ButtonToggle* toggle = Toggle())
        if (OmbrelUI::UIButton* button = toggle->UIButton())
            toggleClick_ = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { ButtonClicked(); });
    LifecycleBroadcaster::Awake();
}

void AudioButton::OnDestroy() {
    toggleClick_ = {};
    LifecycleBroadcaster::OnDestroy();
}

}  // namespace audio
