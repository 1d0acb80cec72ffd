// DateTimeEncoder: dates as invariant-culture text ("MM/dd/yyyy HH:mm:ss"), for any date
// class with ToString() in that form and a static Parse(text).
//
//   JsonSerializer::RegisterCustomEncoder<DateTime>(std::make_shared<DateTimeEncoder<DateTime>>());
#pragma once

#include "runtime/json/Encoders.h"

namespace VantrelModules::JSON {

template <class D> class DateTimeEncoder : public Encoder<D> {
public:
    JsonValue EncodeTyped(const D& data) const override { return JsonValue(data.ToString()); }
    // A text that is not a date raises the date class's parse error.
    D DecodeTyped(const JsonValue& data) const override { return D::Parse(data.toText()); }
};

} // namespace VantrelModules::JSON
