// AssetValue: the engine's small JSON tree for its own asset files (templates), with a strict reader.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// The game's JSON library sits above the engine; this one only reads asset files. Objects keep
// their key order.
class AssetValue {
public:
    using Array = std::vector<AssetValue>;
    using Object = std::vector<std::pair<std::string, AssetValue>>;

    AssetValue() = default;
    AssetValue(std::nullptr_t) {}
    AssetValue(bool b) : value_(b) {}
    AssetValue(double d) : value_(d) {}
    AssetValue(std::string s) : value_(std::move(s)) {}
    AssetValue(Array a) : value_(std::move(a)) {}
    AssetValue(Object o) : value_(std::move(o)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    std::optional<bool> AsBool() const;
    std::optional<double> AsNumber() const;
    const std::string* AsString() const { return std::get_if<std::string>(&value_); }
    const Array* AsArray() const { return std::get_if<Array>(&value_); }
    const Object* AsObject() const { return std::get_if<Object>(&value_); }
    // Member of an object by key; null when absent or not an object.
    const AssetValue* Find(std::string_view key) const;

    // Nothing (and `error` filled) for text that is not one complete JSON value.
    static std::optional<AssetValue> Parse(std::string_view text, std::string* error = nullptr);

private:
    std::variant<std::monostate, bool, double, std::string, Array, Object> value_;
};

}  // namespace engine
