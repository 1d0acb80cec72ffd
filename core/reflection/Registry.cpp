// Registry storage, code units and the current-registry switch.
#include "core/reflection/Registry.h"

#include <algorithm>
#include <atomic>
#include <cxxabi.h>
#include <mutex>

namespace core::reflection {

namespace {
// Does not own the registry. Null means that the process-wide one is in use.
std::atomic<Registry*> currentRegistry{nullptr};

Registry& ProcessRegistry() {
    static Registry registry;
    return registry;
}

std::string_view UnitName(std::string_view fullName) { return fullName.substr(0, fullName.find(',')); }
} // namespace

namespace {
// Epoch 0 marks an empty cache slot.
std::atomic<std::uint64_t> lastEpoch{0};
// The counter is shared by all registries, so a new registry at the address of a destroyed one
// still gets a different epoch. Relaxed order is enough because only uniqueness matters.
std::uint64_t NewEpoch() { return lastEpoch.fetch_add(1, std::memory_order_relaxed) + 1; }
} // namespace

Registry::Registry() : epoch_(NewEpoch()) {}
Registry::~Registry() = default;

Registry& Registry::Current() {
    Registry* current = currentRegistry.load(std::memory_order_acquire);
    return current ? *current : ProcessRegistry();
}

// Returns the previous pointer, possibly null, so a caller can restore it by passing it back. The
// registry must outlive its time as the current one.
Registry* Registry::SetCurrent(Registry* registry) { return currentRegistry.exchange(registry, std::memory_order_acq_rel); }

// Frees every entry and unit, so pointers and references handed out before are dangling
// afterwards. No other thread may still be using them.
void Registry::Reset() {
    std::unique_lock lock(mutex_);
    // The new epoch makes the entries remembered by RunTimeClassMemory stale; without it they
    // would point to freed types.
    epoch_.store(NewEpoch(), std::memory_order_relaxed);
    byCppType_.clear();
    byFullName_.clear();
    types_.clear();
    assemblies_.clear();
    currentAssembly_ = nullptr;
}

// As with the other methods ending in Locked, the caller must already hold mutex_. Accepts a full
// or a simple name.
AssemblyInfo* Registry::FindAssemblyLocked(std::string_view name) const {
    for (const auto& unit : assemblies_) {
        if (unit->fullName == name || UnitName(unit->fullName) == name) return unit.get();
    }
    return nullptr;
}

AssemblyInfo& Registry::AddAssemblyLocked(std::string_view fullNameOrName) {
    // Compares simple names, so asking for a known unit with a different version returns the
    // existing one with its full name unchanged.
    if (AssemblyInfo* existing = FindAssemblyLocked(UnitName(fullNameOrName))) return *existing;
    auto unit = std::make_unique<AssemblyInfo>();
    unit->fullName = std::string(fullNameOrName);
    if (fullNameOrName.find(',') == std::string_view::npos) unit->fullName += ", Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    assemblies_.push_back(std::move(unit));
    // Units are held by pointer, so this reference survives growth of the vector and lasts until
    // Reset.
    return *assemblies_.back();
}

const AssemblyInfo& Registry::AddAssembly(std::string_view fullNameOrName) {
    std::unique_lock lock(mutex_);
    return AddAssemblyLocked(fullNameOrName);
}

const AssemblyInfo* Registry::FindAssembly(std::string_view name) const {
    std::shared_lock lock(mutex_);
    return FindAssemblyLocked(name);
}

std::vector<const AssemblyInfo*> Registry::Assemblies() const {
    std::shared_lock lock(mutex_);
    std::vector<const AssemblyInfo*> out;
    for (const auto& unit : assemblies_) out.push_back(unit.get());
    return out;
}

Registry& Registry::UseAssembly(std::string_view fullNameOrName) {
    std::unique_lock lock(mutex_);
    currentAssembly_ = &AddAssemblyLocked(fullNameOrName);
    return *this;
}

// May return an entry that is not registered yet; FindRegisteredType filters those out.
const TypeInfo* Registry::Find(std::type_index type) const {
    std::shared_lock lock(mutex_);
    auto it = byCppType_.find(type);
    return it == byCppType_.end() ? nullptr : it->second;
}

// The entry must already be in types_, because the rebuild below keeps only holders it finds
// there. If A was made before B but B took the shared name first, the holders are B, A and are
// reordered to A, B, so FindByFullName answers A.
void Registry::IndexNameLocked(const TypeInfo& entry) {
    std::vector<const TypeInfo*>& holders = byFullName_[entry.fullName];
    holders.push_back(&entry);
    if (holders.size() == 1) return;
    // Rare: entries that share a name answer in the order they were made, whatever the order of
    // their renames.
    std::vector<const TypeInfo*> ordered;
    ordered.reserve(holders.size());
    for (const auto& made : types_)
        if (std::find(holders.begin(), holders.end(), made.get()) != holders.end()) ordered.push_back(made.get());
    holders = std::move(ordered);
}

// Looks the entry up by its present fullName, so it has to run before a rename.
void Registry::UnindexNameLocked(const TypeInfo& entry) {
    const auto found = byFullName_.find(entry.fullName);
    if (found == byFullName_.end()) return;
    std::erase(found->second, &entry);
    // Empty lists are removed because FindByFullName calls front() without checking.
    if (found->second.empty()) byFullName_.erase(found);
}

const TypeInfo* Registry::FindByFullName(std::string_view fullName) const {
    std::shared_lock lock(mutex_);
    const auto found = byFullName_.find(fullName);
    return found == byFullName_.end() ? nullptr : found->second.front();
}

// FindByFullName takes the lock itself, so this must not be called with mutex_ held. A holder that
// is not registered does not claim the name, while a registered one without a C++ type does.
void Registry::RequireNameUnclaimed(std::string_view qualifiedName, std::type_index type) const {
    const TypeInfo* holder = FindByFullName(qualifiedName);
    if (holder && holder->registered && holder->cppType != type)
        throw DuplicateRegistration("Name " + std::string(qualifiedName) +
                                    " belongs to another class; a registered class declares its own QualifiedName");
}

std::vector<const TypeInfo*> Registry::Types() const {
    std::shared_lock lock(mutex_);
    std::vector<const TypeInfo*> out;
    for (const auto& entry : types_) out.push_back(entry.get());
    return out;
}

// Callers must go on with the returned pointer: when the C++ type is already present, their own
// entry is destroyed on return. Moving the unique_ptr does not move the TypeInfo, so the address
// put into byCppType_ stays right.
const TypeInfo* Registry::Insert(std::unique_ptr<TypeInfo> entry) {
    std::unique_lock lock(mutex_);
    if (entry->cppType) {
        // Another thread may have described the same type meanwhile; keep the first.
        auto [it, inserted] = byCppType_.emplace(*entry->cppType, entry.get());
        if (!inserted) return it->second;
    }
    types_.push_back(std::move(entry));
    IndexNameLocked(*types_.back());
    return types_.back().get();
}

// Splits at the last dot outside angle brackets. "A::Map<B::C>" becomes "A.Map<B.C>", with
// nameSpace "A" and name "Map<B.C>". The name index is not updated here, so the caller must
// unindex before and index after.
void Registry::SetQualifiedName(TypeInfo& entry, std::string_view qualifiedName) {
    // Demangled C++ names use "::"; registered names use dots.
    std::string name;
    name.reserve(qualifiedName.size());
    for (std::size_t i = 0; i < qualifiedName.size(); ++i) {
        if (qualifiedName.compare(i, 2, "::") == 0) {
            name += '.';
            ++i;
        } else {
            name += qualifiedName[i];
        }
    }
    std::size_t dot = std::string::npos;
    int depth = 0; // dots inside template arguments do not split
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (name[i] == '.' && depth == 0) dot = i;
    }
    entry.nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    entry.name = dot == std::string::npos ? name : name.substr(dot + 1);
    entry.fullName = name;
}

