// Label printing: the fitted and wrapped fills, fitted fills shared between labels, auto size,
// effects, colour-only updates, styles, localisation and the typewriter.
#include "ui/toolkit/text/labels/UILabel.h"

#include "engine/device/Application.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Font.h"
#include "runtime/util/text/Utf16.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UIFontStyle.h"
#include "ui/toolkit/text/labels/Utf16Text.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace OmbrelUI {

using engine::Vector2;
using engine::Vector3;

namespace {

// Room for a long label, so that no fill grows a shared buffer.
std::u16string ReservedText() {
    std::u16string s;
    s.reserve(1024);
    return s;
}

// The label text as UTF-16, handed to the font; shared by every label.
std::u16string& SharedTextBuilder() {
    static std::u16string builder = ReservedText();
    return builder;
}

// The fitted (possibly wrapped) text that FitText hands back.
std::u16string& SharedFinalText() {
    static std::u16string text = ReservedText();
    return text;
}

UIFont::PrintOptions& SharedOptions() {
    static UIFont::PrintOptions options;
    return options;
}

std::vector<int>& OrgIndexCounts() {
    static std::vector<int> counts;
    return counts;
}

std::u16string& LoadText(std::string_view utf8) {
    std::u16string& text = SharedTextBuilder();
    text.clear();
    Utf16Text::Append(text, utf8);
    return text;
}

// Bumped by every repack of a dynamic font's texture and every font change: a fill copied from
// before either may hold stale uvs or metrics.
unsigned& FontGeneration() {
    static unsigned generation = 0;
    return generation;
}

unsigned CurrentFontGeneration() {
    // Watched for the whole run from the first fit on, enabled labels or not.
    struct Watch {
        engine::Subscription rebuilt = engine::Font::textureRebuilt().Subscribe([](engine::Font&) { ++FontGeneration(); });
        engine::Subscription changed = UIFont::fontChanged().Subscribe([](UIFont&) { ++FontGeneration(); });
    };
    static const Watch watch;
    return FontGeneration();
}

// A fitted fill, kept for any label that fits the same text into the same area with the same
// options and effects: re-shown views and new copies of a view print their labels again as they were.
struct FittedFill {
    std::weak_ptr<UIFont> font;
    std::vector<Vector3> verts;
    std::vector<engine::Vector2> uvs;
    std::vector<engine::Color> colors;
    std::vector<int> indices;
};

// Keys are a hundred-odd bytes of inputs and a short text, hashed on every fit: a word at a time.
// Not noexcept, so that the map keeps each key's hash instead of hashing its keys again on a search.
struct FitKeyHash {
    std::size_t operator()(const std::string& key) const {
        std::uint64_t h = key.size() * 0x9E3779B97F4A7C15ull;
        std::size_t at = 0;
        auto mix = [&h](std::uint64_t word) {
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        };
        for (; at + 8 <= key.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, key.data() + at, 8);
            mix(word);
        }
        if (at < key.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, key.data() + at, key.size() - at);
            mix(word);
        }
        return static_cast<std::size_t>(h);
    }
};

struct FittedFills {
    // Emptied when it reaches this, and whenever the font generation moves on.
    static constexpr std::size_t kMaxFills = 512;
    unsigned generation = 0;
    std::unordered_map<std::string, FittedFill, FitKeyHash> fills;
    // The key buffer, reused by one fill after another.
    std::string key;
};

FittedFills& Fitted() {
    static FittedFills fitted;
    return fitted;
}

// Everything but the text that a fitted fill is made from. Compared bit for bit (zeroed padding
// included): a value that prints differently, 0 and -0 among them, is another key.
struct FitInputs {
    const UIFont* font;
    engine::Rect rect;
    engine::Color colorTop, colorBottom, effectColor, strokeColor;
    engine::Vector2 effectSize, strokeSize;
    float typeWriterProgress, textHeight;
    int typeWriterLookahead;
    UIFont::Alignment alignment;
    UIFont::VAlignment vAlignment;
    UILabel::Effect effect;
    bool useEmbeddedSprites, multiline, effectsOnSprites, flat;
};
static_assert(std::is_trivially_copyable_v<FitInputs>, "keys hold its bytes");

