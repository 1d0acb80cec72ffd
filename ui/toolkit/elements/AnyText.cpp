// Texts of loosely typed values.
#include "ui/toolkit/elements/AnyText.h"

#include "runtime/json/NumberFormat.h"

#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace OmbrelUI {

namespace {
// Turns a std::any into text by trying a fixed list of types in turn and falling back to the class
// name. Each try matches the stored type exactly, with no conversions, and fills the shared result
// only on a match; a null C string gives an empty text, not none.
template <class T>
bool Take(const std::any& value, std::optional<std::string>& out) {
    const T* v = std::any_cast<T>(&value);
    if (!v) return false;
    if constexpr (std::is_same_v<T, std::string>) out = *v;
    else if constexpr (std::is_same_v<T, const char*>) out = *v ? std::string(*v) : std::string();
    else if constexpr (std::is_same_v<T, bool>) out = *v ? "True" : "False";
    else if constexpr (std::is_floating_point_v<T>) out = VantrelModules::JSON::FormatGeneral(static_cast<double>(*v), std::is_same_v<T, float> ? 7 : 15);
    else out = std::to_string(*v);
    return true;
}

std::string ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; if it fails, the
    // raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

std::optional<std::string> AnyText(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    std::optional<std::string> out;
    // The chain stops at the first match. A short 5 gives "5", but an unsigned short is not listed
    // and ends up as "unsigned short".
    if (Take<std::string>(value, out) || Take<const char*>(value, out) || Take<bool>(value, out) || Take<int>(value, out) ||
        Take<unsigned>(value, out) || Take<long>(value, out) || Take<long long>(value, out) || Take<unsigned long>(value, out) ||
        Take<short>(value, out) || Take<float>(value, out) || Take<double>(value, out))
        return out;
    return ClassName(value.type());
}

}  // namespace OmbrelUI
