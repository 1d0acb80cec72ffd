// IPersistableState: what makes a class a settings object, and the identity a class is known by.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Vantrel {

template <class T = void>
class IPersistableState;

// The common base under which the store keeps objects of different classes side by side. No class
// implements it alone: settings classes derive from IPersistableState<Self>.
template <>
class IPersistableState<void> {
public:
    virtual ~IPersistableState() = default;
};

// A settings object of class T (T is the class itself). A new T is a new player's state for its
// feature. The merge works on copies, so T's copy must share nothing mutable with the original: a
// class holding shared nested objects gives itself a deep copy constructor.
template <class T>
class IPersistableState : public IPersistableState<void> {
public:
    // Called on the local object with `newest`, the object as it arrives in new cloud data, and
    // `last`, the object as it stood in the last cloud copy this device received (null when there
    // is none). Changes this object in place to the merged state, by the class's own rule. May
    // throw: the store then keeps every object as it was before the merge.
    virtual void MergeFromOther(const T& newest, const T* last) = 0;
};

using PersistableStatePtr = std::shared_ptr<IPersistableState<>>;

namespace detail {
std::string DemangledName(const std::type_info& type);
template <class T>
concept HasQualifiedName = requires { std::string_view(T::QualifiedName); };
}  // namespace detail

// A class as the settings registry knows it: its C++ type, a name for messages, and whether it is
// a settings class. Made for any class, so that a wrong merge dependency can be reported.
class SettingsClassId {
public:
    // Made once a class: every read of a module's settings names its class.
    template <class T>
    static const SettingsClassId& Of() {
        static const SettingsClassId id = [] {
            std::string name;
            if constexpr (detail::HasQualifiedName<T>) name = std::string(T::QualifiedName);
            else name = detail::DemangledName(typeid(T));
            return SettingsClassId(typeid(T), std::move(name), std::is_base_of_v<IPersistableState<>, T>);
        }();
        return id;
    }

    std::type_index Type() const { return type_; }
    const std::type_info& TypeInfo() const { return *typeInfo_; }
    const std::string& Name() const { return name_; }
    bool IsSettingsClass() const { return isSettingsClass_; }

    friend bool operator==(const SettingsClassId& a, const SettingsClassId& b) { return a.type_ == b.type_; }

private:
    SettingsClassId(const std::type_info& type, std::string name, bool isSettingsClass)
        : typeInfo_(&type), type_(type), name_(std::move(name)), isSettingsClass_(isSettingsClass) {}

    const std::type_info* typeInfo_;
    std::type_index type_;
    std::string name_;
    bool isSettingsClass_;
};

}  // namespace Vantrel
