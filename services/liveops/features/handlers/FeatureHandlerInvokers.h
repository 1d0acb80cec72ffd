// How the manager and the stored state call the generic members of a handler known only as
// IFeatureTypeHandler.
#pragma once

#include <memory>
#include <stdexcept>

#include "core/reflection/fwd.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {

// Raised when a handler has no generic form, or none of its three types derives from the one asked.
class FeatureHandlerTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FeatureHandlerInvokers {
public:
    // The handler's new custom data; null when the handler has no generic form or its factory
    // throws (the error is swallowed: callers treat null as failure).
    static std::shared_ptr<FeatureInstanceCustomData> NewFeatureInstanceCustomData(IFeatureTypeHandler& featureTypeHandler,
                                                                                   const std::shared_ptr<FeatureData>& featureData);
    static std::shared_ptr<FeatureTypeCustomData> NewFeatureTypeCustomData(IFeatureTypeHandler& featureTypeHandler);

    // The handler's merge into toMerge; an error raised inside the handler (an object of another
    // class included) is swallowed, and toMerge keeps what the handler wrote before it failed.
    // A handler without the generic form is an error (FeatureHandlerTypeError).
    static void MergeFeatureInstanceStates(IFeatureTypeHandler& featureTypeHandler,
                                           const std::shared_ptr<FeatureInstanceCustomData>& toMerge,
                                           const std::shared_ptr<FeatureInstanceCustomData>& current,
                                           const std::shared_ptr<FeatureInstanceCustomData>& cloud);
    static void MergeFeatureTypeState(IFeatureTypeHandler& featureTypeHandler, const std::shared_ptr<FeatureTypeCustomData>& toMerge,
                                      const std::shared_ptr<FeatureTypeCustomData>& current,
                                      const std::shared_ptr<FeatureTypeCustomData>& cloud);

    // The first of the handler's T, U, V that derives from (or is) `type`. Throws
    // FeatureHandlerTypeError "FeatureHandler {0} does not implement type {1}" when none does,
    // and for a handler without the generic form.
    static const core::reflection::TypeInfo* GetTypeOfFeatureHandlerGeneric(const IFeatureTypeHandler& featureTypeHandler,
                                                                            const core::reflection::TypeInfo* type);

private:
    static IFeatureTypeHandlerGeneric& Generic(const IFeatureTypeHandler& featureTypeHandler);
};

}  // namespace VantrelModules::FeatureManager
