// The steps that instance and type records share around their custom data: the live object into
// its stored table and class name before a write, and back after a read.
#pragma once

#include <memory>
#include <string>

#include "runtime/json/JsonValue.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::FeatureManager::StoredCustomData {

// A name that is set but names no class this build knows leaves table and name as they were
// read; otherwise the live object (or, without one, an empty table under the base's name) is
// what gets written.
template <class Base>
void BeforeWrite(const std::shared_ptr<Base>& live, JSON::HashtablePtr& table, std::string& name) {
    if (!name.empty() && !CustomDataClasses::Find<Base>(name)) return;
    if (live) {
        name = CustomDataClasses::NameOf<Base>(*live);
        table = CustomDataClasses::Encode(live);
    } else {
        name = CustomDataClasses::NameOfClass<Base>();
        table = JSON::Hashtable::Make();
    }
}

// An unknown name leaves the record without a live object; a known or empty one gets the named
// class read from the table, or a new base object when that gives nothing.
template <class Base>
void AfterRead(std::shared_ptr<Base>& live, const JSON::HashtablePtr& table, const std::string& name) {
    const core::reflection::TypeInfo* type = CustomDataClasses::Find<Base>(name);
    if (!name.empty() && !type) {
        live = nullptr;
        return;
    }
    live = type ? CustomDataClasses::Decode<Base>(type, table) : nullptr;
    if (!live) live = std::make_shared<Base>();
}

inline JSON::HashtablePtr CopyTable(const JSON::HashtablePtr& table) {
    return table ? JSON::JsonValue(table).DeepCopy().asHashtable() : nullptr;
}

}  // namespace VantrelModules::FeatureManager::StoredCustomData
