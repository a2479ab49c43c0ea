/*
 * Refits a text when the string in its mesh changes. LateUpdate notices the change, UpdateText
 * takes over the limits and the offset, and FitToWidth wraps line by line and then shrinks the
 * character size, with a routine measuring again at the end of the frame. Widths are found by
 * putting strings into the displayed mesh itself and reading its renderer's bounds, so code that
 * measures has to put the text back afterwards.
 */
#include "ui/TextWidthLimiter.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/Renderer.h"
#include "engine/TextMesh.h"
#include "ui/UIItem.h"

namespace {
constexpr char32_t kMarker = U'\u00A4';  // the invisible break marker

// Turns UTF-8 into code points so that wrapping never splits a character. The lead byte tells how
// many bytes follow, each adding six bits: C2 A4 gives 2, then 2 * 64 + 36 = 164, the marker. A
// sequence cut off by the end of the string stops there.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        size_t extra = 0;
        if (c >= 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else if (c >= 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if (c >= 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        }
        ++i;
        for (size_t k = 0; k < extra && i < s.size(); ++k, ++i)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3Fu);
        out.push_back(cp);
    }
    return out;
}

// The reverse of Decode, with the byte count chosen by the size of the code point: U+3042 becomes
// E3 81 82.
std::string Encode(const std::u32string& s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

std::string WithoutMarkers(const std::string& text) {
    std::u32string s = Decode(text);
    std::erase(s, kMarker);
    return Encode(s);
}

bool Contains(const std::u32string& s, char32_t c) {
    return s.find(c) != std::u32string::npos;
}
}  // namespace

void TextWidthLimiter::Awake() {
    textMesh = gameObject()->GetComponent<TextMesh>();
    renderer = gameObject()->GetComponent<Renderer>();
    parameters = gameObject()->GetComponent<ForeignTextParams>();
    TextMesh* text = textMesh.Get();
    if (text == nullptr || !renderer) return;
    const std::string kept = text->text();
    const float wa = MeasureText("a");
    const float waa = MeasureText("a a");
    // The space is measured between two letters, since alone it has nothing visible to give it
    // bounds: with "a" 10 wide and "a a" 26, it is 6. Stored here, it is found by GlyphWidth and
    // not measured alone.
    dict[U' '] = waa - 2.0f * wa;
    dict[U'a'] = wa;
    text->SetText(kept);
}

float TextWidthLimiter::TextWidth() const {
    const Renderer* r = renderer.Get();
    return r != nullptr ? r->bounds().size().x : 0.0f;
}

float TextWidthLimiter::TextHeight() const {
    const Renderer* r = renderer.Get();
    return r != nullptr ? r->bounds().size().y : 0.0f;
}

// Measures with the text upright; leaves the measured text in the mesh.
float TextWidthLimiter::MeasureText(const std::string& text) {
    TextMesh* mesh = textMesh.Get();
    Renderer* r = renderer.Get();
    if (mesh == nullptr || r == nullptr) return 0.0f;
    Transform& t = r->transform();
    // The bounds are a world box, so a text turned by 90 degrees would report its height as its
    // width.
    const Vector3 rotation = t.eulerAngles();
    t.SetEulerAngles({0, 0, 0});
    mesh->SetText(text);
    const float width = TextWidth();
    t.SetEulerAngles(rotation);
    return width;
}

// A glyph's first use overwrites the mesh's text through MeasureText; later uses come from the
// cache.
float TextWidthLimiter::GlyphWidth(char32_t c) {
    auto known = dict.find(c);
    if (known != dict.end()) return known->second;
    const float width = MeasureText(Encode(std::u32string(1, c)));
    dict[c] = width;
    return width;
}

void TextWidthLimiter::LateUpdate() {
    TextMesh* mesh = textMesh.Get();
    if (mesh == nullptr || mesh->text() == lastText) return;
    UpdateText();
    // Remembers the text as fitted, not as it was set, so that the breaks added here don't count
    // as a change next frame.
    if (TextMesh* still = textMesh.Get()) lastText = still->text();
}

