// The store of the boot-session record.
#pragma once

#include <string_view>

namespace VantrelModules::ApplicationLifeCycle {

class IBootSessionStore {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ApplicationLifeCycle.IBootSessionStore";
    virtual ~IBootSessionStore() = default;
    virtual void SetBootCompleted() = 0;
    // Moves the record on at the start of a run: the previous run's result becomes "last".
    virtual void TransferSession() = 0;
    virtual bool DidCompleteBootstrappingPreviousSession() = 0;
    // Whether an earlier run left a record; a fresh install has none.
    virtual bool HadPreviousSession() { return true; }
};

}  // namespace VantrelModules::ApplicationLifeCycle
