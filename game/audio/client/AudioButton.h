// The sound and music toggle buttons: each shows its switch on its toggle and raises Clicked when
// pressed; their controllers, found through the life-cycle broadcast, do the rest.
#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include <string_view>

namespace OmbrelUI {
class UIButton;
}

namespace audio {

class AudioButton : public widgets::LifecycleBroadcaster {
public:
    // The toggle it shows its switch on; unset, the toggle on its own object.
    engine::Ref<widgets::ButtonToggle> buttonToggle;
    widgets::ButtonToggle* Toggle();

    engine::EventView<> Clicked() { return clicked_; }
    void SetStatus(bool isOn);
    // The target of the button's click: raises Clicked.
    void ButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Event<> clicked_;
    engine::Subscription toggleClick_;
};

class SoundButton : public AudioButton {
public:
    static constexpr std::string_view ClassName = "SoundButton";
};

class MusicButton : public AudioButton {
public:
    static constexpr std::string_view ClassName = "MusicButton";
};

}  // namespace audio
