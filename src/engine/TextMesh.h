#pragma once

#include <string>
#include <string_view>

#include "engine/ComponentTypes.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

// Glyph metrics of a font, in ems (one em is the character size). A fixed table per font is
// enough for layout: text fitting measures texts right after setting them, and the numbers
// only have to be consistent, not typographic.
struct FontMetrics {
    std::string name;
    float glyphWidth = 0.6f;   // ordinary letters and digits
    float narrowWidth = 0.3f;  // i, l, punctuation
    float wideWidth = 0.8f;    // m, w, M, W, @
    float spaceWidth = 0.3f;
    float cjkWidth = 1.0f;  // ideographs, kana, Hangul and full-width forms
    float lineHeight = 1.2f;

    // The advance of one code point.
    float Advance(char32_t codePoint) const;
};

// Fonts by name. "default" is the platform's built-in font; an unknown name reads as it.
namespace Fonts {
inline constexpr std::string_view kDefault = "default";
void Register(FontMetrics metrics);
const FontMetrics& Get(std::string_view name);
}  // namespace Fonts

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class TextAlignment { Left, Center, Right };

// A text drawn from a font. Its size is laid out at once whenever anything that changes it
// is set, so the bounds can be read in the same frame as the text is written.
class TextMesh : public Renderer {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // The same, copied into the text's own storage (kept from the last text).
    void AssignText(std::string_view text);
    // Room for a text of `length` characters, so writing one later takes nothing from the heap.
    void ReserveText(size_t length) { text_.reserve(length); }

    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    Vector3 scale() const { return scale_; }
    void SetScale(Vector3 scale);

    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);

    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }

    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    // Lines longer than this (in local units, before the scale) break at spaces; 0 or less
    // never breaks.
    float wordWrapWidth() const { return wordWrapWidth_; }
    void SetWordWrapWidth(float width);

    const std::string& font() const { return font_; }
    void SetFont(std::string font);

    // Laid-out size in local units before the scale, and the number of lines drawn.
    Vector2 textSize() const { return textSize_; }
    int lineCount() const { return lineCount_; }

    Bounds localBounds() const override;

    // The width of one line of text in a font at a character size, breaks not considered.
    static float MeasureLine(std::string_view line, const FontMetrics& font, float characterSize);

  protected:
    // Every text gets a caption's room as it is built: a longer one written later (a card's
    // title, a price) then fits without the heap.
    void Awake() override;

  private:
    static constexpr size_t kTextRoom = 128;
    void Layout();

    std::string text_;
    Color color_;
    Vector3 scale_{1.0f, 1.0f, 1.0f};
    float characterSize_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    float wordWrapWidth_ = 0.0f;
    std::string font_{Fonts::kDefault};
    Vector2 textSize_;
    int lineCount_ = 0;
};

// ---- template types ----
const EnumFields& FieldsOf(const TextAnchor*);
const EnumFields& FieldsOf(const TextAlignment*);
const StructFields& FieldsOf(const TextMesh*);
inline const bool kTextMeshComponentType =
    ComponentTypes::Register<TextMesh>(FieldsOf(static_cast<const TextMesh*>(nullptr)));
