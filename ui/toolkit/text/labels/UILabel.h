// UILabel: the toolkit's text widget. It prints its text with a UIFont, fitted into its element or
// wrapped to its width at a fixed size, can size its element to the text, localises its text once
// when it starts, takes its look from a UIFontStyle, and adds shadows, outlines, a vertical
// gradient and a typewriter reveal.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UIFont.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {

class UIFontStyle;

// The text is UTF-8 and is handed to the font as UTF-16 units. Every setter that changes what is
// printed marks the widget, which refills in its late update; setters given an equal value do
// nothing unless noted. All labels share one print-options object, one text buffer and one list
// of index counts: fills run on the main thread, one at a time.
class UILabel : public UIWidget {
public:
    static constexpr std::string_view ClassName = "UILabel";
    // Template fields under their member names: "mFont" and "mFontStyle" (resource paths), "mText",
    // "mTextHeight", "mEncoding", "mMultiline", "mEffectStyle", "mApplyEffectsToEmbeddedSprites",
    // "mEffectColor", "mStrokeColor", "mItalic", "mGradient", "mAutoSize", "mMaxSize",
    // "mGradientColorEnd", "mDontLocalize", "mTypingFillAmount", "mTypingLookahead",
    // "mTypingOnStart", "mFitText", "effectSize", "strokeSize"; and the widget's colour and pivot.
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    enum class Effect { None = 0, Shadow = 1, Outline = 2, ShadowAndOutline = 3 };
    // How many copies of the text an effect adds: Shadow 1, Outline 8, ShadowAndOutline 9.
    static int EffectCopies(Effect effect);
    // Characters a second when the label has no style.
    static constexpr float kDefaultTypingSpeed = 30.0f;
    // Font size used to measure and print when `textHeight` is not above 0.
    static constexpr float kUnsetTextHeight = 1000.0f;

    UILabel() = default;

    const std::shared_ptr<UIFont>& Font() const { return mFont; }
    void SetFont(std::shared_ptr<UIFont> value);
    const std::shared_ptr<UIFontStyle>& FontStyle() const { return mFontStyle; }
    // A different style is stored, applied (ApplyStyle) and marks the label.
    void SetFontStyle(std::shared_ptr<UIFontStyle> value);
    const std::string& Text() const { return mText; }
    // None keeps the text; a different text is stored and marks the label.
    void SetText(std::optional<std::string> value);
    float TextHeight() const { return mTextHeight; }
    void SetTextHeight(float value);
    bool SupportEncoding() const { return mEncoding; }
    void SetSupportEncoding(bool value);
    bool MultiLine() const { return mMultiline; }
    void SetMultiLine(bool value);
    Effect EffectStyle() const { return mEffectStyle; }
    void SetEffectStyle(Effect value);
    bool ApplyEffectsToEmbeddedSprites() const { return mApplyEffectsToEmbeddedSprites; }
    void SetApplyEffectsToEmbeddedSprites(bool value);
    // The two effect colours mark the label only while it has an effect.
    engine::Color EffectColor() const { return mEffectColor; }
    void SetEffectColor(engine::Color value);
    engine::Color StrokeColor() const { return mStrokeColor; }
    void SetStrokeColor(engine::Color value);
    bool Italic() const { return mItalic; }
    void SetItalic(bool value);
    bool UseGradient() const { return mGradient; }
    void SetUseGradient(bool value);
    bool DontLocalize() const { return mDontLocalize; }
    void SetDontLocalize(bool value);
    // These always mark the label.
    float TypingProgress() const { return mTypingFillAmount; }
    void SetTypingProgress(float value);
    int TypingLookahead() const { return mTypingLookahead; }
    // Values below 0 become -1.
    void SetTypingLookahead(int value);
    bool TypingOnStart() const { return mTypingOnStart; }
    void SetTypingOnStart(bool value);
    bool FitText() const { return mFitText; }
    void SetFitText(bool value);
    bool AutoSize() const { return mAutoSize; }
    void SetAutoSize(bool value);
    engine::Vector2 MaxSize() const { return mMaxSize; }
    void SetMaxSize(engine::Vector2 value);
    engine::Color GradientColorEnd() const { return mGradientColorEnd; }
    void SetGradientColorEnd(engine::Color value);
    // The widget's width.
    float LineWidth() const { return Size().x; }
    // A character list offered to others; the label does not fill it.
    std::vector<char16_t>& DynamicText() { return mDynamicText; }

