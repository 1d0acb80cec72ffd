// The emoji sanitizer.
#include "ui/toolkit/widgets/input/InputEmojiSanitizer.h"

#include "runtime/util/assets/AssetPathUtility.h"

namespace OmbrelUI {

// Reads the trimmed text and writes the stripped result back under the field's limit.
void InputEmojiSanitizer::Sanitize() { SetInput(VantrelModules::RuntimeTools::StringUtils::StripEmojis(Input())); }

}  // namespace OmbrelUI
