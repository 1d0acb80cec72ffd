// Nested-template hosts: making the instance and applying its overrides.
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "runtime/json/MiniJSON.h"
#include "ui/toolkit/elements/UIToolkitContext.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/TransformPaths.h"

#include <algorithm>

namespace OmbrelUI {

using VantrelModules::JSON::Hashtable;
using VantrelModules::JSON::HashtablePtr;
using VantrelModules::JSON::JsonValue;

// Makes a child object from a named template and writes the host's overrides into the components
// on its root. Awake turns stored paths into object references, then CreateInstance instantiates,
// names and places the child, decodes jsonString and hands the table to ApplyProperty for each
// property found. References must therefore be resolved before the instance is made. Objects that
// hold template sources switch themselves off at each of their start-up callbacks, and hosts
// beneath them make nothing.
void EmbeddedTemplates::Awake() { gameObject()->SetActive(false); }
void EmbeddedTemplates::OnEnable() { gameObject()->SetActive(false); }
void EmbeddedTemplates::Start() { gameObject()->SetActive(false); }

namespace {

// Sets the flag object by object, so the whole tree below is walked.
void MarkNeverSaved(engine::GameObject& go) {
    go.SetHideFlags(engine::HideFlags::DontSave);
    for (engine::Transform* child : go.transform()->children()) MarkNeverSaved(*child->gameObject());
}

// The name the template gives its root: its own, or the last part of its path.
std::string TemplateBaseName(const engine::GameObject& root, const std::string& templateName) {
    // A root named exactly like its template "menus/Button" yields "Button", and the instance
    // becomes "Button_instance". A root with another name keeps it.
    if (root.name() != templateName) return root.name();
    const auto slash = templateName.rfind('/');
    return slash == std::string::npos ? templateName : templateName.substr(slash + 1);
}

// A reference as the object a property wants: references written as paths name objects, so a
// component-typed property takes the fitting component of the named object.
engine::Object* Fitting(engine::Object* reference, const OverrideProperty& property) {
    if (!reference || !property.accepts) return nullptr;
    if (property.accepts(reference)) return reference;
    // The first live component that the property accepts wins, in component order.
    if (auto* go = dynamic_cast<engine::GameObject*>(reference))
        for (const auto& component : go->components())
            if (!component->IsDestroyed() && property.accepts(component.get())) return component.get();
    return nullptr;
}

// The reference may be the host itself or the object that carries it.
InstantiatorBase* HostOf(engine::Object* reference) {
    if (auto* host = dynamic_cast<InstantiatorBase*>(reference)) return host;
    if (auto* go = dynamic_cast<engine::GameObject*>(reference)) return go->GetComponent<InstantiatorBase>();
    return nullptr;
}

}  // namespace

void InstantiatorBase::Awake() {
    // Without stored paths, references already filled in stay as they are.
    if (!referencePaths.empty()) {
        references.clear();
        for (const auto& path : referencePaths) {
            engine::Transform* t = path ? FindRelative(transform(), *path) : nullptr;
            // A path that is absent or finds nothing still adds a null entry, because GetReference
            // pairs references with referenceNames by index.
            references.emplace_back(t ? static_cast<engine::Object*>(t->gameObject()) : nullptr);
        }
    }
    // An instance made earlier, for example through another host's Traits property, is kept.
    if (!instance) CreateInstance();
}

void InstantiatorBase::OnDestroy() { DestroyInstance(); }

void InstantiatorBase::CreateInstance() {
    // Tested before DestroyInstance, so under EmbeddedTemplates an existing instance is left
    // alone. With an empty template name, by contrast, the old instance is already gone when the
    // method returns.
    if (gameObject()->GetComponentInParent<EmbeddedTemplates>(true)) return;
    DestroyInstance();
    const std::string templateName = GetTemplate();
    if (templateName.empty()) return;
    engine::GameObject* go = engine().Instantiate(templateName, transform(), false);
    if (!go) return;
    go->SetName(TemplateBaseName(*go, templateName) + kInstanceSuffix);
    instance = go;
    instanceTraits = go->GetComponent<InstantiatorTraits>();
    // Set before the overrides are applied, so that code run by a property setter can already
    // reach the host.
    if (InstantiatorTraits* traits = instanceTraits.Get()) traits->SetInstantiator(this);
    go->SetLayerRecursively(gameObject()->layer());
    engine::Transform* t = go->transform();
    t->SetLocalScale(engine::Vector3::one());
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    MarkNeverSaved(*go);
    const JsonValue decoded = VantrelModules::JSON::MiniJSON::jsonDecode(jsonString);
    // Text that does not decode to an object gives a null table, and then properties fall back to
    // their defaults. The fresh instance has a new ID, so the cache is bypassed here.
    ApplyParametersAsHashtable(decoded.tryHashtable(), false);
}

void InstantiatorBase::DestroyInstance() {
    if (engine::GameObject* go = instance.Get()) engine::Object::Destroy(go);
    // Forgotten at once although the object lives until the end of the frame, so GetInstance
    // returns null straight away and CreateInstance can put a new child beside the old one.
    instance.Reset();
    instanceTraits.Reset();
}

engine::Object* InstantiatorBase::GetReference(std::string_view name) const {
    const auto it = std::find(referenceNames.begin(), referenceNames.end(), name);
    if (it == referenceNames.end()) return nullptr;
    const auto index = static_cast<std::size_t>(it - referenceNames.begin());
    // The two lists are authored separately, so a name can have an index past the end of
    // references.
    return index < references.size() ? references[index].Get() : nullptr;
}

std::vector<ComponentPropertyInfo> InstantiatorBase::GetSerializedPropertiesFromComponent(engine::Component& component) {
    engine::Engine* running = engine::Engine::TryCurrent();
    if (!running) return {};
    return OverridePropertyTable::Of(running->registry()).PropertiesOf(component);
}

std::vector<ComponentPropertyInfo> InstantiatorBase::GetSerializedProperties(engine::GameObject& root) {
    std::vector<ComponentPropertyInfo> out;
    for (const auto& component : root.components()) {
        if (component->IsDestroyed()) continue;
        auto own = GetSerializedPropertiesFromComponent(*component);
        out.insert(out.end(), own.begin(), own.end());
    }
    return out;
}

std::shared_ptr<const std::vector<ComponentPropertyInfo>> InstantiatorBase::GetCachedSerializedProperties(engine::GameObject& root) {
    auto& cache = UIToolkitContext::Current().propertyInfoCache;
    // Keyed by instance ID and filled on first use; components added to the root afterwards do not
    // appear in the list.
    auto& entry = cache[root.GetInstanceID()];
    if (!entry) entry = std::make_shared<const std::vector<ComponentPropertyInfo>>(GetSerializedProperties(root));
    return entry;
}

void InstantiatorBase::ApplyParametersAsHashtable(const HashtablePtr& table, bool useCachedPropertyInfos) {
    engine::GameObject* root = instance.Get();
    if (!root) return;
    if (useCachedPropertyInfos) {
        // Holding the shared pointer keeps the list alive during the loop, even if a setter causes
        // the cache to change.
        const auto infos = GetCachedSerializedProperties(*root);
        for (const ComponentPropertyInfo& info : *infos) ApplyProperty(info, table.get());
    } else {
        for (const ComponentPropertyInfo& info : GetSerializedProperties(*root)) ApplyProperty(info, table.get());
    }
}

void InstantiatorBase::ApplyProperty(const ComponentPropertyInfo& info, const Hashtable* table) {
    engine::Component* component = info.component.Get();
    const OverrideProperty* property = info.property;
    // The list holds references, not owners, so a component in a cached list may be gone by now.
    if (!component || !property) return;
    const JsonValue* value = table ? table->find(property->name) : nullptr;
    // A JSON null counts as no override, the same as a missing key.
    if (value && value->isNull()) value = nullptr;
    using Form = OverrideProperty::Form;
    switch (property->form) {
        case Form::MethodReference: {
            std::string message;
            // A value that is not a string leaves the method name empty; the attribute's default
            // is used only when there is no value, and only if it holds a std::string.
            if (value) {
                if (const std::string* text = value->tryString()) message = *text;
            } else if (const std::string* fallback = std::any_cast<std::string>(&property->attribute.DefaultValue)) {
                message = *fallback;
            }
            auto* receiver = dynamic_cast<engine::GameObject*>(GetReference(property->name));
            property->setMethod(*component, MethodReference(receiver, std::move(message)));
            return;
        }
        case Form::EngineObject:
            // Called even when nothing fits, so a missing reference passes null to the setter and
            // does not keep the template's own value.
            property->setObject(*component, Fitting(GetReference(property->name), *property));
            return;
        case Form::Traits: {
            InstantiatorBase* host = HostOf(GetReference(property->name));
            // The other host may not have made its instance yet, and without one it has no traits
            // to hand over.
            if (host && !host->GetInstance()) host->CreateInstance();
            property->setObject(*component, host ? host->InstanceTraits() : nullptr);
            return;
        }
        case Form::Text:
            if (!value) {
                property->setDefault(*component);
            } else if (property->isString && property->attribute.kind == SerializeProperty::Kind::SerializeLocalizable) {
                property->setFromText(*component, UIViewManager::Localize(value->toText()));
            } else {
                std::string text = value->toText();
                // Turns a decimal comma into a point: "0,5" becomes "0.5". Left as it is,
                // SplitNumber would skip the comma as a group separator and read 5.
                if (property->isFloating) std::replace(text.begin(), text.end(), ',', '.');
                property->setFromText(*component, text);
            }
            return;
        case Form::Object:
            // A value that is present but not a JSON object changes nothing, not even back to the
            // default.
            if (!value) property->setDefault(*component);
            else if (value->isHashtable()) property->setFromJson(*component, *value);
            return;
    }
}

void InstantiatorBase::DescribeHostFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "jsonString", &InstantiatorBase::jsonString);
    // Entries that are not strings become empty names instead of being dropped, so later names
    // keep their index.
    registry.RegisterSetter<InstantiatorBase, engine::AssetValue>(className, "referenceNames", [](InstantiatorBase& host, const engine::AssetValue& v) {
        host.referenceNames.clear();
        if (const auto* list = v.AsArray())
            for (const auto& item : *list) host.referenceNames.push_back(item.AsString() ? *item.AsString() : std::string());
    });
    // Only stores the paths; Awake looks them up. An empty string is a path to the host, while an
    // entry without a string becomes none and resolves to null.
    registry.RegisterSetter<InstantiatorBase, engine::AssetValue>(className, "references", [](InstantiatorBase& host, const engine::AssetValue& v) {
        host.referencePaths.clear();
        if (const auto* list = v.AsArray())
            for (const auto& item : *list) host.referencePaths.push_back(item.AsString() ? std::optional<std::string>(*item.AsString()) : std::nullopt);
    });
}

void Instantiator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    DescribeHostFields(registry, className);
    registry.RegisterField(className, "template", &Instantiator::templateName);
}

}  // namespace OmbrelUI
