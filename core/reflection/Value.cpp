// Value conversions that do not depend on the boxed C++ type.
#include "core/reflection/Value.h"

namespace core::reflection {

void* Value::RawAs(const TypeInfo* target) const {
    if (!instance_ || !type_ || !target) return nullptr;
    return type_->CastTo(instance_.get(), target);
}

bool Value::IsNumeric() const {
    return instance_ && type_ && (type_->IsPrimitive() || type_->enumOps.has_value());
}

std::int64_t Value::ToInt64() const {
    if (!instance_ || !type_) ThrowCast(TypeOf<std::int64_t>());
    const void* p = instance_.get();
    switch (type_->kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(p) ? 1 : 0;
    case TypeKind::Int8: return *static_cast<const std::int8_t*>(p);
    case TypeKind::UInt8: return *static_cast<const std::uint8_t*>(p);
    case TypeKind::Int16: return *static_cast<const std::int16_t*>(p);
    case TypeKind::UInt16: return *static_cast<const std::uint16_t*>(p);
    case TypeKind::Int32: return *static_cast<const std::int32_t*>(p);
    case TypeKind::UInt32: return *static_cast<const std::uint32_t*>(p);
    case TypeKind::Int64: return *static_cast<const std::int64_t*>(p);
    // Values from 2^63 up wrap to negative: 18446744073709551615 becomes -1, and a cast back to 64
    // unsigned bits restores it.
    case TypeKind::UInt64: return static_cast<std::int64_t>(*static_cast<const std::uint64_t*>(p));
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    case TypeKind::Float: return static_cast<std::int64_t>(*static_cast<const float*>(p));
    case TypeKind::Double: return static_cast<std::int64_t>(*static_cast<const double*>(p));
    default:
        if (type_->enumOps) return type_->enumOps->toInteger(*this);
        ThrowCast(TypeOf<std::int64_t>());
    }
}

double Value::ToDouble() const {
    if (type_ && instance_) {
        // Floating kinds and UInt64 are read directly, since ToInt64 would turn 2.5 into 2 and
        // 2^63 into a negative number.
        if (type_->kind == TypeKind::Float) return *static_cast<const float*>(instance_.get());
        if (type_->kind == TypeKind::Double) return *static_cast<const double*>(instance_.get());
        if (type_->kind == TypeKind::UInt64) return static_cast<double>(*static_cast<const std::uint64_t*>(instance_.get()));
    }
    // Checked before ToInt64 so that the error names double, not the integer type.
    if (!IsNumeric()) ThrowCast(TypeOf<double>());
    return static_cast<double>(ToInt64());
}

void Value::ThrowCast(const TypeInfo* target) const {
    throw BadValueCast("Cannot read a value of type " + (type_ ? type_->fullName : std::string("nothing")) + " as " +
                       (target ? target->fullName : std::string("?")));
}

} // namespace core::reflection
