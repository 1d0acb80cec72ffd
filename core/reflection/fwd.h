// Forward declarations of the type registry's classes.
#pragma once

namespace core::reflection {
class Value;
class Registry;
struct AssemblyInfo;
struct TypeInfo;
struct FieldInfo;
struct PropertyInfo;
struct MethodInfo;
struct ConstructorInfo;
template <class T> class ClassBuilder;
template <class E> class EnumBuilder;
} // namespace core::reflection

namespace VantrelModules::ReflectionUtilities {
class Type;
class Method;
class Property;
class Field;
class Assembly;
class IAssembliesScanner;
class AssembliesScanner;
struct QueryObject;
struct TypeQueryObject;
} // namespace VantrelModules::ReflectionUtilities
