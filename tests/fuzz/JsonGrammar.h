// An independent recogniser of JSON text, used as the fuzz oracle for the strict reader: what
// the reader accepts must lie between two dialects.
#pragma once

#include <string_view>

namespace fuzz {

enum class JsonDialect {
    // RFC 8259 JSON text (no byte-order mark), strings in well-formed UTF-8, and numbers that fit
    // a double: the reader must accept all of it.
    Rfc8259,
    // RFC 8259 widened by the reader's documented leniencies only: commas may repeat, lead or
    // trail inside a list or table (but two members still need one between them), and string
    // bytes that are not UTF-8 are taken as they are. Numbers and control characters are as
    // RFC 8259 has them (no leading zeros, a digit on both sides of a decimal point, no raw
    // U+0000-U+001F in a string), numbers that fit a double. The reader must accept nothing more.
    StrictReader,
};

struct GrammarVerdict {
    bool accepted = false;
    // Deepest nesting of lists and tables, so a caller can allow for the reader's depth limit.
    int depth = 0;
};

// Repeated keys are accepted in both dialects.
GrammarVerdict RecogniseJson(std::string_view text, JsonDialect dialect);

}  // namespace fuzz
