/*
 * Carries a placed element's authored values from JSON text onto the spawned object. Apply decodes
 * the object, walks the override properties of the root's components and passes each value it
 * finds, as text, to SetPropertyFromString, which leaves the conversion to the property's own
 * setter. The colour helpers work on plain text and share no state with that path.
 */
#include "game/map/streaming/content/ElementProperties.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
const VantrelLogging::NamedLogCategory kLog{"MapStreaming"};
}

std::string ElementProperties::CleanupHexFormat(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#') continue;
        // Only a lower-case "0x" is dropped, wherever it stands: "0x12#34" gives "1234". An "0X"
        // stays in, and its X then makes StringToColor answer (0, 0, 0, 0).
        if (text[i] == '0' && i + 1 < text.size() && text[i + 1] == 'x') {
            ++i;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

engine::Color ElementProperties::StringToColor(std::string_view text) {
    std::string hex = CleanupHexFormat(text);
    if (hex.size() == 6) hex += "FF";
    // Seven digits are refused here, while digits past the eighth are ignored. "#FF8000" becomes
    // "FF8000FF" and gives (1, 128/255, 0, 1).
    if (hex.size() < 8) return engine::Color(0, 0, 0, 0);
    float channels[4];
    for (int i = 0; i < 4; ++i) {
        int value = 0;
        for (int d = 0; d < 2; ++d) {
            const char c = hex[static_cast<std::size_t>(i * 2 + d)];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return engine::Color(0, 0, 0, 0);
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

bool ElementProperties::SetPropertyFromString(const OmbrelUI::ComponentPropertyInfo& target, const std::string& text) {
    engine::Component* component = target.component.Get();
    const OmbrelUI::OverrideProperty* property = target.property;
    if (!component || !property || property->form != OmbrelUI::OverrideProperty::Form::Text || !property->setFromText) return false;
    if (!property->setFromText(*component, text)) {
        VantrelLogging::Log::Warning(kLog, [&] {
            return "Map element " + component->gameObject()->name() + ": \"" + text + "\" does not fit the property " + property->name +
                   "; the template's value stays";
        });
    }
    return true;
}

void ElementProperties::Apply(engine::GameObject& root, std::string_view json) {
    if (json.empty()) return;
    const JSON::JsonValue decoded = JSON::MiniJSON::jsonDecode(json);
    const JSON::HashtablePtr table = decoded.tryHashtable();
    if (!table) return;
    // The walk goes over the properties, not the JSON keys, so a key that no property bears is
    // ignored, and two components with a property of the same name both receive the value.
    for (const OmbrelUI::ComponentPropertyInfo& info : OmbrelUI::InstantiatorBase::GetSerializedProperties(root)) {
        if (!info.property) continue;
        const JSON::JsonValue* value = table->find(info.property->name);
        if (!value || value->isNull()) continue;
        SetPropertyFromString(info, value->toText());
    }
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
