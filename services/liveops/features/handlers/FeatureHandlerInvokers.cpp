/*
 * Bridges a handler known only by its plain interface to its typed members, going through the
 * type-erased interface that Generic finds with a cast. The factories turn a std::exception, a
 * missing generic form included, into null. The merges and the type query let that missing form
 * escape as FeatureHandlerTypeError, while the merges swallow what the handler itself throws.
 */
#include "services/liveops/features/handlers/FeatureHandlerInvokers.h"

#include "core/reflection/Registry.h"

namespace VantrelModules::FeatureManager {

namespace {

// The handler as messages name it: its registered class, else its feature type id.
std::string HandlerName(const IFeatureTypeHandler& handler) {
    // typeid on the reference gives the concrete class, so an error names that class when it is
    // registered.
    if (const core::reflection::TypeInfo* type = core::reflection::Registry::Current().Find(typeid(handler))) return type->fullName;
    return handler.FeatureType();
}

}  // namespace

IFeatureTypeHandlerGeneric& FeatureHandlerInvokers::Generic(const IFeatureTypeHandler& featureTypeHandler) {
    // Casts across from the plain interface to the generic one, which succeeds only if the
    // object's real class has both. The const_cast lets the read-only type query share this helper
    // with the calls that may change the handler.
    auto* generic = dynamic_cast<IFeatureTypeHandlerGeneric*>(const_cast<IFeatureTypeHandler*>(&featureTypeHandler));
    if (!generic)
        throw FeatureHandlerTypeError("FeatureHandler " + HandlerName(featureTypeHandler) +
                                      " does not implement the generic IFeatureTypeHandler<T,U,V>");
    return *generic;
}

std::shared_ptr<FeatureInstanceCustomData> FeatureHandlerInvokers::NewFeatureInstanceCustomData(
    IFeatureTypeHandler& featureTypeHandler, const std::shared_ptr<FeatureData>& featureData) {
    try {
        // Generic is called inside the try, so its type error also ends as null.
        return Generic(featureTypeHandler).NewFeatureInstanceCustomDataErased(featureData);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<FeatureTypeCustomData> FeatureHandlerInvokers::NewFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler) {
    try {
        return Generic(featureTypeHandler).NewFeatureTypeCustomDataErased();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void FeatureHandlerInvokers::MergeFeatureInstanceStates(IFeatureTypeHandler& featureTypeHandler,
                                                        const std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                                        const std::shared_ptr<FeatureInstanceCustomData>& current,
                                                        const std::shared_ptr<FeatureInstanceCustomData>& cloud) {
    // Resolved outside the try, so a handler without the generic form is reported to the caller
    // instead of being swallowed with merge errors.
    IFeatureTypeHandlerGeneric& generic = Generic(featureTypeHandler);
    try {
        generic.MergeFeatureInstanceStatesErased(toMerge, current, cloud);
    } catch (const std::exception&) {
        // The handler's failure is its own: the states keep what it wrote.
    }
}

void FeatureHandlerInvokers::MergeFeatureTypeState(IFeatureTypeHandler& featureTypeHandler,
                                                   const std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                                   const std::shared_ptr<FeatureTypeCustomData>& current,
                                                   const std::shared_ptr<FeatureTypeCustomData>& cloud) {
    IFeatureTypeHandlerGeneric& generic = Generic(featureTypeHandler);
    try {
        generic.MergeFeatureTypeStateErased(toMerge, current, cloud);
    } catch (const std::exception&) {
    }
}

const core::reflection::TypeInfo* FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(const IFeatureTypeHandler& featureTypeHandler,
                                                                                         const core::reflection::TypeInfo* type) {
    IFeatureTypeHandlerGeneric& generic = Generic(featureTypeHandler);
    if (type) {
        // Arguments are tried in T, U, V order and a null one is skipped. Asked for
        // FeatureMetaData, a DummyFeatureHandler passes over its T at index 0 and returns its U at
        // index 1.
        for (int i = 0; i < 3; ++i) {
            const core::reflection::TypeInfo* argument = generic.GenericArgument(i);
            if (argument && type->IsAssignableFrom(argument)) return argument;
        }
    }
    // Reached with a null type too, which the message then prints as "null".
    throw FeatureHandlerTypeError("FeatureHandler " + HandlerName(featureTypeHandler) + " does not implement type " +
                                  (type ? type->fullName : std::string("null")));
}

}  // namespace VantrelModules::FeatureManager