void TextWidthLimiter::UpdateText() {
    if (ForeignTextParams* p = parameters.Get()) {
        allowLineBreaks = !p->blockLineBreaks;
        offset = p->offset;
        // The offset adds to the current position, so it must be applied once and not again for
        // each new text.
        if (!hasOffset) {
            hasOffset = true;
            Vector3 local = transform().localPosition();
            transform().SetLocalPosition({local.x + offset.x, local.y + offset.y, local.z});
            // A width of 0 or less keeps the limiter's own, while the height always replaces it, 0
            // or less meaning no limit.
            if (p->maxDimensions.x > 0.0f) myWidth = p->maxDimensions.x;
            myHeight = std::max(p->maxDimensions.y, 0.0f);
        }
    }
    if (myWidth > 0.0f) {
        FitToWidth(myWidth, -1);
    } else if (TextMesh* mesh = textMesh.Get()) {
        mesh->SetText(WithoutMarkers(mesh->text()));
    }
}

void TextWidthLimiter::FitToWidth(float wantedWidth, int /*maxLines*/) {
    TextMesh* mesh = textMesh.Get();
    if (mesh == nullptr) return;
    // Starts from the size recorded before the latest resize, so that a new text isn't shrunk on
    // top of the previous one's shrinking.
    if (revertSize <= 0.0f) {
        revertSize = mesh->characterSize();
    } else if (mesh->characterSize() != revertSize) {
        mesh->SetCharacterSize(revertSize);
    }

    if (allowLineBreaks) {
        Renderer* r = renderer.Get();
        Transform* t = r != nullptr ? &r->transform() : &transform();
        // Measure at world scale 1.
        const Vector3 localScale = t->localScale();
        const Vector3 worldScale = t->lossyScale();
        // Local over world scale cancels the parents' scale: local 2 under a parent of 3 is 6 in
        // the world, and 2 / 6 under that parent gives 1. A zero world scale keeps the local
        // value.
        auto ratio = [](float local, float world) { return world != 0.0f ? local / world : local; };
        t->SetLocalScale({ratio(localScale.x, worldScale.x), ratio(localScale.y, worldScale.y),
                          ratio(localScale.z, worldScale.z)});

        const std::u32string text = Decode(mesh->text());
        mesh->SetText("");
        std::u32string built;
        size_t start = 0;
        while (true) {
            const size_t end = text.find(U'\n', start);
            const std::u32string line =
                text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
            std::u32string wrapped = WrapLine(line, wantedWidth);
            built += wrapped;
            built += U'\n';
            if (TextMesh* m = textMesh.Get()) m->SetText(Encode(built));
            if (end == std::u32string::npos) break;
            start = end + 1;
        }
        // The loop runs at least once, even for an empty text, and each pass appends a newline, so
        // there is one too many to drop.
        built.pop_back();
        mesh->SetText(Encode(built));
        t->SetLocalScale(localScale);
    } else {
        mesh->SetText(WithoutMarkers(mesh->text()));
    }

    // A single word wider than the box can't be wrapped, so the result is measured as a whole. The
    // height is read after the width's shrink, which lowers it too.
    widest = TextWidth();
    Routines::Start(this, CheckAtEndOfFrame());
    if (widest > myWidth) Resize(widest);
    if (myHeight > 0.0f) {
        const float height = TextHeight();
        if (height > myHeight) ResizeHeight(height);
    }
}

