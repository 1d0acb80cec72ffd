// The authentication screens' templates under data/Templates/PlatformAuthentication/, each made
// anew for one use.
#pragma once

#include <string_view>

#include "game/accounts/screens/AuthenticationInterfaces.h"

namespace VantrelModules::PlatformAuthenticationViews {

// A template that is missing or lacks the wanted component gives null, with the error logged and
// no copy left behind, so that its flow ends with its failed result instead of crashing.
class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kAuthenticationResultView = "PlatformAuthentication/AuthenticationResultView";
    static constexpr std::string_view kInfoView = "PlatformAuthentication/InfoView";
    static constexpr std::string_view kLoginView = "PlatformAuthentication/LoginView";
    static constexpr std::string_view kLogoutView = "PlatformAuthentication/LogoutView";
    static constexpr std::string_view kPlatformBenefitsComponent = "PlatformAuthentication/PlatformBenefitsComponent";
    static constexpr std::string_view kPlatformButton = "PlatformAuthentication/PlatformButton";
    static constexpr std::string_view kSwitchView = "PlatformAuthentication/SwitchView";
    static constexpr std::string_view kAlreadyLoggedInToThisAccountTypeView = "PlatformAuthentication/AlreadyLoggedInToThisAccountTypeView";

    IAuthenticationResultView* CreateAuthenticationResultView() override;
    IInfoView* CreateInfoView() override;
    ILoginView* CreateLoginView() override;
    ILogoutView* CreateLogoutView() override;
    IPlatformBenefitsComponent* CreatePlatformBenefitsComponent() override;
    IPlatformButton* CreatePlatformButton() override;
    ISwitchView* CreateSwitchView() override;
    IAlreadyLoggedInToThisAccountTypeView* CreateAlreadyLoggedInToThisAccountTypeView() override;
};

}  // namespace VantrelModules::PlatformAuthenticationViews
