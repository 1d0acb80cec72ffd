// MiniJSONValue: a property type that keeps one raw tree value unconverted.
#pragma once

#include "runtime/json/JsonValue.h"

namespace VantrelModules::JSON {

struct MiniJSONValue {
    JsonValue IncomingValue;

    // Nothing when nothing is wrapped; a wrapped list converted element-wise; a wrapped
    // table as a one-element list (nothing when it decodes as nothing). Defined with
    // the serializer (JsonSerializer.h).
    template <class T> std::optional<std::vector<T>> GetValuesAsIEnumerable() const;
};

} // namespace VantrelModules::JSON
