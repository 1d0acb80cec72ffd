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
    registry.UseAssembly(naming.packagePrefix + ".foundation");
    registry.Class<ConstantsTypeAttribute>("VantrelModules.Foundation.ConstantsTypeAttribute").Sealed().Constructor<>();
    registry.Class<MainBootAttribute>("VantrelModules.Foundation.MainBootAttribute").Sealed().Constructor<>();
    registry.Class<DataTransferObjectAttribute>("VantrelModules.Foundation.DataTransferObjectAttribute").Sealed().Constructor<>();
    registry.Interface<IConstantsProvider>("VantrelModules.Foundation.IConstantsProvider");
    registry.Class<ConstantsProvider>("VantrelModules.Foundation.ConstantsProvider").Implements<IConstantsProvider>().Constructor<>();
    RegisterBuildConstants(registry);
}

} // namespace core::reflection
