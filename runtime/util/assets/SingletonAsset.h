// Settings and database assets shipped among the built-in resources, loaded once by their class.
//
// A class T derives from SingletonAsset<T>, is registered with the JSON serializer and carries
// its own SingletonAssetPath attribute. Instance() reads the resource named by that path the first
// time it finds one and keeps the object for the rest of the run (SingletonAssets::ResetAll drops
// every kept object, so tests and a new run in the same process start clean).
#pragma once

#include "core/reflection/Value.h"
#include "runtime/util/assets/AssetPathUtility.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace runtime::util {

// On a SingletonAsset class (not inherited): the asset's project path, e.g.
// "Assets/Resources/BuildProperties.asset".
struct SingletonAssetPath {
    std::string path;
};

// Raised by Instance() outside play mode.
class SingletonAssetException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class SingletonAssets {
public:
    // Drops the kept instance of every singleton asset class loaded so far.
    static void ResetAll();

    // The path of `type`'s own SingletonAssetPath; nothing, with an error on the engine console,
    // when it has none.
    static std::optional<std::string> PathOf(const core::reflection::TypeInfo* type, std::string_view className);
    // Throws SingletonAssetException unless the engine is in play mode.
    static void RequirePlayMode();
    // The asset at the class's path read as `type`; nothing for a missing asset, and nothing with
    // an error naming the resource for one that does not read as `type`.
    static core::reflection::Value Load(const core::reflection::TypeInfo* type, std::string_view className);
    static void AddReset(void (*reset)());
};

template <typename T>
class SingletonAsset {
public:
    // The kept instance, loaded on first success; null while the resource is missing or unreadable
    // (each call tries again). Throws SingletonAssetException outside play mode.
    static std::shared_ptr<T> Instance() {
        SingletonAssets::RequirePlayMode();
        if (!instance) {
            const core::reflection::Value loaded = SingletonAssets::Load(core::reflection::TypeOf<T>(), ClassName());
            if (loaded.HasValue() && !loaded.IsNull()) {
                if (!resetAdded) {
                    SingletonAssets::AddReset(&ResetInstance);
                    resetAdded = true;
                }
                instance = loaded.As<std::shared_ptr<T>>();
            }
        }
        return instance;
    }

    static std::optional<std::string> GetPath() { return SingletonAssets::PathOf(core::reflection::TypeOf<T>(), ClassName()); }
    // "Assets/[Database]/Resources/Map/Setup.asset" gives "Map/Setup".
    static std::string AssetPathToResourcePath(std::string_view assetPath) {
        return VantrelModules::RuntimeTools::AssetPathUtility::AssetPathToResourcePath(assetPath);
    }

    static void ResetInstance() { instance.reset(); }

protected:
    SingletonAsset() = default;
    ~SingletonAsset() = default;

private:
    static std::string ClassName();

    static inline std::shared_ptr<T> instance;
    static inline bool resetAdded = false;
};

namespace detail {
std::string SingletonAssetClassName(const core::reflection::TypeInfo* type, const std::type_info& cppType);
}

template <typename T>
std::string SingletonAsset<T>::ClassName() {
    return detail::SingletonAssetClassName(core::reflection::TypeOf<T>(), typeid(T));
}

}  // namespace runtime::util
