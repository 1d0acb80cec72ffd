// Forward declarations of the composition library's classes.
#pragma once

namespace VantrelModules::Foundation {
class ISystem;
class ISystemBuilder;
class IAutomaticBootstrapper;
class IManager;
class ManagerRepository;
} // namespace VantrelModules::Foundation

namespace VantrelModules::SystemComposition {
class ISystemComposer;
} // namespace VantrelModules::SystemComposition

namespace VantrelModules::Bootstrapping {
class BuildResultTable;
class ComposerEntitiesRepository;
class IComposerRepository;
class ComposerRepository;
class IDependencyToInstanceMapper;
class DependencyToInstanceMapper;
class IComposerInstantiator;
class ComposerInstantiator;
class IMissingDependencies;
class MissingDependencies;
class AutomaticBootstrapper;
class BootstrapException;
struct ComposerInfo;
struct BootFailedData;
struct BootstrapperObjects;
} // namespace VantrelModules::Bootstrapping

namespace VantrelModules::Bootstrapping::Configuration {
class IInjectionConfiguration;
class InjectionConfiguration;
class IConfigurationRepository;
class ConfigurationRepository;
} // namespace VantrelModules::Bootstrapping::Configuration
