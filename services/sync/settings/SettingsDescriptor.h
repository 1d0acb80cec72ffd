// SettingsDescriptor: everything the store does with one settings class, behind plain functions,
// so that classes of libraries above this one can be registered at start-up.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "runtime/json/JsonSerializer.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/JsonWriter.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace Vantrel {

struct SettingsDescriptor {
    using Make = std::function<PersistableStatePtr()>;
    // `tree` is a JSON table; throws when it cannot be decoded into the class.
    using Decode = std::function<PersistableStatePtr(const VantrelModules::JSON::JsonValue& tree)>;
    // A tree of the object's own (not shared with the object).
    using Encode = std::function<VantrelModules::JSON::JsonValue(const IPersistableState<>& object)>;
    using Merge = std::function<void(IPersistableState<>& local, const IPersistableState<>& newest,
                                     const IPersistableState<>* last)>;
    using Copy = std::function<PersistableStatePtr(const IPersistableState<>& object)>;
    // Moves `source`'s state into `target`, which stays the same object.
    using Assign = std::function<void(IPersistableState<>& target, IPersistableState<>&& source)>;
    // The text of encode's tree, written into `out`.
    using Write = std::function<void(const IPersistableState<>& object, VantrelModules::JSON::JsonWriter& out)>;
    // Whether an object decode makes may keep tables or lists of the tree it was given, which
    // then must be a copy of its own.
    using SharesDecodedTree = std::function<bool()>;

    SettingsClassId classId;
    SettingsProviderAttribute attribute;
    Make make;
    Decode decode;
    Encode encode;
    Merge merge;
    Copy copy;
    Assign assign;
    Write write;
    SharesDecodedTree sharesDecodedTree;

    const std::string& Key() const { return attribute.Name; }
    bool IsPublic() const { return attribute.IsPublic; }

    // A class with its own T::SettingsProvider() and its JSON form registered with the type
    // registry (T::Describe), encoded and decoded by the JSON serializer.
    template <class T>
    static SettingsDescriptor For() {
        return For<T>(T::SettingsProvider());
    }
    template <class T>
    static SettingsDescriptor For(SettingsProviderAttribute attribute) {
        SettingsDescriptor descriptor = WithCodec<T>(
            std::move(attribute),
            [](const T& object) {
                // A non-owning handle: the serializer only reads the object, during the call.
                return JsonSerializer::ObjectToHashtable(std::shared_ptr<T>(std::shared_ptr<void>(), const_cast<T*>(&object)));
            },
            [](const VantrelModules::JSON::JsonValue& tree) {
                return JsonSerializer::HashtableToObject<std::shared_ptr<T>>(tree);
            });
        descriptor.write = [](const IPersistableState<>& object, VantrelModules::JSON::JsonWriter& out) {
            JsonSerializer::WriteObject(
                std::shared_ptr<T>(std::shared_ptr<void>(), const_cast<T*>(static_cast<const T*>(&object))), out);
        };
        // Asked at each use: the serializer may have been reset onto other classes since.
        descriptor.sharesDecodedTree = [] { return JsonSerializer::DecodedMayShareTree<std::shared_ptr<T>>(); };
        return descriptor;
    }

    // A class with a JSON form of its own. `decode` answers null or throws for a tree that is not
    // the class's; its objects are taken to keep parts of the tree (sharesDecodedTree) unless
    // the caller says otherwise.
    template <class T>
    static SettingsDescriptor WithCodec(SettingsProviderAttribute attribute,
                                        std::function<VantrelModules::JSON::JsonValue(const T&)> encode,
                                        std::function<std::shared_ptr<T>(const VantrelModules::JSON::JsonValue&)> decode) {
        static_assert(std::is_base_of_v<IPersistableState<T>, T>, "a settings class derives from IPersistableState<itself>");
        static_assert(std::is_default_constructible_v<T>, "a settings class's new object is a new player's state");
        static_assert(std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>,
                      "the merge works on copies and puts them back into the objects modules hold");
        SettingsClassId id = SettingsClassId::Of<T>();
        auto write = [encode](const IPersistableState<>& object, VantrelModules::JSON::JsonWriter& out) {
            out.Write(encode(static_cast<const T&>(object)));
        };
        return SettingsDescriptor{
            id,
            std::move(attribute),
            [] { return std::make_shared<T>(); },
            [decode = std::move(decode), name = id.Name()](const VantrelModules::JSON::JsonValue& tree) -> PersistableStatePtr {
                std::shared_ptr<T> object = decode(tree);
                if (!object) throw std::runtime_error("the member does not decode into " + name);
                return object;
            },
            [encode = std::move(encode)](const IPersistableState<>& object) { return encode(static_cast<const T&>(object)); },
            [](IPersistableState<>& local, const IPersistableState<>& newest, const IPersistableState<>* last) {
                static_cast<T&>(local).MergeFromOther(static_cast<const T&>(newest), static_cast<const T*>(last));
            },
            [](const IPersistableState<>& object) -> PersistableStatePtr {
                return std::make_shared<T>(static_cast<const T&>(object));
            },
            [](IPersistableState<>& target, IPersistableState<>&& source) {
                static_cast<T&>(target) = std::move(static_cast<T&>(source));
            },
            std::move(write),
            [] { return true; },
        };
    }
};

}  // namespace Vantrel
