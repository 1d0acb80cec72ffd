// The producer registry: which producers can supply a type, with its caches.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/di/fwd.h"

namespace VantrelModules::DI {

// Marks a generated helper class that the scan passes over.
struct CompilerGeneratedAttribute {};

class Producers {
public:
    using ProducerList = std::vector<std::shared_ptr<IProducer>>;

    // Scans at once: each type goes to the first creator that takes it. A creator's
    // failure (a builder without a public constructor) passes out of the constructor.
    Producers(ITypeEnumerable& types, std::vector<std::shared_ptr<IProducerCreator>> producerCreators);

    // Candidates in scan order from the candidate cache when it has the type, else the
    // direct then indirect producers, found once and kept (an empty list too).
    const ProducerList& FindProducers(TypeRef type);
    ProducerList FindDirectProducer(TypeRef type);
    ProducerList FindIndirectProducer(TypeRef type);
    // Once per needed injection of exactly that type, in registry order.
    ProducerList FindProducersInjectingType(TypeRef type) const;
    // The producer of a scanned type, or a ClassProducer made (and kept) for a closed generic type.
    std::shared_ptr<IProducer> GetOrCreateProducerForDirectType(TypeRef type);
    // Every scanned producer and those made on demand, in the order they were made.
    ProducerList GetAllProducers() const;
    // Sorted by category, builders first; stable within a category.
    const ProducerList& AllScanned() const { return producers; }

    // Whether scans fill, and searches consult, the candidate cache; one switch for all
    // registries, read on the main thread only.
    static bool UseCachedCandidates;

private:
    void ScanTypes(ITypeEnumerable& types, const std::vector<std::shared_ptr<IProducerCreator>>& creators);
    void CacheCandidatesForProducer(const std::shared_ptr<IProducer>& producer);
    void AddCandidateToCache(TypeRef type, const std::shared_ptr<IProducer>& producer);
    void AddDirect(TypeRef type, std::shared_ptr<IProducer> producer);

    ProducerList producers;
    std::unordered_map<TypeRef, std::shared_ptr<IProducer>> directTypeSupport;
    std::vector<TypeRef> directOrder; // the order of directTypeSupport's entries
    std::unordered_map<TypeRef, ProducerList> cachedCandidatesPerProducer;
    std::unordered_map<TypeRef, ProducerList> cachedProducersForType;
};

} // namespace VantrelModules::DI
