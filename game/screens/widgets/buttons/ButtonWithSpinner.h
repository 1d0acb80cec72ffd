// ButtonWithSpinner: a button with a primary face while enabled, a loading face while disabled,
// and a spinner while spinning.
#pragma once

#include "engine/scene/Object.h"
#include "game/screens/widgets/buttons/AnimatedButton.h"

#include <string>

namespace OmbrelUI {
class UILabel;
}

namespace widgets {

class ButtonWithSpinner : public AnimatedButton {
public:
    static constexpr std::string_view ClassName = "ButtonWithSpinner";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    engine::Ref<OmbrelUI::UILabel> primaryButtonLabel;
    engine::Ref<OmbrelUI::UILabel> loadingButtonLabel;
    engine::Ref<engine::GameObject> spinner;
    engine::Ref<engine::GameObject> primaryButton;
    engine::Ref<engine::GameObject> loadingButton;
    bool isSpinning = false;

    bool Spinning() const { return isSpinning; }
    void SetSpinning(bool spinning);
    std::string PrimaryTitle() const;
    void SetPrimaryTitle(const std::string& text);
    std::string LoadingTitle() const;
    void SetLoadingTitle(const std::string& text);

    void ReflectState() override;
};

}  // namespace widgets
