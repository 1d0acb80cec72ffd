// Nested object templates: the host that makes an instance of a template as its child and applies
// its stored overrides (InstantiatorBase, Instantiator), the traits an instance's root may carry,
// and the marker of embedded template sources.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/json/JsonValue.h"
#include "ui/toolkit/elements/MethodReference.h"
#include "ui/toolkit/elements/templates/OverrideProperties.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class InstantiatorBase;

// On the root of a template: after creation it refers back to the host that made the instance.
class InstantiatorTraits : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "InstantiatorTraits";
    InstantiatorBase* Instantiator() const { return instantiator.Get(); }
    void SetInstantiator(InstantiatorBase* host) { instantiator = host; }

private:
    engine::Ref<InstantiatorBase> instantiator;
};

// Marks an object that holds template sources inside a scene: it keeps itself inactive, and hosts
// below it never make instances.
class EmbeddedTemplates : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "EmbeddedTemplates";

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
};

// When created the host makes its instance (unless it has one); when destroyed it destroys it.
// The instance is named after the template with "_instance", is on the host's layer throughout,
// sits at the host's origin with no rotation and scale one, is never saved, and has the host's
// overrides applied to the components of its root (never to those of its children): values from
// `jsonString`, object references from `references` by `referenceNames`.
class InstantiatorBase : public engine::Behaviour {
public:
    using MethodReference = OmbrelUI::MethodReference;
    static constexpr const char* kInstanceSuffix = "_instance";

    // The template to make an instance of; empty for none.
    virtual std::string GetTemplate() const = 0;
    // Replaces any instance by a fresh one (nothing under EmbeddedTemplates or without a template).
    virtual void CreateInstance();
    // Destroys the instance at the end of the frame and forgets it.
    virtual void DestroyInstance();

    engine::GameObject* GetInstance() const { return instance.Get(); }
    // That component on the instance's root; none without an instance or such a component.
    template <class T>
    T* GetInstance() const {
        engine::GameObject* go = instance.Get();
        return go ? go->GetComponent<T>() : nullptr;
    }
    InstantiatorTraits* InstanceTraits() const { return instanceTraits.Get(); }

    // Applies an already decoded table (none: every property takes its default).
    void ApplyParametersAsHashtable(const VantrelModules::JSON::HashtablePtr& table, bool useCachedPropertyInfos);
    // The entry of `references` at the first index of `name` in `referenceNames`; none otherwise.
    engine::Object* GetReference(std::string_view name) const;

    // The override properties of every component of the instance's root, components in their order.
    static std::vector<ComponentPropertyInfo> GetSerializedProperties(engine::GameObject& instance);
    static std::vector<ComponentPropertyInfo> GetSerializedPropertiesFromComponent(engine::Component& component);
    // The same list, made once per instance and kept for the run.
    static std::shared_ptr<const std::vector<ComponentPropertyInfo>> GetCachedSerializedProperties(engine::GameObject& instance);

    engine::Ref<engine::GameObject> instance;
    engine::Ref<InstantiatorTraits> instanceTraits;
    // Authored: the objects given to object-typed properties, and each one's property name.
    std::vector<engine::Ref<engine::Object>> references;
    std::vector<std::string> referenceNames;
    // Authored: a JSON object from property name to override value.
    std::string jsonString;

protected:
    // Template fields of every host: "jsonString", "referenceNames" and "references" (paths from
    // the host's object; "" is the host itself).
    static void DescribeHostFields(engine::ComponentRegistry& registry, std::string_view className);
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyProperty(const ComponentPropertyInfo& info, const VantrelModules::JSON::Hashtable* table);
    // As written in the template; none for an entry that is not a path.
    std::vector<std::optional<std::string>> referencePaths;
};

// The plain host: its template is named in the template field "template".
class Instantiator : public InstantiatorBase {
public:
    static constexpr std::string_view ClassName = "Instantiator";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    const std::string& Template() const { return templateName; }
    void SetTemplate(std::string name) { templateName = std::move(name); }
    std::string GetTemplate() const override { return templateName; }

    std::string templateName;
};

}  // namespace OmbrelUI