bool IsFlat(const Vector3& scale) { return scale.x == 0 || scale.y == 0; }

void AppendFitKey(std::string& key, const UILabel& label, const UIFont::PrintOptions& options) {
    FitInputs inputs;
    std::memset(static_cast<void*>(&inputs), 0, sizeof inputs);
    inputs.font = label.Font().get();
    inputs.rect = options.rect;
    inputs.colorTop = options.colorTop;
    inputs.colorBottom = options.colorBottom;
    inputs.effectColor = label.EffectColor();
    inputs.strokeColor = label.StrokeColor();
    inputs.effectSize = label.effectSize;
    inputs.strokeSize = label.strokeSize;
    inputs.typeWriterProgress = options.typeWriterProgress;
    inputs.textHeight = label.TextHeight();
    inputs.typeWriterLookahead = options.typeWriterLookahead;
    inputs.alignment = options.alignment;
    inputs.vAlignment = options.vAlignment;
    inputs.effect = label.EffectStyle();
    inputs.useEmbeddedSprites = options.useEmbeddedSprites;
    inputs.multiline = label.MultiLine();
    inputs.effectsOnSprites = label.ApplyEffectsToEmbeddedSprites();
    inputs.flat = IsFlat(label.transform()->localScale());
    key.append(reinterpret_cast<const char*>(&inputs), sizeof inputs);
    key.append(label.Text());
}

// The key buffer, lent to one fill and handed back when it ends.
class KeyLoan {
public:
    explicit KeyLoan(std::string& home) : home(home), key(std::move(home)) { key.clear(); }
    ~KeyLoan() { home = std::move(key); }
    KeyLoan(const KeyLoan&) = delete;
    KeyLoan& operator=(const KeyLoan&) = delete;
    std::string& home;
    std::string key;
};

bool HasShadow(UILabel::Effect e) { return e == UILabel::Effect::Shadow || e == UILabel::Effect::ShadowAndOutline; }
bool HasOutline(UILabel::Effect e) { return e == UILabel::Effect::Outline || e == UILabel::Effect::ShadowAndOutline; }

}  // namespace

int UILabel::EffectCopies(Effect effect) {
    switch (effect) {
        case Effect::Shadow: return 1;
        case Effect::Outline: return 8;
        case Effect::ShadowAndOutline: return 9;
        case Effect::None: break;
    }
    return 0;
}

template <class T>
void UILabel::SetAndMark(T& field, const T& value) {
    if (field == value) return;
    field = value;
    MarkAsChanged();
}

void UILabel::SetFont(std::shared_ptr<UIFont> value) {
    if (mFont == value) return;
    mFont = std::move(value);
    // Another font draws with other materials: hand them to the renderer again.
    MarkMaterialsDirty();
    MarkAsChanged();
}

void UILabel::SetFontStyle(std::shared_ptr<UIFontStyle> value) {
    if (mFontStyle == value) return;
    mFontStyle = std::move(value);
    ApplyStyle();
    MarkAsChanged();
}

void UILabel::SetText(std::optional<std::string> value) {
    if (!value || *value == mText) return;
    mText = std::move(*value);
    MarkAsChanged();
}

void UILabel::SetSupportEncoding(bool value) { SetAndMark(mEncoding, value); }
void UILabel::SetMultiLine(bool value) { SetAndMark(mMultiline, value); }
void UILabel::SetEffectStyle(Effect value) { SetAndMark(mEffectStyle, value); }
void UILabel::SetApplyEffectsToEmbeddedSprites(bool value) { SetAndMark(mApplyEffectsToEmbeddedSprites, value); }
void UILabel::SetItalic(bool value) { SetAndMark(mItalic, value); }
void UILabel::SetUseGradient(bool value) { SetAndMark(mGradient, value); }
void UILabel::SetDontLocalize(bool value) { SetAndMark(mDontLocalize, value); }

