// The curve and sound encoders of the widgets' assets.
#include "game/screens/widgets/setup/AssetEncoders.h"

#include "runtime/json/Encoders.h"
#include "runtime/json/JsonException.h"
#include "runtime/json/JsonSerializer.h"

#include <mutex>

namespace widgets {

using VantrelModules::JSON::ArrayList;
using VantrelModules::JSON::JsonValue;

// Null reads as an empty curve without an error, while any other value that is not a list fails. A
// failure drops the keys read so far. The error string is written only on failure, so a caller
// that tests it must pass it in empty.
engine::AnimationCurve CurveFromJson(const JsonValue& value, std::string* error) {
    auto fail = [&](const std::string& reason) {
        if (error) *error = reason;
        return engine::AnimationCurve();
    };
    if (value.isNull()) return {};
    const auto keys = value.tryArrayList();
    if (!keys) return fail("a curve is a list of keys");
    std::vector<engine::Keyframe> frames;
    for (const JsonValue& key : *keys) {
        const auto parts = key.tryArrayList();
        if (!parts || (parts->size() != 2 && parts->size() != 4)) return fail("a curve key is [time, value] or [time, value, in, out]");
        // The tangents start at 0, so the short key [0.5, 1] becomes time 0.5, value 1 and two
        // flat tangents, while [0.5, 1, 0, 2] also sets the out tangent to 2.
        float numbers[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < parts->size(); ++i) {
            const auto number = (*parts)[i].tryDouble();
            if (!number) return fail("a curve key holds numbers only");
            numbers[i] = static_cast<float>(*number);
        }
        frames.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    return engine::AnimationCurve(std::move(frames));
}

JsonValue CurveToJson(const engine::AnimationCurve& curve) {
    JsonValue list = JsonValue::NewArrayList();
    for (const engine::Keyframe& key : curve.keys()) {
        // The short form is used only when both tangents are zero, because that is what the
        // readers fill in for it. A key with tangents 0 and 3 is written with all four numbers,
        // since two would lose the 3.
        if (key.inTangent == 0.0f && key.outTangent == 0.0f)
            list.asArrayList()->push_back(JsonValue(ArrayList::Make({key.time, key.value})));
        else
            list.asArrayList()->push_back(JsonValue(ArrayList::Make({key.time, key.value, key.inTangent, key.outTangent})));
    }
    return list;
}

// Follows the same key rules as CurveFromJson but reports failure by returning nothing, without a
// reason. An empty list is still a valid curve with no keys, so RegisterCurveField can accept it
// and refuse a malformed one.
std::optional<engine::AnimationCurve> CurveFromAsset(const engine::AssetValue& value) {
    const engine::AssetValue::Array* keys = value.AsArray();
    if (!keys) return std::nullopt;
    std::vector<engine::Keyframe> frames;
    for (const engine::AssetValue& key : *keys) {
        const engine::AssetValue::Array* parts = key.AsArray();
        if (!parts || (parts->size() != 2 && parts->size() != 4)) return std::nullopt;
        float numbers[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < parts->size(); ++i) {
            const std::optional<double> number = (*parts)[i].AsNumber();
            if (!number) return std::nullopt;
            numbers[i] = static_cast<float>(*number);
        }
        frames.emplace_back(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
    return engine::AnimationCurve(std::move(frames));
}

namespace {

class CurveEncoder : public VantrelModules::JSON::Encoder<engine::AnimationCurve> {
public:
    JsonValue EncodeTyped(const engine::AnimationCurve& curve) const override { return CurveToJson(curve); }
    engine::AnimationCurve DecodeTyped(const JsonValue& data) const override {
        std::string error;
        engine::AnimationCurve curve = CurveFromJson(data, &error);
        // CurveFromJson returns an empty curve both for null and for a bad list, so the error text
        // is what tells them apart; this works because each of its reasons is non-empty.
        if (!error.empty()) throw VantrelModules::JSON::JsonException(error);
        return curve;
    }
};

class SoundEncoder : public VantrelModules::JSON::Encoder<economy::SoundDefinition> {
public:
    JsonValue EncodeTyped(const economy::SoundDefinition& sound) const override { return JsonValue(sound.asset); }
    // Null gives a default definition and any other value that is not a string throws. EncodeTyped
    // writes the asset name as it is, so a definition without a sound is written as a string and
    // not as null.
    economy::SoundDefinition DecodeTyped(const JsonValue& data) const override {
        if (data.isNull()) return {};
        const std::string* name = data.tryString();
        if (!name) throw VantrelModules::JSON::JsonException("a sound definition is its resource name");
        return economy::SoundDefinition{*name};
    }
};

}  // namespace

void RegisterWidgetAssetEncoders() {
    static std::once_flag once;
    // Threads that call at the same time wait here until both encoders are in. If a registration
    // throws, the flag stays unset and a later call tries again.
    std::call_once(once, [] {
        ::JsonSerializer::RegisterCustomEncoder<engine::AnimationCurve>(std::make_shared<CurveEncoder>());
        ::JsonSerializer::RegisterCustomEncoder<economy::SoundDefinition>(std::make_shared<SoundEncoder>());
    });
}

}  // namespace widgets
