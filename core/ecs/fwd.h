// The framework's types, declared once (namespace ECS).
#pragma once

namespace ECS {

class IComponent;
template <class T> class Component;
class ComponentRegistry;
class ComponentHelper;
class IEntity;
class Entity;
class ISystem;
class System;
class ComponentList;
class World;
class Identifiable;
class JsonValue;
class JsonTable;
class EntityMiniJSON;
class EntitySerializer;
class EntityType;
class EntityTemplate;
class EntityTemplateDatabase;
class IEntityTemplateDatabase;

} // namespace ECS
