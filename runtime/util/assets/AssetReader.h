// Reading a JSON resource asset as an object of a registered class.
#pragma once

#include "core/reflection/Value.h"

#include <string_view>

namespace runtime::util {

// The asset's text read strictly as `type` (or a subclass). Nothing, with an error on the engine
// console naming the resource and the class, when it does not read so; never throws for bad text.
core::reflection::Value ReadAsset(const core::reflection::TypeInfo* type, std::string_view resourcePath, std::string_view text);

}  // namespace runtime::util
