// SyntheticFont: an engine font whose every glyph is the same solid box, so that tests and
// benchmarks get exact figures on any machine.
#pragma once

#include "engine/text/Font.h"

namespace engine {

// At render size s every character advances s / 2 (whole pixels) and fills a box s / 2 wide from
// the pen, from s / 5 below the baseline to s − s / 5 above it; spaces (32 and 160) advance the
// same with an empty box. Control characters and the private-use area (0xE000 to 0xF8FF) are not
// in the face. Face metrics: line height `fontSize`, ascent 0.8 × `fontSize`.
class SyntheticFont final : public Font {
public:
    explicit SyntheticFont(int fontSize = 20);

protected:
    bool Render(char16_t ch, int size, Rendered& out) override;
};

}  // namespace engine
