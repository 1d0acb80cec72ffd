// How a web-service record registers itself, once for every record of the library (the record's
// header names it with BUBBLES_WEB_RECORD, from RecordTypes.h):
//
//   struct CloudDeviceDTO : ICloudDto {
//       BUBBLES_WEB_RECORD(CloudDeviceDTO);
//       std::optional<std::string> Id;  // "_id"
//   };
//   DescribeRecord<CloudDeviceDTO>(registry).BUBBLES_RECORD_KEY(CloudDeviceDTO, Id, "_id");
#pragma once

#include <string_view>
#include <type_traits>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "services/web/records/ICloudDto.h"
#include "services/web/records/RecordTypes.h"

// In a record's registration chain: the member `Member` under the JSON key `key`.
#define BUBBLES_RECORD_KEY(Class, Member, key) Property(#Member, &Class::Member, JsonSerializable(key))

namespace VantrelModules::VantrelCloud::Api {

// Starts the registration of record T (derived from record Base, or straight from the marker):
// the marker interface, a constructor that sets nothing, a derived record's keys after its
// base's, and leave to stand in a list or map of its base without a type id.
template <class T, class Base = void>
core::reflection::ClassBuilder<T> DescribeRecord(core::reflection::Registry& registry) {
    auto builder = registry.Class<T>();
    if constexpr (std::is_void_v<Base>) {
        builder.template Implements<ICloudDto>();
    } else {
        static_assert(std::is_base_of_v<Base, T>, "a derived record names its own base");
        builder.template Base<Base>();
    }
    builder.Attribute(JsonOmitValidatingPolymorphismAttribute{}).Attribute(JsonBaseKeysFirstAttribute{}).template Constructor<>();
    return builder;
}

}  // namespace VantrelModules::VantrelCloud::Api
