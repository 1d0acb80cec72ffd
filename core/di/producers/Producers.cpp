// Scanning types into producers and finding the producers of a type.
#include "core/di/producers/Producers.h"

#include <algorithm>

#include "core/di/producers/ProducerCreators.h"
#include "core/di/producers/ProducerKinds.h"
#include "core/di/types/GenericTypes.h"
#include "core/di/types/TypeEnumerators.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

bool Producers::UseCachedCandidates = true;

Producers::Producers(ITypeEnumerable& types, std::vector<std::shared_ptr<IProducerCreator>> producerCreators) {
    ScanTypes(types, producerCreators);
}

void Producers::ScanTypes(ITypeEnumerable& types, const std::vector<std::shared_ptr<IProducerCreator>>& creators) {
    TypeEnumerator walk = types.GetEnumerator();
    while (walk.MoveNext()) {
        TypeRef type = walk.Current();
        if (!type || type->HasAttribute<CompilerGeneratedAttribute>()) continue;
        for (const auto& creator : creators) {
            std::shared_ptr<IProducer> producer = creator->MakeProducerFromScannedType(type);
            if (!producer) continue;
            producers.push_back(producer);
            AddDirect(type, producer);
            if (UseCachedCandidates && dynamic_cast<Producer*>(producer.get())) CacheCandidatesForProducer(producer);
            break;
        }
    }
    std::stable_sort(producers.begin(), producers.end(),
                     [](const auto& a, const auto& b) { return CategoryValue(a.get()) > CategoryValue(b.get()); });
}

void Producers::AddDirect(TypeRef type, std::shared_ptr<IProducer> producer) {
    if (directTypeSupport.emplace(type, std::move(producer)).second) directOrder.push_back(type);
}

void Producers::CacheCandidatesForProducer(const std::shared_ptr<IProducer>& producer) {
    AddCandidateToCache(producer->ConstructingType(), producer);
    for (const auto& output : static_cast<const Producer&>(*producer).ProducingTypes()) {
        AddCandidateToCache(output.Type, producer);
        for (TypeRef interface : output.Type->AllInterfaces()) AddCandidateToCache(interface, producer);
    }
}

void Producers::AddCandidateToCache(TypeRef type, const std::shared_ptr<IProducer>& producer) {
    auto& list = cachedCandidatesPerProducer[type];
    if (std::find(list.begin(), list.end(), producer) == list.end()) list.push_back(producer);
}

const Producers::ProducerList& Producers::FindProducers(TypeRef type) {
    if (UseCachedCandidates) {
        if (auto found = cachedCandidatesPerProducer.find(type); found != cachedCandidatesPerProducer.end()) return found->second;
    }
    if (auto found = cachedProducersForType.find(type); found != cachedProducersForType.end()) return found->second;
    ProducerList list;
    auto addOnce = [&list](const std::shared_ptr<IProducer>& producer) {
        if (std::find(list.begin(), list.end(), producer) == list.end()) list.push_back(producer);
    };
    for (const auto& producer : FindDirectProducer(type)) addOnce(producer);
    for (const auto& producer : FindIndirectProducer(type)) addOnce(producer);
    return cachedProducersForType.emplace(type, std::move(list)).first->second;
}

Producers::ProducerList Producers::FindDirectProducer(TypeRef type) {
    ProducerList out;
    if (auto found = directTypeSupport.find(type); found != directTypeSupport.end()) out.push_back(found->second);
    TypeRef definition = Generics::Definition(type);
    if (definition && definition != type && directTypeSupport.count(definition)) out.push_back(GetOrCreateProducerForDirectType(type));
    return out;
}

Producers::ProducerList Producers::FindIndirectProducer(TypeRef type) {
    ProducerList out;
    const bool wantedIsGeneric = Generics::IsGeneric(type);
    for (const auto& producer : producers) {
        TypeRef constructing = producer->ConstructingType();
        if (wantedIsGeneric && producer->GetAnatomy() == IProduct::Anatomy::Single && Generics::IsGeneric(constructing)) {
            if (producer->FindMatchingOutput(Generics::Definition(type))) {
                // A closed constructing type is closed again from its own definition.
                TypeRef closed = Generics::MakeGenericType(Generics::Definition(constructing), Generics::Arguments(type));
                out.push_back(GetOrCreateProducerForDirectType(closed));
            }
            continue;
        }
        if (producer->FindMatchingOutput(type)) out.push_back(producer);
    }
    return out;
}

Producers::ProducerList Producers::FindProducersInjectingType(TypeRef type) const {
    ProducerList out;
    for (const auto& producer : producers) {
        for (const auto& injection : producer->InjectionsNeeded()) {
            if (injection.Type == type) out.push_back(producer);
        }
    }
    return out;
}

std::shared_ptr<IProducer> Producers::GetOrCreateProducerForDirectType(TypeRef type) {
    if (auto found = directTypeSupport.find(type); found != directTypeSupport.end()) return found->second;
    auto producer = std::make_shared<ClassProducer>(type);
    AddDirect(type, producer);
    return producer;
}

Producers::ProducerList Producers::GetAllProducers() const {
    ProducerList out;
    out.reserve(directOrder.size());
    for (TypeRef type : directOrder) out.push_back(directTypeSupport.at(type));
    return out;
}

} // namespace VantrelModules::DI