void UILabel::SetEffectColor(engine::Color value) {
    if (mEffectColor == value) return;
    mEffectColor = value;
    if (mEffectStyle != Effect::None) MarkAsChanged();
}

void UILabel::SetStrokeColor(engine::Color value) {
    if (mStrokeColor == value) return;
    mStrokeColor = value;
    if (mEffectStyle != Effect::None) MarkAsChanged();
}

void UILabel::SetTypingProgress(float value) {
    mTypingFillAmount = value;
    if (value < 1) Wake();
    MarkAsChanged();
}

void UILabel::SetTypingLookahead(int value) {
    mTypingLookahead = value < 0 ? -1 : value;
    MarkAsChanged();
}

void UILabel::SetTypingOnStart(bool value) {
    mTypingOnStart = value;
    MarkAsChanged();
}

void UILabel::SetTextHeight(float value) {
    mTextHeight = value;
    MarkAsChanged();
}

void UILabel::SetFitText(bool value) {
    mFitText = value;
    MarkAsChanged();
}

void UILabel::SetAutoSize(bool value) {
    mAutoSize = value;
    MarkAsChanged();
}

void UILabel::SetMaxSize(Vector2 value) {
    mMaxSize = value;
    MarkAsChanged();
}

void UILabel::SetGradientColorEnd(engine::Color value) {
    mGradientColorEnd = value;
    MarkAsChanged();
}

void UILabel::Initialize() {
    if (engine::Application::isPlaying() && !mDontLocalize) mText = UIViewManager::Localize(mText);
    ApplyStyle();
}

void UILabel::ApplyStyle() {
    if (!mFont || !mFontStyle) return;
    const UIFontStyle& style = *mFontStyle;
    SetEffectStyle(static_cast<Effect>(style.effect));
    SetApplyEffectsToEmbeddedSprites(style.applyEffectsToEmbeddedSprites);
    SetAndMark(effectSize, style.shadowSize);
    SetEffectColor(style.shadowColor);
    SetStrokeColor(style.strokeColor);
    SetAndMark(strokeSize, style.strokeSize);
    SetItalic(style.italic);
    SetUseGradient(style.gradient);
    SetColor(style.startColor);
    if (mGradient) {
        mGradientColorEnd = style.endColor;
        MarkAsChanged();
    }
    if (style.fontSize <= 0) return;
    const float f = style.fontSize;
    switch (style.sizing) {
        case UIFontStyle::Sizing::LocalSpace: transform()->SetLocalScale({f, f, f}); break;
        case UIFontStyle::Sizing::WorldSpace:
            if (engine::Transform* parent = transform()->parent()) {
                const Vector3 world = parent->lossyScale();
                // A parent squashed to nothing on an axis leaves that axis as it was.
                const Vector3 old = transform()->localScale();
                transform()->SetLocalScale({world.x != 0 ? f / world.x : old.x, world.y != 0 ? f / world.y : old.y, f});
            } else {
                transform()->SetLocalScale({f, f, f});
            }
            break;
        case UIFontStyle::Sizing::None: break;
    }
}

void UILabel::MarkAsChanged() {
    UIWidget::MarkAsChanged();
    if (!mAutoSize || !mFont) return;
    std::u16string& text = LoadText(mText);
    // The element shows the icons, not their codes: measure what the fill will print.
    if (mEncoding) mFont->ConvertSpriteEncodingToUnicode(text);
    UIFont::PrintOptions& options = SharedOptions();
    MakeOptions();
    options.rect = engine::Rect(0, 0, 999999, 99999);
    UpdateElementSize(mFont->Print(text, mTextHeight > 0 ? mTextHeight : kUnsetTextHeight, options, nullptr));
}

