// JsonException: the serializer's one error type.
#pragma once

#include <stdexcept>

namespace VantrelModules::JSON {

class JsonException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace VantrelModules::JSON
