// Typed assets from a loaded bundle, by their path inside it ("Views/SeasonPassView.prefab"
// names the asset "SeasonPassView"). A scene object is an object template kept for the run (made
// once per bundle and name, inactive, copied by Instantiate or Clone); any other asset type is
// read from the asset's text through the type's own FromJson(text, error).
#pragma once

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetBundle.h"
#include "services/content/assets/TypeQuery.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace VantrelModules::Content::Assets {

class AssetLoader {
public:
    // Runs on a template loaded from the bundle before anything takes a component from it.
    using TemplateCallback = std::function<void(engine::GameObject&)>;

    // "folder/name.ext" gives "name".
    static std::string AssetNameOf(std::string_view subPathWithExtension);
    // The name under which the bundle's template is kept in the engine.
    static std::string TemplateNameOf(const engine::AssetBundle& bundle, std::string_view assetName);
    // The bundle's template `assetName`; null when the bundle has no such asset or it is not an
    // object template.
    static engine::GameObject* LoadTemplate(const engine::AssetBundle& bundle, std::string_view assetName);

    // A component type T: the component T of the named template (std::runtime_error when it has
    // none); the scene object type: the template; another type: the asset read as T, by shared
    // ownership. Nothing loaded is std::runtime_error "Null object loaded from asset bundle : " + name.
    template <class T>
    static decltype(auto) GetAsset(const engine::AssetBundle& bundle, std::string_view subPathWithExtension,
                                   const TemplateCallback& callback = nullptr) {
        const std::string name = AssetNameOf(subPathWithExtension);
        if constexpr (std::is_base_of_v<engine::Component, T> || std::is_same_v<T, engine::GameObject>) {
            engine::GameObject* object = LoadTemplate(bundle, name);
            if (!object) throw NullObject(name);
            if (callback) callback(*object);
            if constexpr (std::is_same_v<T, engine::GameObject>) {
                return static_cast<engine::GameObject&>(*object);
            } else {
                T* component = object->GetComponent<T>();
                if (!component) throw std::runtime_error("The template " + name + " has no component " + TypeQuery::FullName<T>());
                return static_cast<T&>(*component);
            }
        } else {
            const std::optional<engine::TextAsset> asset = bundle.LoadAsset(name);
            if (!asset) throw NullObject(name);
            if constexpr (std::is_same_v<T, engine::TextAsset>) {
                return std::make_shared<engine::TextAsset>(*asset);
            } else {
                std::shared_ptr<T> read = T::FromJson(asset->text, nullptr);
                if (!read) throw NullObject(name);
                return read;
            }
        }
    }

    // The named asset, taken as a template, and its implementation of interface T (see
    // TypeQuery::FindImplementationOfTypeOnAsset).
    template <class T>
    static T& GetAssetImplementingType(const engine::AssetBundle& bundle, std::string_view subPathWithExtension,
                                       const TemplateCallback& callback = nullptr) {
        const std::string name = AssetNameOf(subPathWithExtension);
        engine::GameObject* object = LoadTemplate(bundle, name);
        if (!object) throw NullObject(name);
        if (callback) callback(*object);
        return TypeQuery::FindImplementationOfTypeOnAsset<T>(*object);
    }

private:
    static std::runtime_error NullObject(const std::string& name) {
        return std::runtime_error("Null object loaded from asset bundle : " + name);
    }
};

}  // namespace VantrelModules::Content::Assets
