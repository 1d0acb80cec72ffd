// HookKey: what identifies one registration of a hook-list callback, so that it can be removed again.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace screens {

// Raised when an object is used in a way its state forbids (a hook list changed during its run).
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A key is either a member function bound to an object, a free function, or a token handed out at
// registration (for lambdas, which cannot be compared). Two keys are equal when they name the same
// function bound to the same object, or are the same token.
class HookKey {
public:
    HookKey() = default;

    template <class Obj, class Member>
        requires std::is_member_function_pointer_v<Member>
    static HookKey Of(const Obj* object, Member member) {
        static_assert(sizeof(Member) <= kMemberBytes, "member pointer larger than the key holds");
        HookKey key;
        key.kind_ = Kind::Member;
        key.object_ = reinterpret_cast<std::uintptr_t>(object);
        std::memcpy(key.member_.data(), &member, sizeof(Member));
        return key;
    }

    template <class R, class... A>
    static HookKey Of(R (*function)(A...)) {
        HookKey key;
        key.kind_ = Kind::Function;
        key.object_ = reinterpret_cast<std::uintptr_t>(function);
        return key;
    }

    // A key no other registration has.
    static HookKey NewToken();

    bool IsToken() const noexcept { return kind_ == Kind::Token; }
    bool operator==(const HookKey&) const = default;

private:
    enum class Kind : std::uint8_t { None, Member, Function, Token };
    static constexpr std::size_t kMemberBytes = 2 * sizeof(void*);

    Kind kind_ = Kind::None;
    std::uintptr_t object_ = 0;  // the bound object, the function, or the token's number
    std::array<unsigned char, kMemberBytes> member_{};
};

// The key a lambda registration returns; hand it back to Unregister.
using HookToken = HookKey;

} // namespace screens