    // Shadow offset and outline offsets, in hundredths of the font size (x right, y down).
    engine::Vector2 effectSize{1.0f, 1.0f};
    engine::Vector2 strokeSize{1.0f, 1.0f};

    // While the game runs, replaces the text by the view manager's localisation of it unless
    // `dontLocalize`; then applies the style.
    void Initialize() override;
    // Needs both a font and a style: copies the style's effect, colours, offsets and flags, the
    // widget colour from `startColor`, and its sizing into the local scale.
    void ApplyStyle();
    // The widget's marking; an auto-sized label with a font also measures its text and resizes
    // its element at once.
    void MarkAsChanged() override;
    // The shared print options, filled for this label.
    const UIFont::PrintOptions& MakeOptions();
    // (0, 0, w, h) with the element's size, 1000 x 1000 without an element.
    engine::Rect GetArea() const;
    // Clamps each axis with a cap in `maxSize` and gives the element that size.
    void UpdateElementSize(engine::Vector2 printArea);
    // The printed size of `text` with this label's options, without a mesh; (0, 0) without a
    // valid font.
    engine::Vector2 MeasurePrint(std::u16string_view text, float wantedSize);

    std::shared_ptr<engine::Material> GetMaterial() override;
    bool GetMaterials(int index, std::shared_ptr<engine::Material>& material) override;

    // Turns the first vertices of `meshData` into shadow and outline layers under copies of the
    // text; `pixel` is the font size / 100. Nothing for no effect or a local scale of 0 on x or y.
    void ApplyEffects(MeshData& meshData, float pixel);

protected:
    void OnFill(MeshData& meshData) override;
    bool UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) override;
    // Unless it sizes its element to the text, a fill writes only the mesh (and asks the font for glyphs).
    bool BuildsWhenEnabled() const override { return !mAutoSize && (mFitText || !mMultiline); }
    // A fitted label whose inputs, font and font texture are those of its last fill, which its
    // mesh still holds as made (no colour-only update since, no post-processing).
    bool RefillWouldRepeat() override;
    bool LastFillStillHolds() override { return RefillWouldRepeat(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Vertices [start, end) move by (x, y) and take `color`'s rgb with its alpha twice over their own.
    static void ApplyShadow(MeshData& meshData, int start, int end, float x, float y, engine::Color color);

    std::shared_ptr<UIFont> mFont;
    std::shared_ptr<UIFontStyle> mFontStyle;
    std::string mText;
    float mTextHeight = 0.0f;
    bool mEncoding = true;
    bool mMultiline = false;
    Effect mEffectStyle = Effect::None;
    bool mApplyEffectsToEmbeddedSprites = true;
    engine::Color mEffectColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color mStrokeColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool mItalic = false;
    bool mGradient = false;
    bool mAutoSize = false;
    engine::Vector2 mMaxSize{0.0f, 0.0f};
    engine::Color mGradientColorEnd{0.5f, 0.5f, 0.5f, 1.0f};
    bool mDontLocalize = false;
    float mTypingFillAmount = 1.0f;
    int mTypingLookahead = -1;
    bool mTypingOnStart = false;
    bool mFitText = true;
    std::vector<char16_t> mDynamicText;

private:
    bool IsFontValid() const { return mFont && mFont->IsValid(); }
    void ResizeLabelToFitTextWithFixedFontSize(MeshData& meshData);
    void FitTextInBounds(MeshData& meshData);
    template <class T>
    void SetAndMark(T& field, const T& value);
    // Notes a fitted fill of `key` as the mesh's content, for RefillWouldRepeat; takes the key's
    // text and leaves another in `key`.
    void RecordFit(std::string& key, const MeshData& meshData);

    struct LastFit {
        std::string key;
        std::weak_ptr<UIFont> font;
        unsigned generation = 0;
        bool empty = false;
        bool holds = false;
    };
    LastFit lastFit;

    // The texture-rebuilt notice of dynamic fonts and the font-changed notice, while enabled.
    engine::Subscription textureRebuilt;
    engine::Subscription fontChanged;
};

}  // namespace OmbrelUI