TypeInfo& Registry::BeginRegistration(TypeInfo* entry, std::string_view qualifiedName, TypeKind kind) {
    std::unique_lock lock(mutex_);
    if (entry->registered) throw DuplicateRegistration("Type registered twice: " + entry->fullName);
    entry->registered = true;
    entry->kind = kind;
    // The order matters: the old name is needed to leave the index and the new one to enter it.
    UnindexNameLocked(*entry);
    SetQualifiedName(*entry, qualifiedName);
    IndexNameLocked(*entry);
    if (kind == TypeKind::Enum && !entry->enumOps) throw DuplicateRegistration("Not an enumeration: " + entry->fullName);
    // Without a current unit the entry is in no unit's list until MoveToAssembly gives it one.
    if (currentAssembly_) {
        entry->assembly = currentAssembly_;
        currentAssembly_->types.push_back(entry);
    }
    return *entry;
}

void Registry::MoveToAssembly(TypeInfo& entry, std::string_view unitName) {
    std::unique_lock lock(mutex_);
    if (entry.assembly) {
        // The entry stores a pointer to const, but the units are created non-const in
        // AddAssemblyLocked, so the cast is valid.
        auto* old = const_cast<AssemblyInfo*>(entry.assembly);
        std::erase(old->types, &entry);
    }
    // Creates the unit if needed and leaves currentAssembly_ alone, so the move affects this one
    // type.
    AssemblyInfo& unit = AddAssemblyLocked(unitName);
    entry.assembly = &unit;
    unit.types.push_back(&entry);
}

