// An independent recogniser of the JSON text the strict reader promises to accept, used as the
// fuzz oracle for that reader.
#pragma once

#include <string_view>

namespace fuzz {

struct GrammarVerdict {
    bool accepted = false;
    // Deepest nesting of lists and tables, so a caller can allow for the reader's depth limit.
    int depth = 0;
};

// RFC 8259 JSON text (no byte-order mark), widened by the reader's documented leniencies only:
// commas may repeat, lead or trail inside a list or table (but two members still need one between
// them), keys may repeat, string bytes are taken as they are (control characters and bytes that
// are not UTF-8 included), and a number is any run of number characters that the reader's number
// parser takes whole.
GrammarVerdict RecogniseJson(std::string_view text);

}  // namespace fuzz
