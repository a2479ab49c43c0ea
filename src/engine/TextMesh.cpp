/*
 * Estimates how much room a text takes from a few widths per font, without looking at real glyphs.
 * A layout splits the text at newlines, wraps each line if a width is set, and sums code point
 * widths into an unscaled size and a line count. The setters for text, font, character size and
 * wrap width each lay out again at once, so the bounds only combine stored results with the scale
 * and anchor. Fonts come from one table shared by all texts.
 */
#include "engine/TextMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {
// Built on first use and seeded with the default font, which Get relies on when a name is unknown.
// The transparent std::less<> lets a string_view be looked up without building a string.
std::map<std::string, FontMetrics, std::less<>>& FontTable() {
    static std::map<std::string, FontMetrics, std::less<>> table = [] {
        std::map<std::string, FontMetrics, std::less<>> t;
        FontMetrics builtIn;
        builtIn.name = std::string(Fonts::kDefault);
        t.emplace(builtIn.name, builtIn);
        return t;
    }();
    return table;
}

// Reads one code point of UTF-8 at `i` and moves past it. A broken sequence reads as one
// replacement glyph per byte, so a bad text still lays out.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The last continuation byte, at i + extra, must still lie inside the text.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For E4 B8 AD, extra is 2 and the mask 0x0F, giving 0x4,
    // then 0x138, then 0x4E2D.
    char32_t cp = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3040 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
}
}  // namespace

float FontMetrics::Advance(char32_t c) const {
    if (c == U' ') return spaceWidth;
    if (IsWide(c)) return cjkWidth;
    switch (c) {
        case U'i':
        case U'l':
        case U'I':
        case U'j':
        case U'.':
        case U',':
        case U'\'':
        case U'!':
        case U'|':
        case U':':
        case U';':
            return narrowWidth;
        case U'm':
        case U'w':
        case U'M':
        case U'W':
        case U'@':
            return wideWidth;
        default:
            return glyphWidth;
    }
}

namespace Fonts {
void Register(FontMetrics metrics) {
    std::string name = metrics.name;
    // A name already in the table is overwritten. Texts laid out earlier keep their old size until
    // their next layout.
    FontTable().insert_or_assign(std::move(name), std::move(metrics));
}

const FontMetrics& Get(std::string_view name) {
    auto& table = FontTable();
    auto it = table.find(name);
    if (it == table.end()) it = table.find(kDefault);
    return it->second;
}
}  // namespace Fonts

float TextMesh::MeasureLine(std::string_view line, const FontMetrics& font, float characterSize) {
    float width = 0.0f;
    // The loop needs no increment: NextCodePoint moves i by at least one byte, even on broken
    // input.
    for (size_t i = 0; i < line.size();) width += font.Advance(NextCodePoint(line, i));
    return width * characterSize;
}

void TextMesh::Awake() {
    if (text_.capacity() < kTextRoom) text_.reserve(kTextRoom);
}

void TextMesh::SetText(std::string text) {
    // Copied into the room the text has when it fits, so the room outlives this text.
    if (text.size() <= text_.capacity()) {
        text_.assign(text);
    } else {
        // The incoming buffer is larger than the old room, so taking it over never shrinks the
        // capacity.
        text_ = std::move(text);
    }
    Layout();
}

void TextMesh::AssignText(std::string_view text) {
    text_.assign(text);
    Layout();
}

void TextMesh::SetScale(Vector3 scale) {
    // No layout needed: localBounds applies the scale, and wrapping ignores it.
    scale_ = scale;
}

void TextMesh::SetCharacterSize(float size) {
    characterSize_ = size;
    Layout();
}

void TextMesh::SetWordWrapWidth(float width) {
    // Zero or less turns wrapping off. The width is compared with line widths before scaling.
    wordWrapWidth_ = width;
    Layout();
}

void TextMesh::SetFont(std::string font) {
    font_ = std::move(font);
    Layout();
}

void TextMesh::Layout() {
    const FontMetrics& font = Fonts::Get(font_);
    // Without this exit the loop below would count an empty text as one line.
    if (text_.empty()) {
        textSize_ = {};
        lineCount_ = 0;
        return;
    }
    float widest = 0.0f;
    int lines = 0;
    std::string_view all(text_);
    size_t start = 0;
    // A trailing newline adds an empty line: "a\n" counts as two.
    while (true) {
        size_t end = all.find('\n', start);
        std::string_view line =
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wordWrapWidth_ <= 0.0f) {
            widest = std::max(widest, MeasureLine(line, font, characterSize_));
            ++lines;
        } else {
            // Greedy wrap at spaces: a word that would pass the width starts a new line, and
            // the space before it is dropped; a single word wider than the width keeps a line.
            float lineWidth = 0.0f;
            bool lineHasWord = false;
            size_t w = 0;
            ++lines;
            // The bound includes line.size() so that a trailing space yields one last empty word,
            // and that space is counted or wrapped like any other.
            while (w <= line.size()) {
                size_t space = line.find(' ', w);
                std::string_view word =
                    line.substr(w, space == std::string_view::npos ? std::string_view::npos : space - w);
                float wordWidth = MeasureLine(word, font, characterSize_);
                float spaceWidth = lineHasWord ? font.spaceWidth * characterSize_ : 0.0f;
                // With wrap width 10, space 1 and words 4, 4 and 3 wide, the first two make 9;
                // adding the third would make 13, so it starts line two. An exact fit stays.
                if (lineHasWord && lineWidth + spaceWidth + wordWidth > wordWrapWidth_) {
                    widest = std::max(widest, lineWidth);
                    ++lines;
                    lineWidth = wordWidth;
                } else {
                    lineWidth += spaceWidth + wordWidth;
                }
                lineHasWord = true;
                if (space == std::string_view::npos) break;
                w = space + 1;
            }
            widest = std::max(widest, lineWidth);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    textSize_ = {widest, static_cast<float>(lines) * font.lineHeight * characterSize_};
    lineCount_ = lines;
}

// Returns centre and half extents relative to the anchor, with y pointing up. A scaled 4 by 2 text
// anchored UpperLeft has centre (2, -1) and extents (2, 1). A negative scale moves the centre to
// the other side, while fabs keeps the extents from going negative.
Bounds TextMesh::localBounds() const {
    float w = textSize_.x * scale_.x;
    float h = textSize_.y * scale_.y;
    float cx = 0.0f;
    float cy = 0.0f;
    switch (anchor_) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            cx = w * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            cx = -w * 0.5f;
            break;
        default:
            break;
    }
    switch (anchor_) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            cy = -h * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            cy = h * 0.5f;
            break;
        default:
            break;
    }
    return {{cx, cy, 0.0f}, {std::fabs(w) * 0.5f, std::fabs(h) * 0.5f, 0.0f}};
}
