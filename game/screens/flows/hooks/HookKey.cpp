#include "game/screens/flows/hooks/HookKey.h"

namespace screens {

HookKey HookKey::NewToken() {
    // Main thread only, like the lists themselves.
    static std::uintptr_t next = 0;
    HookKey key;
    key.kind_ = Kind::Token;
    key.object_ = ++next;
    return key;
}

} // namespace screens
