#pragma once

#include <string>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class ForeignTextParams;
class Renderer;
class TextMesh;

// Fits a text into a box: wraps its lines at spaces, at the break marker "¤" or, in texts with
// neither, between any characters, and shrinks the character size when it is still too wide or
// too tall. Japanese text without spaces or markers is only shrunk, never wrapped.
class TextWidthLimiter : public Component {
  public:
    std::unordered_map<char32_t, float> dict;  // measured glyph widths
    float myWidth = 0.0f;                      // 0 or less: no fitting
    float myHeight = 0.0f;                     // 0 or less: no height limit
    Handle<TextMesh> textMesh;
    Handle<Renderer> renderer;
    Handle<ForeignTextParams> parameters;
    std::string lastText;
    float revertSize = 0.0f;
    bool overrideJapResize = false;
    bool allowLineBreaks = true;
    Vector2 offset;
    float widest = 0.0f;
    bool hasOffset = false;

    void UpdateText();
    void FitToWidth(float wantedWidth, int maxLines = -1);
    void Resize(float currentWidth);
    void ResizeHeight(float currentHeight);

  protected:
    void Awake() override;
    unsigned Ticks() const override { return TickLateUpdate; }
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    std::u32string WrapLine(const std::u32string& line, float width);
    float GlyphWidth(char32_t c);
    float MeasureText(const std::string& text);
    float TextWidth() const;
    float TextHeight() const;
    Routine CheckAtEndOfFrame();
};