// Fills lines greedily, moving a word that would reach the width to the next line. With letters 10
// wide, spaces 5 and a width of 50, "aa bb cc" reaches 45 after "bb"; " cc" would make 70, so its
// space becomes the break.
std::u32string TextWidthLimiter::WrapLine(const std::u32string& line, float width) {
    if (width == 0.0f || line.empty()) return line;
    TextMesh* mesh = textMesh.Get();
    const std::string kept = mesh != nullptr ? mesh->text() : std::string();

    const bool hasSpace = Contains(line, U' ');
    const bool hasMarker = Contains(line, kMarker);
    enum class Mode { Word, Japanese, Character };
    // Chosen for each line separately; a space or marker makes even a Japanese line wrap by words.
    Mode mode = Mode::Character;
    if (hasSpace || hasMarker) {
        mode = Mode::Word;
    } else if (Localization::CurrentLanguage() == "Japanese" && !overrideJapResize) {
        mode = Mode::Japanese;
    }

    std::u32string result;
    std::u32string word;
    float wordWidth = 0.0f;
    float lineWidth = 0.0f;
    const size_t last = line.size() - 1;
    for (size_t i = 0; i < line.size(); ++i) {
        const char32_t c = line[i];
        const float g = GlyphWidth(c);
        const bool isLast = i == last && c != U'\n';
        const bool breakPoint =
            c == U' ' || c == kMarker || (mode == Mode::Character && c != U'\n') || isLast;
        if (breakPoint) {
            // The last character joins its word before the flush, as no later break point would
            // write it out.
            if (isLast) {
                word += c;
                wordWidth += g;
            }
            if (lineWidth + wordWidth < width) {
                result += word;
                lineWidth += wordWidth;
            } else {
                switch (mode) {
                    case Mode::Word:
                        // The break character that leads the word becomes the line break.
                        for (char32_t& w : word) {
                            if ((hasSpace && w == U' ') || (hasMarker && w == kMarker)) w = U'\n';
                        }
                        result += word;
                        break;
                    case Mode::Japanese:
                        // Without spaces or markers the only break point here is the last
                        // character, so the word is the whole line and wordWidth its full width.
                        Resize(wordWidth);
                        if (mesh != nullptr && textMesh) mesh->SetText(kept);
                        return line;
                    case Mode::Character:
                        result += U'\n';
                        result += word;
                        break;
                }
                lineWidth = wordWidth;
            }
            word.clear();
            wordWidth = 0.0f;
        }
        word += c;
        wordWidth += g;
    }
    if (mesh != nullptr && textMesh) mesh->SetText(kept);
    // Markers that didn't become breaks go only now, as the loop needed them as break points.
    if (hasMarker) std::erase(result, kMarker);
    return result;
}

// Scales by the ratio of box to text: 200 wide in a box of 150 turns size 10 into 7.5. It would
// enlarge a narrower text just the same, so callers check first.
void TextWidthLimiter::Resize(float currentWidth) {
    TextMesh* mesh = textMesh.Get();
    if (mesh == nullptr || currentWidth <= 0.0f) return;
    revertSize = mesh->characterSize();
    mesh->SetCharacterSize(mesh->characterSize() * (myWidth / currentWidth));
}

void TextWidthLimiter::ResizeHeight(float currentHeight) {
    TextMesh* mesh = textMesh.Get();
    if (mesh == nullptr || currentHeight <= 0.0f) return;
    revertSize = mesh->characterSize();
    mesh->SetCharacterSize(mesh->characterSize() * (myHeight / currentHeight));
}

// Repeats FitToWidth's checks, leaving alone a text that fits by then.
Routine TextWidthLimiter::CheckAtEndOfFrame() {
    co_await EndOfFrame{};
    // Catches bounds that settle only after the mesh is rebuilt.
    widest = TextWidth();
    if (widest > myWidth) Resize(widest);
    if (myHeight > 0.0f) {
        const float height = TextHeight();
        if (height > myHeight) ResizeHeight(height);
    }
}

// Takes the offset back off, since the object can outlive this component.
void TextWidthLimiter::OnDestroy() {
    if (!hasOffset) return;
    hasOffset = false;
    Vector3 local = transform().localPosition();
    transform().SetLocalPosition({local.x - offset.x, local.y - offset.y, local.z});
}
