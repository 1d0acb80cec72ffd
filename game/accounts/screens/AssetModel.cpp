/*
 * Makes a fresh copy of a named template in the current engine and hands back the component that
 * implements the wanted view interface. The Create methods differ just in the template constant,
 * the interface type and the interface name, which is used for the log alone. The result is a raw
 * pointer into the copy, so it is good only while that scene object lives, and callers must be
 * ready for null.
 */
#include "game/accounts/screens/AssetModel.h"

#include <string>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace VantrelModules::PlatformAuthenticationViews {

namespace {

// The first component of a new copy of the template that implements T.
template <class T>
T* Instantiate(std::string_view templateName, std::string_view interfaceName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) return nullptr;
    // The cast goes from the component base to an interface, so it finds a component of whatever
    // class implements T. The first match in component order wins; a second one would go
    // unnoticed.
    for (const std::shared_ptr<engine::Component>& component : instance->components())
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    engine::Debug::LogError("The template \"" + std::string(templateName) + "\" has no component implementing " + std::string(interfaceName));
    // The copy is already in the scene here, and a caller that gets null would have no handle with
    // which to remove it.
    engine.DestroyImmediate(instance);
    return nullptr;
}

}  // namespace

IAuthenticationResultView* AssetModel::CreateAuthenticationResultView() {
    return Instantiate<IAuthenticationResultView>(kAuthenticationResultView, "VantrelModules.PlatformAuthenticationViews.IAuthenticationResultView");
}

IInfoView* AssetModel::CreateInfoView() { return Instantiate<IInfoView>(kInfoView, "VantrelModules.PlatformAuthenticationViews.IInfoView"); }

ILoginView* AssetModel::CreateLoginView() { return Instantiate<ILoginView>(kLoginView, "VantrelModules.PlatformAuthenticationViews.ILoginView"); }

ILogoutView* AssetModel::CreateLogoutView() { return Instantiate<ILogoutView>(kLogoutView, "VantrelModules.PlatformAuthenticationViews.ILogoutView"); }

IPlatformBenefitsComponent* AssetModel::CreatePlatformBenefitsComponent() {
    return Instantiate<IPlatformBenefitsComponent>(kPlatformBenefitsComponent, "VantrelModules.PlatformAuthenticationViews.IPlatformBenefitsComponent");
}

IPlatformButton* AssetModel::CreatePlatformButton() {
    return Instantiate<IPlatformButton>(kPlatformButton, "VantrelModules.PlatformAuthenticationViews.IPlatformButton");
}

ISwitchView* AssetModel::CreateSwitchView() { return Instantiate<ISwitchView>(kSwitchView, "VantrelModules.PlatformAuthenticationViews.ISwitchView"); }

IAlreadyLoggedInToThisAccountTypeView* AssetModel::CreateAlreadyLoggedInToThisAccountTypeView() {
    return Instantiate<IAlreadyLoggedInToThisAccountTypeView>(kAlreadyLoggedInToThisAccountTypeView,
                                                              "VantrelModules.PlatformAuthenticationViews.IAlreadyLoggedInToThisAccountTypeView");
}

}  // namespace VantrelModules::PlatformAuthenticationViews
