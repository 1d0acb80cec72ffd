// Forward declarations of the dependency-injection container's classes.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::DI {
using TypeRef = const core::reflection::TypeInfo*;

struct WantedInjection;
struct ConsumingInjection;
class ITargetSpecification;
class TypeSpecification;
class InstanceSpecification;
class TypeListSpecification;
class TypeConfiguration;
class ConfigurationQuery;
class IDIConfiguration;
class DIConfiguration;
class ITypeEnumerable;
class ConfigurableTypeEnumeratorBase;
class DefaultVantrelTypeEnumerator;
class IProduct;
class Product;
class CustomInstance;
class ListOfInstancesResult;
class BadProduct;
class IProductCache;
class ProductCache;
class IProducer;
class Producer;
struct ProducedType;
class IProducerCreator;
class Producers;
class Error;
class IResolveStep;
class ResolveStep;
class ResolveStack;
struct MatchResult;
struct ConstructionResult;
class IErrorCollector;
class IResolveEvents;
class RecursiveResolver;
class IDIResolver;
class DIResolver;
class InferredDependantsResolver;
class IDIInstanceLocator;
class IDIDebugData;
class DIContainer;
} // namespace VantrelModules::DI
