// The provider button, one per account type on the login, switch and logout screens, and the
// benefits row, one per offered type on the information screen; each takes its look from an
// extension component on its own template.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/accounts/screens/AuthenticationInterfaces.h"
#include "game/screens/widgets/views/ExtensibleView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIButton;
class UILabel;
class UISprite;
}  // namespace OmbrelUI

namespace VantrelModules::PlatformAuthenticationViews {

class IPlatformButtonExtension {
public:
    virtual ~IPlatformButtonExtension() = default;
    virtual void Initialize(AuthenticationType type, const std::string& externalAccountType) = 0;
};

// Its object's UIButton raises Clicked, once per press.
class PlatformButton final : public widgets::ExtensibleVisual<IPlatformButtonExtension>, public IPlatformButton {
public:
    static constexpr std::string_view ClassName = "PlatformButton";
    engine::EventView<IPlatformButton&> Clicked() override { return clicked; }
    const std::string& ExternalAccountType() const override { return externalAccountType; }
    engine::GameObject* ButtonObject() const { return gameObject(); }
    void Initialize(AuthenticationType type, const std::string& accountType) override;
    // The template's press handler.
    void OnPressed() { clicked.Invoke(*this); }

protected:
    void Awake() override;

private:
    std::string externalAccountType;
    engine::Event<IPlatformButton&> clicked;
    engine::Subscription pressed;
};

// Children "ApplePivot", "FacebookPivot", "GooglePivot", "SigninLabel" and "SignoutLabel".
class PlatformButtonExtension final : public engine::Behaviour, public IPlatformButtonExtension {
public:
    static constexpr std::string_view ClassName = "PlatformButtonExtension";
    static const std::map<std::string, std::string>& externalAccountProviderName();
    AuthenticationType authenticationType = AuthenticationType::Login;
    engine::Ref<engine::GameObject> applePivot, facebookPivot, googlePivot;
    engine::Ref<OmbrelUI::UILabel> signinLabel, signoutLabel;
    void Initialize(AuthenticationType type, const std::string& externalAccountType) override;

private:
    void FillParts();
};

class IPlatformBenefitsComponentExtension {
public:
    virtual ~IPlatformBenefitsComponentExtension() = default;
    [[nodiscard]] virtual Fibers::Coroutine Animate(std::string externalAccountType) = 0;
};

class PlatformBenefitsComponent final : public widgets::ExtensibleVisual<IPlatformBenefitsComponentExtension>, public IPlatformBenefitsComponent {
public:
    static constexpr std::string_view ClassName = "PlatformBenefitsComponent";
    const std::string& ExternalAccountType() const override { return externalAccountType; }
    void Initialize(const std::string& type) override { externalAccountType = type; }
    engine::GameObject* ComponentObject() override { return gameObject(); }
    // Holds the row by handle: a row destroyed mid-animation ends it.
    Fibers::Coroutine Animate() override;

private:
    std::string externalAccountType;
};

struct PlatformBenefitUIInfo {
    std::string externalAccountType;
    std::string iconSpriteName;
    std::string backgroundSpriteName;
    int benefits = 0;
};

// Children "Icon", "Background", and "Slots/Ring<i>" with "Slots/Check<i>" for each benefit slot
// from 0; "platformBenefitInfos" comes from the template.
class PlatformBenefitsComponentExtension final : public engine::Behaviour, public IPlatformBenefitsComponentExtension {
public:
    static constexpr std::string_view ClassName = "PlatformBenefitsComponentExtension";
    static constexpr float kFadeSeconds = 1.0f;
    std::vector<engine::Ref<engine::GameObject>> rings;
    std::vector<engine::Ref<OmbrelUI::UISprite>> activeCheckMarks;
    engine::Ref<OmbrelUI::UISprite> icon;
    engine::Ref<OmbrelUI::UISprite> background;
    std::vector<PlatformBenefitUIInfo> platformBenefitInfos;
    Fibers::Coroutine Animate(std::string externalAccountType) override;

private:
    void FillParts();
};

// "{0}" filled with `value` throughout a translated text.
std::string FillPlaceholder(std::string text, const std::string& value);
// The text translated where a translation runs, else the text itself (a headless tool, a test).
std::string Translated(const std::string& sourceText);

void RegisterPlatformButtonComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::PlatformAuthenticationViews
