// Splitting tagged text.
#include "ui/toolkit/text/multilabel/TextSplitter.h"

#include <algorithm>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

namespace {

// Walks the text once from front to back and cuts a run at each line feed and each well-formed
// tag. MatchTag only recognises and measures a tag; GetSplitText keeps the open tags as a stack
// and copies that stack into each run it ends. So "a<b>c</b>" gives one line of three runs: "a"
// without tags, "c" with b, and an empty one without tags.
bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the tag at `at` (0 if none there); its word and whether it closes.
std::size_t MatchTag(std::string_view text, std::size_t at, std::string_view& word, bool& closing) {
    if (text[at] != '<') return 0;
    std::size_t i = at + 1;
    closing = i < text.size() && text[i] == '/';
    if (closing) ++i;
    const std::size_t start = i;
    while (i < text.size() && IsWordCharacter(text[i])) ++i;
    // Turns down an empty word and a tag cut off by the end of the text.
    if (i == start || i >= text.size() || text[i] != '>') return 0;
    word = text.substr(start, i - start);
    return i + 1 - at;
}

}  // namespace

std::vector<std::vector<SplitTextEntry>> TextSplitter::GetSplitText(std::string_view text) {
    DoesTextHaveErrors = false;
    std::vector<std::vector<SplitTextEntry>> lines(1);
    // Not cleared at a line feed, so a tag opened on one line still covers the next.
    std::vector<SplitTextTag> open;
    bool unmatchedClose = false;
    std::size_t pieceStart = 0;
    auto addPiece = [&](std::size_t end) { lines.back().push_back({std::string(text.substr(pieceStart, end - pieceStart)), open}); };
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, kNewLine.size()) == kNewLine) {
            addPiece(i);
            lines.emplace_back();
            i += kNewLine.size();
            pieceStart = i;
            continue;
        }
        std::string_view word;
        bool closing = false;
        const std::size_t length = MatchTag(text, i, word, closing);
        // Moves on by one character only, so in "<<b>" the second "<" still gets its try.
        if (length == 0) {
            ++i;
            continue;
        }
        addPiece(i);
        if (!closing) {
            open.push_back({std::string(word)});
        } else {
            // The most recent open tag of that word.
            auto it = std::find(open.rbegin(), open.rend(), SplitTextTag{std::string(word)});
            if (it == open.rend()) unmatchedClose = true;
            else open.erase(std::next(it).base());
        }
        i += length;
        pieceStart = i;
    }
    // Ends the last run; empty text thus gives one line with one empty run.
    addPiece(text.size());
    DoesTextHaveErrors = unmatchedClose || !open.empty();
    return lines;
}

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
