// The one place that knows the support screens' template names: each operation makes a new
// instance of its template under "UserSupport/" and returns the component on it that implements
// the wanted view interface.
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace VantrelModules::UserSupport {

class IAlertView;
class IConversationView;

class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual IAlertView& CreateAlertView() = 0;
    virtual IConversationView& CreateConversationView() = 0;
};

class IAssetModelFactory {
public:
    virtual ~IAssetModelFactory() = default;
    virtual std::unique_ptr<IAssetModel> BuildAssetModel() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view TemplateFolder = "UserSupport/";

    IAlertView& CreateAlertView() override;
    IConversationView& CreateConversationView() override;

    // A new instance of the template `name`; a missing template, or one whose root carries no
    // component of interface T, is an error naming it (the broken instance is destroyed).
    template <class T>
    static T& Create(std::string_view name) {
        engine::Engine& engine = engine::Engine::Current();
        const std::string path = std::string(TemplateFolder) + std::string(name);
        if (!engine.HasTemplate(path)) throw std::runtime_error("No support view template \"" + std::string(name) + "\"");
        engine::GameObject* instance = engine.Instantiate(path);
        if (!instance) throw std::runtime_error("The support view template \"" + std::string(name) + "\" did not load");
        if (T* view = instance->GetComponent<T>()) return *view;
        engine.DestroyImmediate(instance);
        throw std::runtime_error("The template \"" + std::string(name) + "\" has no component implementing " + typeid(T).name());
    }
};

class AssetModelFactory final : public IAssetModelFactory {
public:
    std::unique_ptr<IAssetModel> BuildAssetModel() override { return std::make_unique<AssetModel>(); }
};

}  // namespace VantrelModules::UserSupport
