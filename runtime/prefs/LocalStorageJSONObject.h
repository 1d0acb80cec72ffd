// One object kept as compact JSON text in a stored-text entry.
#pragma once

#include <memory>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>

#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/ILocalStorageString.h"

namespace VantrelModules::VantrelPrefs {

// How a T becomes JSON text and back: by default the JSON serializer, for a class registered with its
// JSON names (held by std::shared_ptr or by value). Specialise it for a type with its own JSON form.
// Decode gives nothing for text that does not make a T; stored text must be well formed throughout.
template <class T, class Enable = void>
struct JsonObjectCodec {
    static std::string Encode(const T& data) { return JsonSerializer::Encode(data, false, 0); }
    static std::optional<T> Decode(const std::string& text) {
        if (text.empty()) return std::nullopt;
        const core::reflection::Value decoded = JsonSerializer::DecodeStrict(core::reflection::TypeOf<T>(), text);
        if (!decoded.HasValue() || decoded.IsNull()) return std::nullopt;
        return decoded.As<T>();
    }
};

// A fresh object, as a parameterless constructor makes it; an object held by pointer gets a new one.
template <class T>
T NewObject() {
    return T{};
}
template <class T>
    requires std::is_same_v<T, std::shared_ptr<typename T::element_type>>
T NewObject() {
    return std::make_shared<typename T::element_type>();
}

// The text store is this object's alone by convention: one name, one object.
template <class T>
class LocalStorageJSONObject : public ILocalStorageObject<T> {
public:
    explicit LocalStorageJSONObject(std::shared_ptr<ILocalStorageString> localStorageString)
        : localStorageString(std::move(localStorageString)) {}

    void Save(const T& data) override { localStorageString->Save(JsonObjectCodec<T>::Encode(data)); }
    bool Exists() override { return localStorageString->Exists(); }
    // A default-made T when nothing is stored, the signature check dropped the entry, or the text
    // does not decode.
    T Load() override {
        std::optional<T> decoded;
        try {
            decoded = JsonObjectCodec<T>::Decode(localStorageString->Load());
        } catch (const std::exception&) {
            // A value the type's own reader refuses (a date that is no date, say) is text that
            // does not decode, like any other.
        }
        return decoded ? std::move(*decoded) : NewObject<T>();
    }
    void Delete() override { localStorageString->Delete(); }

private:
    std::shared_ptr<ILocalStorageString> localStorageString;
};

}  // namespace VantrelModules::VantrelPrefs