const UIFont::PrintOptions& UILabel::MakeOptions() {
    UIFont::PrintOptions& options = SharedOptions();
    options.colorTop = color;
    if (mGradient) {
        options.colorBottom = mGradientColorEnd;
        options.colorBottom.a *= color.a;
    } else {
        options.colorBottom = color;
    }
    options.rect = GetArea();
    const int column = static_cast<int>(pivot) % 3, row = static_cast<int>(pivot) / 3;
    options.alignment = column == 0 ? UIFont::Alignment::Left : column == 2 ? UIFont::Alignment::Right : UIFont::Alignment::Center;
    options.vAlignment = row == 0 ? UIFont::VAlignment::Top : row == 2 ? UIFont::VAlignment::Bottom : UIFont::VAlignment::Center;
    options.typeWriterLookahead = mTypingLookahead;
    options.typeWriterProgress = mTypingFillAmount;
    options.useEmbeddedSprites = mEncoding;
    return options;
}

engine::Rect UILabel::GetArea() const {
    UIElement* element = Element();
    if (!element) return engine::Rect(0, 0, 1000, 1000);
    const Vector2 size = element->Size();
    return engine::Rect(0, 0, size.x, size.y);
}

void UILabel::UpdateElementSize(Vector2 printArea) {
    if (mMaxSize.x != 0) printArea.x = std::clamp(printArea.x, 0.0f, mMaxSize.x);
    if (mMaxSize.y != 0) printArea.y = std::clamp(printArea.y, 0.0f, mMaxSize.y);
    // The element directly: its size notice marks this widget only when it is not marked yet.
    if (UIElement* element = Element()) element->SetSize(printArea);
}

Vector2 UILabel::MeasurePrint(std::u16string_view text, float wantedSize) {
    if (!IsFontValid()) return {0, 0};
    return mFont->Print(text, wantedSize, MakeOptions(), nullptr);
}

std::shared_ptr<engine::Material> UILabel::GetMaterial() { return mFont ? mFont->Material() : nullptr; }

bool UILabel::GetMaterials(int index, std::shared_ptr<engine::Material>& material) {
    if (!mFont) {
        material = nullptr;
        return false;
    }
    return mFont->GetMaterials(index, material);
}

void UILabel::OnFill(MeshData& meshData) {
    lastFit.holds = false;
    if (!IsFontValid()) return;
    if (!mFitText && mMultiline) ResizeLabelToFitTextWithFixedFontSize(meshData);
    else FitTextInBounds(meshData);
}

void UILabel::ResizeLabelToFitTextWithFixedFontSize(MeshData& meshData) {
    const float s = mTextHeight;
    const Vector2 before = Size();
    UIFont::PrintOptions& options = SharedOptions();
    MakeOptions();
    std::u16string& text = LoadText(mText);
    // Also asks a dynamic font for the characters at its measure size.
    mFont->Print(text, s, options, nullptr);
    // Embedded-sprite codes become their icons on this path too, as on the fitted one.
    if (mEncoding) mFont->ConvertSpriteEncodingToUnicode(text);
    const std::u16string wrapped = mFont->WordWrapText(text, before.x, s);
    // Aligned in the rectangle the label is about to take, not in the old one: a centred or
    // bottom pivot would otherwise shift the lines out of the grown label.
    const float h = mFont->Print(wrapped, s, options, nullptr).y;
    options.rect.height = h;
    mFont->Print(wrapped, s, options, &meshData);
    ApplyEffects(meshData, s / 100.0f);
    if (!Element() || h == before.y) return;
    SetSize({before.x, h});
    // Grow downwards: the top edge stays where it was.
    const Vector2 after = Size();
    const Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x - (after.x - before.x) / 2.0f, p.y - (after.y - before.y) / 2.0f, p.z});
}

