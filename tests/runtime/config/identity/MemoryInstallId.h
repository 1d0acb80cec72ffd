// An install id kept in memory: set, read and deleted by the test, announcing each set like the
// stored one does.
#pragma once

#include "engine/scene/Event.h"
#include "runtime/config/identity/InstallId.h"

#include <optional>
#include <string>

namespace identity_test {

class MemoryInstallId : public VantrelModules::InstallIdentification::IInstallId {
public:
    std::optional<std::string> id;
    VantrelModules::Foundation::EventView<> ValueSet() override { return VantrelModules::Foundation::EventView<>(valueSet); }
    std::optional<std::string> Get() override { return id; }
    void Set(const std::string& installId) override {
        id = installId;
        valueSet.Invoke();
    }
    bool IsSet() override { return id && !id->empty(); }
    void Delete() override { id.reset(); }

private:
    engine::Event<> valueSet;
};

}  // namespace identity_test
