// The registration function of the web_records library.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::VantrelCloud::Api {

// Registers the record marker and the records, for the JSON serializer, and has the serializer
// write dates as invariant-culture text.
void RegisterWebRecordsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::VantrelCloud::Api