void UILabel::FitTextInBounds(MeshData& meshData) {
    const UIFont::PrintOptions& options = MakeOptions();
    FittedFills& fitted = Fitted();
    KeyLoan loan(fitted.key);
    std::string& key = loan.key;
    // Sizing the element to the text has effects of its own; such labels always print.
    const bool keyed = !mAutoSize && meshData.IsEmpty() && meshData.numSubmeshes == 1 && meshData.indices().empty();
    if (keyed) {
        if (const unsigned generation = CurrentFontGeneration(); fitted.generation != generation) {
            fitted.fills.clear();
            fitted.generation = generation;
        }
        AppendFitKey(key, *this, options);
        if (auto it = fitted.fills.find(key); it != fitted.fills.end() && it->second.font.lock() == mFont) {
            // The glyphs it asked for are still in the texture (no repack since): asking again would do nothing.
            const FittedFill& fill = it->second;
            meshData.verts = fill.verts;
            meshData.uvs = fill.uvs;
            meshData.colors = fill.colors;
            meshData.indices() = fill.indices;
            RecordFit(key, meshData);
            return;
        }
    }
    std::u16string& text = LoadText(mText);
    mFont->RequestCharactersInTexture(text, &meshData);
    float s = 0;
    std::u16string& finalText = SharedFinalText();
    mFont->FitText(text, options, mTextHeight, mMultiline, s, finalText);
    const Vector2 printed = mFont->Print(finalText, s, options, &meshData);
    if (mAutoSize) UpdateElementSize(printed);
    ApplyEffects(meshData, s / 100.0f);
    // Not kept: a fill with embedded sprites (drawn from the atlas, which is not watched), and one
    // during which the texture was repacked (the next fill keeps its print).
    if (!keyed || meshData.numSubmeshes != 1 || fitted.generation != CurrentFontGeneration()) return;
    if (fitted.fills.size() >= FittedFills::kMaxFills) fitted.fills.clear();
    FittedFill& fill = fitted.fills[key];
    fill.font = mFont;
    fill.verts = meshData.verts;
    fill.uvs = meshData.uvs;
    fill.colors = meshData.colors;
    fill.indices = meshData.indices();
    RecordFit(key, meshData);
}

void UILabel::RecordFit(std::string& key, const MeshData& meshData) {
    // A post-processed mesh is not the fill alone.
    if (!OnPostFill().empty()) return;
    // Swapped, not copied: the caller is done with its key, and gets a buffer of the same use back.
    lastFit.key.swap(key);
    lastFit.font = mFont;
    lastFit.generation = Fitted().generation;
    lastFit.empty = meshData.IsEmpty();
    lastFit.holds = true;
}

bool UILabel::RefillWouldRepeat() {
    if (!lastFit.holds || mAutoSize || (!mFitText && mMultiline) || !OnPostFill().empty() || !IsFontValid()) return false;
    // A non-empty fill handed its one material over; marked dirty since, it must hand it again.
    if (!lastFit.empty && prevAmountOfMaterials != 1) return false;
    if (CurrentFontGeneration() != lastFit.generation || lastFit.font.lock() != mFont) return false;
    // The text first, as the cheap part that most often differs.
    if (std::string_view(lastFit.key).substr(std::min(lastFit.key.size(), sizeof(FitInputs))) != mText) return false;
    FittedFills& fitted = Fitted();
    KeyLoan loan(fitted.key);
    AppendFitKey(loan.key, *this, MakeOptions());
    return loan.key == lastFit.key;
}

