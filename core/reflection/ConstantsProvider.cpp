// Collecting constants classes and answering look-ups by name.
#include "core/reflection/ConstantsProvider.h"

namespace VantrelModules::Foundation {

namespace Flags = core::reflection::BindingFlags;

void ConstantsProvider::Describe(core::reflection::Registry& registry) {
    registry.Class<ConstantsProvider>().Implements<IConstantsProvider>().Constructor<>();
}

std::string ConstantsProvider::GetConstantValue(std::string_view name) const {
    // Tested before the look-up to tell an unfilled provider from a misspelt name. Adding a class
    // without public static fields leaves the dictionary empty and leads here too.
    if (constantsDictionary.empty())
        throw std::runtime_error(
            "No constant providers registered. Make sure to invoke method ConstantsProvider.AddConstantRepository to add at least one "
            "constants type!");
    auto it = constantsDictionary.find(std::string(name));
    if (it == constantsDictionary.end()) throw std::runtime_error("Could not find a constant with name " + std::string(name));
    return it->second;
}

// Copies the values, so the provider does not see later changes: LoadSettings has to run before
// the provider is filled for the loaded settings to be in it.
void ConstantsProvider::AddConstantRepository(const TypeInfo* type) {
    for (const auto* field : type->GetFields(Flags::Public | Flags::Static)) {
        // A static field has no target object, hence the empty Value.
        std::string value = field->GetValue(core::reflection::Value()).As<std::string>();
        // The dictionary is shared by all added classes and emplace does not overwrite, so two
        // classes with a field of the same name collide. Adding one class twice fails at its first
        // field.
        if (!constantsDictionary.emplace(field->name, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " + field->name);
    }
}

// Stops at the first class that fails; the classes before it remain added.
void ConstantsProvider::AddConstantRepositories(const std::vector<const TypeInfo*>& types) {
    for (const TypeInfo* type : types) AddConstantRepository(type);
}

ConstantsTypeIterator::ConstantsTypeIterator() : assembliesScanner(ReflectionUtilities::RuntimeAssembliesScannerFactory::Create()) {}

std::vector<const TypeInfo*> ConstantsTypeIterator::GetConstantsTypes() const {
    ReflectionUtilities::TypeQueryObject query;
    query.AssemblyFilter = ReflectionUtilities::AssemblyFilter::Runtime;
    // The marker attribute is the criterion, so a class without it contributes nothing, whatever
    // fields it has.
    query.HasAttributes = {core::reflection::TypeOf<ConstantsTypeAttribute>()};
    std::vector<const TypeInfo*> types;
    for (const auto& type : assembliesScanner->GetTypes(query)) types.push_back(type.GetType());
    return types;
}

// If filling throws, the caller gets no provider at all, unlike with EditorConstantsProvider.
std::shared_ptr<ConstantsProvider> CreateFilledConstantsProvider() {
    auto provider = std::make_shared<ConstantsProvider>();
    provider->AddConstantRepositories(ConstantsTypeIterator().GetConstantsTypes());
    return provider;
}

namespace Editor {

// Returns a reference to the pointer itself, null at first, so that EnsureConstantsProvider and
// Reset can replace it. The language guards just the creation of the static; calls from several
// threads need their own ordering.
std::shared_ptr<ConstantsProvider>& EditorConstantsProvider::constantsProvider() {
    static std::shared_ptr<ConstantsProvider> provider;
    return provider;
}

void EditorConstantsProvider::EnsureConstantsProvider() {
    if (constantsProvider()) return;
    // Stored before filling: a failure leaves a partly filled provider that later calls use.
    constantsProvider() = std::make_shared<ConstantsProvider>();
    for (const TypeInfo* type : ConstantsTypeIterator().GetConstantsTypes()) constantsProvider()->AddConstantRepository(type);
}

// Returns a copy of the text, which stays usable after Reset.
std::string EditorConstantsProvider::GetConstantValue(std::string_view name) {
    EnsureConstantsProvider();
    return constantsProvider()->GetConstantValue(name);
}

void EditorConstantsProvider::Reset() { constantsProvider().reset(); }

} // namespace Editor
} // namespace VantrelModules::Foundation
