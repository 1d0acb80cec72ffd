// Deep structural equality of registered values: primitives by value, text ignoring case,
// lists element by element, objects member by member.
#pragma once

#include "core/reflection/Value.h"

namespace runtime::util {

class CompareUtils {
public:
    // False when either side is none or null, or their run-time types differ. Lists compare
    // over the shorter one's length (a shorter first list compares only the shared part); an
    // object graph that leads back to a pair already being compared counts that pair as equal,
    // so cycles end; nesting deeper than 256 levels compares unequal.
    static bool AreObjectsEqual(const core::reflection::Value& obj1, const core::reflection::Value& obj2);
};

}  // namespace runtime::util