void UILabel::ApplyEffects(MeshData& meshData, float pixel) {
    if (mEffectStyle == Effect::None) return;
    const Vector3 scale = transform()->localScale();
    if (scale.x == 0 || scale.y == 0) return;
    std::vector<int>& counts = OrgIndexCounts();
    counts.clear();
    for (int sub = 0; sub < meshData.numSubmeshes; ++sub) counts.push_back(static_cast<int>(meshData.GetIndices(sub).size()));
    const int n = static_cast<int>(meshData.verts.size());
    const int copies = EffectCopies(mEffectStyle);
    for (int copy = 0; copy < copies; ++copy) {
        const int offset = static_cast<int>(meshData.verts.size());
        // Resize, then copy: inserting a vector's own range into it is not allowed.
        meshData.verts.resize(offset + n);
        meshData.colors.resize(offset + n);
        meshData.uvs.resize(offset + n);
        std::copy_n(meshData.verts.begin(), n, meshData.verts.begin() + offset);
        std::copy_n(meshData.colors.begin(), n, meshData.colors.begin() + offset);
        std::copy_n(meshData.uvs.begin(), n, meshData.uvs.begin() + offset);
        for (int sub = 0; sub < meshData.numSubmeshes; ++sub) {
            if (sub > 0 && !mApplyEffectsToEmbeddedSprites) continue;
            std::vector<int>& indices = meshData.GetIndices(sub);
            for (int i = 0; i < counts[sub]; ++i) indices.push_back(indices[i] + offset);
        }
    }
    if (!mApplyEffectsToEmbeddedSprites)
        for (int sub = 1; sub < meshData.numSubmeshes; ++sub)
            for (int& index : meshData.GetIndices(sub)) index += n * copies;
    int layer = 0;
    if (HasShadow(mEffectStyle)) {
        ApplyShadow(meshData, 0, n, effectSize.x * pixel, -effectSize.y * pixel, mEffectColor);
        ++layer;
    }
    if (HasOutline(mEffectStyle)) {
        const float c = strokeSize.x * pixel, p = strokeSize.y * pixel;
        const Vector2 offsets[8] = {{c, -p}, {-c, -p}, {c, p}, {-c, p}, {-c, 0}, {c, 0}, {0, -p}, {0, p}};
        for (const Vector2& o : offsets) {
            ApplyShadow(meshData, layer * n, (layer + 1) * n, o.x, o.y, mStrokeColor);
            ++layer;
        }
    }
}

void UILabel::ApplyShadow(MeshData& meshData, int start, int end, float x, float y, engine::Color c) {
    for (int i = start; i < end; ++i) {
        meshData.verts[i] += Vector3(x, y, 0);
        engine::Color& v = meshData.colors[i];
        // The effect's alpha counts twice, and the vertex's own alpha carries the typewriter fade.
        v = engine::Color(c.r, c.g, c.b, c.a * c.a * v.a);
    }
}

bool UILabel::UpdateGeometryColorsOnly(engine::Mesh& mesh, std::vector<engine::Color>& buffer) {
    // These colours are not the fill's (no typewriter fade): the mesh no longer holds the last fill.
    lastFit.holds = false;
    const int copies = EffectCopies(mEffectStyle);
    const int total = mesh.vertexCount();
    // A mesh not made by this effect (or not in quads) is rebuilt in full instead.
    if (total % (copies + 1) != 0) return false;
    const int m = total / (copies + 1);
    if (mGradient && m % 4 != 0) return false;
    buffer.clear();
    const float alpha = color.a;
    if (HasShadow(mEffectStyle)) buffer.insert(buffer.end(), m, engine::Color(mEffectColor.r, mEffectColor.g, mEffectColor.b, mEffectColor.a * alpha));
    if (HasOutline(mEffectStyle))
        buffer.insert(buffer.end(), 8 * m, engine::Color(mStrokeColor.r, mStrokeColor.g, mStrokeColor.b, mStrokeColor.a * alpha));
    if (mGradient) {
        engine::Color end = mGradientColorEnd;
        end.a *= alpha;
        for (int q = 0; q < m; q += 4) {
            buffer.push_back(end);
            buffer.push_back(color);
            buffer.push_back(color);
            buffer.push_back(end);
        }
    } else {
        buffer.insert(buffer.end(), m, color);
    }
    mesh.SetColors(buffer);
    return true;
}

void UILabel::OnEnable() {
    if (mTypingLookahead >= 0 && mTypingOnStart) mTypingFillAmount = 0;
    // The repacked texture is a new one: the renderer's materials are handed over again with the
    // new uvs, or the label would draw them from the old texture.
    textureRebuilt = engine::Font::textureRebuilt().Subscribe([this](engine::Font&) {
        MarkMaterialsDirty();
        MarkAsChangedInLateUpdate(this);
    });
    fontChanged = UIFont::fontChanged().Subscribe([this](UIFont& font) {
        if (mFont.get() != &font || !gameObject()->activeSelf()) return;
        // Set to none and back: marks the label and hands the materials over again.
        std::shared_ptr<UIFont> keep = mFont;
        SetFont(nullptr);
        SetFont(std::move(keep));
    });
    MarkAsChanged();
    UpdateGeometry();
}

