// View class names and the view fields of the class table.
#include "ui/toolkit/views/UIViewTypeNames.h"

#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayerAnimation.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace OmbrelUI {

namespace {
// Names view classes and fills view settings from template data. Registered names sit in one map,
// built on first use and shared by all callers; a class missing from it gets a name made from its
// C++ type name, so a lookup does not depend on registration having happened. The field setters
// work apart from that map: each is stored in the component registry under a class name and runs
// later, when a value is applied to a component.
std::map<std::type_index, std::string>& Names() {
    static std::map<std::type_index, std::string> names;
    return names;
}

// "Game::ShopView" becomes "Game.ShopView".
std::string Demangled(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free,
    // not delete. If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && text ? text.get() : mangled;
    // Each replacement shortens the text by one character, so the search resumes just past the new
    // dot: "A::B::C" becomes "A.B::C" at index 1, then "A.B.C" at index 3.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, 1, '.');
    return name;
}

template <class V, class F>
void Field(engine::ComponentRegistry& registry, const std::string& className, const char* field, F set) {
    registry.RegisterField(className, field, [set](engine::Component& target, const engine::AssetValue& value) {
        // A target that is not a UIView, or a value that does not convert to V, returns false and
        // leaves the view untouched.
        auto* view = engine::ObjectCast<UIView>(&target);
        auto converted = engine::FieldValueAs<V>(value);
        if (!view || !converted) return false;
        set(*view, *converted);
        return true;
    });
}
}  // namespace

// Registering a type again replaces its earlier name.
void UIViewTypeNames::Register(std::type_index type, std::string fullTypeName) { Names()[type] = std::move(fullTypeName); }

std::string UIViewTypeNames::FullTypeName(std::type_index type) {
    auto& names = Names();
    if (auto found = names.find(type); found != names.end()) return found->second;
    return Demangled(type.name());
}

void UIViewTypeNames::Reset() { Names().clear(); }

void RegisterUIViewFields(engine::ComponentRegistry& r, const std::string& c) {
    Field<bool>(r, c, "useFixedWidth", [](UIView& v, bool x) { v.useFixedWidth = x; });
    Field<bool>(r, c, "fillToAspect", [](UIView& v, bool x) { v.fillToAspect = x; });
    Field<float>(r, c, "maxAjustedWidth", [](UIView& v, float x) { v.maxAjustedWidth = x; });
    Field<int>(r, c, "poolingAmount", [](UIView& v, int x) { v.poolingAmount = x; });
    Field<bool>(r, c, "blockOtherViews", [](UIView& v, bool x) { v.blockOtherViews = x; });
    Field<bool>(r, c, "ignoreFocus", [](UIView& v, bool x) { v.ignoreFocus = x; });
    Field<bool>(r, c, "useDefaultViewAnimator", [](UIView& v, bool x) { v.useDefaultViewAnimator = x; });
    Field<std::string>(r, c, "overrideLayerAnimation", [](UIView& v, const std::string& path) {
        // An empty path clears the override without attempting a load.
        v.overrideLayerAnimation = path.empty() ? nullptr : UIViewLayerAnimation::Load(path);
    });
    Field<bool>(r, c, "useBottomViewZone", [](UIView& v, bool x) { v.useBottomViewZone = x; });
    Field<bool>(r, c, "ignoreSafeArea", [](UIView& v, bool x) { v.ignoreSafeArea = x; });
    Field<bool>(r, c, "ignoreVerticalSafeArea", [](UIView& v, bool x) { v.ignoreVerticalSafeArea = x; });
    Field<engine::Color>(r, c, "backgroundColor", [](UIView& v, engine::Color x) { v.backgroundColor = x; });
    Field<bool>(r, c, "disableViewAnalytics", [](UIView& v, bool x) { v.disableViewAnalytics = x; });
}

}  // namespace OmbrelUI