ClassBuilder<void> Registry::Describe(std::string_view qualifiedName) {
    auto entry = std::make_unique<TypeInfo>();
    TypeInfo* raw = entry.get();
    // The result can be ignored because an entry without a C++ type is never replaced by an
    // existing one, so raw remains valid.
    Insert(std::move(entry));
    return ClassBuilder<void>(*this, BeginRegistration(raw, qualifiedName, TypeKind::Class));
}

std::string AssemblyInfo::Name() const { return std::string(UnitName(fullName)); }

namespace detail {

namespace {
// One thread's memory of the entries of run-time classes it boxed, by the address of the class's
// type_info, each with the epoch of its registry: a class's entry never changes while its
// registry lives. Open addressing, at most half full; a class is remembered once, its entry
// replaced when a later registry's is found.
class RunTimeClassMemory {
public:
    const TypeInfo* Find(const std::type_info& type, Registry& registry) {
        // Allocated on a thread's first look-up. The size must be a power of two, as SlotOf uses
        // size - 1 as a bit mask.
        if (slots_.empty()) slots_.resize(256);
        const std::uint64_t epoch = registry.Epoch();
        Slot* slot = &slots_[SlotOf(&type)];
        if (slot->type == &type && slot->epoch == epoch) return slot->entry;
        // An entry not found is not remembered: it may be made later.
        const TypeInfo* entry = registry.Find(type);
        if (!entry) return nullptr;
        // A slot that already holds this class with an older epoch is overwritten without being
        // counted again.
        if (!slot->type) {
            // With 256 slots, 128 classes fit; the 129th gives 2 * 129 = 258 and doubles the
            // table. Grow replaces the storage, so the slot has to be found again.
            if (2 * (used_ + 1) > slots_.size()) {
                Grow();
                slot = &slots_[SlotOf(&type)];
            }
            ++used_;
        }
        *slot = Slot{&type, epoch, entry};
        return entry;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::uint64_t epoch = 0;
        const TypeInfo* entry = nullptr;
    };
    std::size_t SlotOf(const std::type_info* type) const {
        const std::size_t mask = slots_.size() - 1;
        // The multiplication spreads the address bits and the shift takes them from the upper
        // half, since low bits of aligned addresses are much alike. The probe below ends because
        // at least half of the slots are empty.
        std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask;
        return i;
    }
    void Grow() {
        std::vector<Slot> old(2 * slots_.size());
        // Swapped before the loop, so SlotOf already works on the larger table. Each class is
        // carried over, so used_ does not change.
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.type) slots_[SlotOf(slot.type)] = slot;
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
} // namespace

// Boxing an object asks this for its run-time class: a repeat costs no lock and no hashing of
// the class's name.
const TypeInfo* FindRegisteredType(const std::type_info& type) {
    thread_local RunTimeClassMemory memory;
    const TypeInfo* entry = memory.Find(type, Registry::Current());
    // The registered flag is read on each call and not remembered, so an entry first seen before
    // its registration is reported once it is registered.
    return entry && entry->registered ? entry : nullptr;
}

std::string Demangle(const char* mangledName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as it came.
    std::string out = status == 0 && demangled ? demangled : mangledName;
    // The buffer comes from malloc, so it is released with free, which accepts null after a
    // failure.
    std::free(demangled);
    return out;
}

const char* PrimitiveName(TypeKind kind) {
    switch (kind) {
    case TypeKind::Void: return "void";
    case TypeKind::Bool: return "bool";
    case TypeKind::Int8: return "int8";
    case TypeKind::UInt8: return "uint8";
    case TypeKind::Int16: return "int16";
    case TypeKind::UInt16: return "uint16";
    case TypeKind::Int32: return "int32";
    case TypeKind::UInt32: return "uint32";
    case TypeKind::Int64: return "int64";
    case TypeKind::UInt64: return "uint64";
    case TypeKind::Float: return "float";
    case TypeKind::Double: return "double";
    case TypeKind::String: return "string";
    default: return "?";
    }
}

// The target may be empty and is then reported as "nothing"; expected must not be null.
void ThrowTargetMismatch(const TypeInfo* expected, const Value& target) {
    throw TargetException("Object does not match target type: expected " + expected->fullName + ", got " +
                          (target.Type() ? target.Type()->fullName : std::string("nothing")));
}

void ThrowArgumentCount(std::size_t expected, std::size_t given) {
    throw TargetException("Parameter count mismatch: expected " + std::to_string(expected) + ", got " + std::to_string(given));
}

void ThrowReadOnly(const std::string& member) { throw TargetException("Cannot set read-only member " + member); }

} // namespace detail
} // namespace core::reflection