void UILabel::OnDisable() {
    textureRebuilt = {};
    fontChanged = {};
}

void UILabel::OnDestroy() {
    RemoveFromMarkAsChangedInLateUpdate(this);
    textureRebuilt = {};
    fontChanged = {};
    UIWidget::OnDestroy();
}

void UILabel::Update() {
    // Typed out, it has nothing to do until a new reveal starts (SetTypingProgress, OnEnable).
    if (mTypingFillAmount >= 1) {
        Rest(kUpdate);
        return;
    }
    const float speed = mFontStyle ? mFontStyle->typingSpeed : kDefaultTypingSpeed;
    const std::size_t length = runtime::util::Utf16::Length(mText);
    // An empty text has nothing to reveal (and would divide by zero); a style that types at no
    // speed would never finish.
    if (length == 0 || !(speed > 0)) mTypingFillAmount = 1;
    else mTypingFillAmount = std::min(1.0f, mTypingFillAmount + engine::Time::deltaTime() * speed / static_cast<float>(length));
    MarkAsChanged();
}

void UILabel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    UIWidget::DescribeFields(registry, className);
    registry.RegisterSetter<UILabel, std::string>(className, "mFont", [](UILabel& l, const std::string& path) { l.SetFont(UIFont::Load(path)); });
    registry.RegisterSetter<UILabel, std::string>(className, "mFontStyle",
                                                  [](UILabel& l, const std::string& path) { l.SetFontStyle(UIFontStyle::Load(path)); });
    registry.RegisterSetter<UILabel, std::string>(className, "mText", [](UILabel& l, const std::string& t) { l.SetText(t); });
    registry.RegisterField(className, "mTextHeight", &UILabel::mTextHeight);
    registry.RegisterField(className, "mEncoding", &UILabel::mEncoding);
    registry.RegisterField(className, "mMultiline", &UILabel::mMultiline);
    registry.RegisterSetter<UILabel, int>(className, "mEffectStyle", [](UILabel& l, int e) {
        if (e >= 0 && e <= 3) l.SetEffectStyle(static_cast<Effect>(e));
    });
    registry.RegisterField(className, "mApplyEffectsToEmbeddedSprites", &UILabel::mApplyEffectsToEmbeddedSprites);
    registry.RegisterField(className, "mEffectColor", &UILabel::mEffectColor);
    registry.RegisterField(className, "mStrokeColor", &UILabel::mStrokeColor);
    registry.RegisterField(className, "mItalic", &UILabel::mItalic);
    registry.RegisterField(className, "mGradient", &UILabel::mGradient);
    registry.RegisterField(className, "mAutoSize", &UILabel::mAutoSize);
    registry.RegisterField(className, "mMaxSize", &UILabel::mMaxSize);
    registry.RegisterField(className, "mGradientColorEnd", &UILabel::mGradientColorEnd);
    registry.RegisterField(className, "mDontLocalize", &UILabel::mDontLocalize);
    registry.RegisterField(className, "mTypingFillAmount", &UILabel::mTypingFillAmount);
    registry.RegisterSetter<UILabel, int>(className, "mTypingLookahead", [](UILabel& l, int v) { l.SetTypingLookahead(v); });
    registry.RegisterField(className, "mTypingOnStart", &UILabel::mTypingOnStart);
    registry.RegisterField(className, "mFitText", &UILabel::mFitText);
    registry.RegisterField(className, "effectSize", &UILabel::effectSize);
    registry.RegisterField(className, "strokeSize", &UILabel::strokeSize);
}

}  // namespace OmbrelUI
