/*
 * Answers whether a handler's class carries the main-map marker by looking up its dynamic type in
 * the current reflection registry; an unregistered class counts as unmarked.
 */
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::FeatureManager {

bool IsMainMapFeature(const IFeatureTypeHandler& handler) {
    const core::reflection::TypeInfo* type = core::reflection::Registry::Current().Find(typeid(handler));
    return type && type->HasAttribute<MainMapFeatureAttribute>();
}

}  // namespace VantrelModules::FeatureManager
