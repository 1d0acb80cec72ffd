// Registration of the foundation's reflectable classes.
#include "core/reflection/RegisterCoreReflectionTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Constants.h"
#include "core/reflection/ConstantsProvider.h"

namespace core::reflection {

void RegisterCoreReflectionTypes(Registry& registry) {
    using namespace VantrelModules::Foundation;
    const AssemblyNaming& naming = DefaultAssemblyNaming();
    registry.AddAssembly(naming.mainAssembly);
    // AddAssembly only adds its unit, whereas UseAssembly also makes this one current, and
    // BeginRegistration puts entries into the current unit. It stays current after this function
    // returns, so later registrations land here unless they choose another.
    registry.UseAssembly(naming.packagePrefix + ".foundation");
    ConstantsTypeAttribute::Describe(registry);
    MainBootAttribute::Describe(registry);
    DataTransferObjectAttribute::Describe(registry);
    registry.Interface<IConstantsProvider>();
    ConstantsProvider::Describe(registry);
    Constants::Describe(registry);
}

} // namespace core::reflection
