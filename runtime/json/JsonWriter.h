// JsonWriter: compact JSON text written piece by piece, byte for byte as MiniJSON::jsonEncode
// writes the tree those pieces make, so that a large object can go to text without a tree of
// its own first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "runtime/json/JsonValue.h"

namespace VantrelModules::JSON {

namespace detail {

// The writers' output: the text grows inside a string kept larger than what is written, so a
// character or a run goes in without the string's own checks and calls per append; Finish (or
// the end of the sink) cuts the string to what was written.
class TextSink {
public:
    explicit TextSink(std::string& out) : out_(out), size_(out.size()) {}
    ~TextSink() { Finish(); }
    TextSink(const TextSink&) = delete;
    TextSink& operator=(const TextSink&) = delete;

    // Room for `n` more characters at the end; written ones are committed by Advance.
    // Inlined everywhere: most puts are a character or a short constant.
    [[gnu::always_inline]] char* Room(std::size_t n) {
        if (!HasRoom(n)) [[unlikely]] Grow(n);
        return out_.data() + size_;
    }
    // Whether Room(n) is there without growing: a caller with a slow path of its own takes that
    // instead, so that its fast path calls nothing.
    [[gnu::always_inline]] bool HasRoom(std::size_t n) const { return out_.size() - size_ >= n; }
    [[gnu::always_inline]] void Advance(std::size_t n) { size_ += n; }
    [[gnu::always_inline]] void Put(char c) {
        *Room(1) = c;
        ++size_;
    }
    [[gnu::always_inline]] void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        size_ += text.size();
    }
    void Finish() { out_.resize(size_); }
    std::size_t Size() const { return size_; }
    // Forgets what was written after the first `n` characters.
    void Truncate(std::size_t n) { size_ = n; }

private:
    [[gnu::noinline]] void Grow(std::size_t n) { out_.resize(std::max({out_.size() * 2, out_.capacity(), size_ + n + 256})); }

    std::string& out_;
    std::size_t size_;
};

} // namespace detail

// Appends to `out`, which holds the written text once the writer is gone. The caller pairs
// Begin and End and puts a Key before each member of an object; commas come by themselves.
// Throws as jsonEncode does: std::invalid_argument for an opaque value or for containers
// nested past MiniJSON::MAX_DEPTH.
class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : sink_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    // A value, whole trees included.
    void Write(const JsonValue& value);
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    // Widened floats too: the tree writes them so.
    void Double(double value);
    void String(std::string_view text);

    // A point to come back to: Rewind drops everything written after it. Taken between members or
    // elements, where the nesting is the same as at the rewind.
    struct Mark {
        std::size_t size;
        bool afterValue;
    };
    Mark Position() const { return {sink_.Size(), afterValue_}; }
    void Rewind(const Mark& mark);
    // Whether the value just finished was null (Null, or Write of a null tree) rather than another
    // value that writes as null, such as a non-finite number.
    bool WroteNull() const { return nullEnd_ == sink_.Size(); }

private:
    void BeforeValue();
    void Begin(char bracket, const char* tooDeep);

    detail::TextSink sink_;
    int depth_ = 0;
    bool afterValue_ = false; // a comma goes before the next key or element
    // Where the last null written ends: the text only grows between rewinds, so nothing has been
    // written since while the text ends there.
    std::size_t nullEnd_ = static_cast<std::size_t>(-1);
};

} // namespace VantrelModules::JSON
