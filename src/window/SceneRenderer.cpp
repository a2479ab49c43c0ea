/*
 * Paints a finished draw list into an SDL renderer and can save the result as a picture. Items are
 * painted in list order, each over the ones before, as plain coloured triangles or as textures of
 * written lines. Text takes the longest path: it is broken into lines, measured with the real
 * letters, shrunk if too wide, placed by its anchor and then drawn line by line. The line, width
 * and vertex buffers are members that are refilled for each item, so their contents hold only
 * while that item is drawn.
 */
#include "window/SceneRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/TextMesh.h"

namespace {
// Without the clamp, 1.2 would become 306 and wrap round to 50. Within range the value is rounded:
// 0.5 gives 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// The lines a text mesh shows: its own line breaks, then the same greedy wrap at spaces the
// mesh lays itself out with, so the drawn lines are the ones its size was measured from.
void BreakLines(const TextMesh& mesh, std::vector<std::string_view>& out) {
    // The lines are views into the mesh's text, so that text must stay unchanged while they are in
    // use. At least one line comes out, even for empty text, and a line break at the end adds an
    // empty line.
    out.clear();
    const FontMetrics& font = Fonts::Get(mesh.font());
    const float size = mesh.characterSize();
    const float wrap = mesh.wordWrapWidth();
    std::string_view all(mesh.text());
    size_t start = 0;
    while (true) {
        const size_t end = all.find('\n', start);
        std::string_view line =
            all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrap <= 0.0f) {
            out.push_back(line);
        } else {
            // The line being filled runs from lineStart up to lineEnd, the end of its last
            // accepted word. lineWidth is its measured width, including the spaces between words.
            size_t lineStart = 0;
            size_t lineEnd = 0;
            float lineWidth = 0.0f;
            bool lineHasWord = false;
            size_t w = 0;
            // The "<=" lets an empty line, or one that ends in a space, give one last empty word,
            // so a blank line still takes up its height.
            while (w <= line.size()) {
                const size_t space = line.find(' ', w);
                const size_t wordEnd = space == std::string_view::npos ? line.size() : space;
                const float wordWidth = TextMesh::MeasureLine(line.substr(w, wordEnd - w), font, size);
                const float spaceWidth = lineHasWord ? font.spaceWidth * size : 0.0f;
                // With a wrap of 10, a space of 1 and words 4, 5 and 3 wide, the first two make
                // exactly 10 and stay together; the third would make 14 and starts a new line of
                // width 3. A first word is taken whatever its width, so an overlong word is not
                // split.
                if (lineHasWord && lineWidth + spaceWidth + wordWidth > wrap) {
                    // Ends at the last word accepted, which leaves out the space where the line
                    // breaks.
                    out.push_back(line.substr(lineStart, lineEnd - lineStart));
                    lineStart = w;
                    lineWidth = wordWidth;
                } else {
                    lineWidth += spaceWidth + wordWidth;
                }
                lineEnd = wordEnd;
                lineHasWord = true;
                if (space == std::string_view::npos) break;
                w = space + 1;
            }
            // The last line is still open when the words run out.
            out.push_back(line.substr(lineStart, lineEnd - lineStart));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), text_(renderer, std::move(fontPath)) {
    // Shapes without a texture are blended by the renderer's own mode; without this,
    // half-transparent ones would come out solid.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Draw(const DrawList& list, const ScreenFit& fit) {
    // Black covers the whole window first, so the bars beside the game's screen do not keep the
    // last frame.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const ScreenFit::Area area = fit.area();
    const SDL_FRect screen{area.x, area.y, area.width, area.height};
    // Where nothing is drawn the run is in open sky: the level's one backdrop box scrolls away
    // with the level, and the HUD's dark figures must still read on what lies behind them.
    SDL_SetRenderDrawColor(renderer_, 140, 204, 242, 255);
    SDL_RenderFillRectF(renderer_, &screen);
    // Nothing is drawn on the bars beside the game's screen.
    const SDL_Rect clip{static_cast<int>(std::floor(area.x)), static_cast<int>(std::floor(area.y)),
                        static_cast<int>(std::ceil(area.width)), static_cast<int>(std::ceil(area.height))};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const DrawItem& item : list.items()) {
        if (item.kind == DrawItem::Kind::Text) {
            DrawText(item);
        } else if (item.kind == DrawItem::Kind::Line) {
            DrawLineQuads(item, list);
        } else {
            DrawQuad(item);
            // The label follows its own shape at once, so a later item in front covers both.
            DrawLabel(item);
        }
    }
    // Lifted again so that whatever is drawn next on this renderer is not cut to the game's
    // screen.
    SDL_RenderSetClipRect(renderer_, nullptr);
    text_.EndFrame();
}

void SceneRenderer::DrawQuad(const DrawItem& item) {
    if (item.color.a <= 0.0f) return;
    const SDL_Color color = ToSdl(item.color);
    if (item.round) {
        // A fan around the centre, in the frame of the quad's own sides, so a turned or
        // squashed circle stays the shape the quad holds.
        static constexpr int kSegments = 32;
        // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre; the other two
        // vectors are half a side each. For a shape 40 wide and 20 high with its top left at (0,
        // 0), the centre is (20, 10), the first rim point (40, 10) and the ninth (20, 0).
        const Vector2 centre = (item.corners[0] + item.corners[2]) * 0.5f;
        const Vector2 across = (item.corners[1] - item.corners[0]) * 0.5f;
        const Vector2 up = (item.corners[3] - item.corners[0]) * 0.5f;
        SDL_Vertex fan[kSegments + 1];
        int fanIndices[kSegments * 3];
        fan[0] = {{centre.x, centre.y}, color, {0.0f, 0.0f}};
        for (int i = 0; i < kSegments; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(kSegments);
            const Vector2 p = centre + across * std::cos(a) + up * std::sin(a);
            fan[i + 1] = {{p.x, p.y}, color, {0.0f, 0.0f}};
            fanIndices[i * 3] = 0;
            fanIndices[i * 3 + 1] = i + 1;
            // The last triangle closes the circle: for i = 31 this gives 1, the first rim point,
            // as index 0 is the centre.
            fanIndices[i * 3 + 2] = (i + 1) % kSegments + 1;
        }
        SDL_RenderGeometry(renderer_, nullptr, fan, kSegments + 1, fanIndices, kSegments * 3);
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {item.corners[static_cast<size_t>(i)].x,
                                item.corners[static_cast<size_t>(i)].y};
        vertices[i].color = color;
        vertices[i].tex_coord = {0.0f, 0.0f};
    }
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
}

// All the quads of a line go to the renderer in one call. Clearing the buffers keeps their storage
// for the next line.
void SceneRenderer::DrawLineQuads(const DrawItem& item, const DrawList& list) {
    if (item.color.a <= 0.0f || item.quadCount <= 0) return;
    const SDL_Color color = ToSdl(item.color);
    vertices_.clear();
    indices_.clear();
    for (int q = 0; q < item.quadCount; ++q) {
        const std::array<Vector2, 4>& quad = list.quads()[static_cast<size_t>(item.firstQuad + q)];
        // Indices count from the quad's own first vertex: the second quad starts at 4 and uses 4,
        // 5, 6 and 4, 6, 7.
        const int base = static_cast<int>(vertices_.size());
        for (const Vector2& corner : quad) vertices_.push_back({{corner.x, corner.y}, color, {0.0f, 0.0f}});
        for (int index : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + index);
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void SceneRenderer::DrawLabel(const DrawItem& item) {
    if (item.label.empty() || item.color.a <= 0.0f) return;
    // Measured along the sides, so a turned shape counts with its true size. The label itself is
    // drawn upright.
    const float width = (item.corners[1] - item.corners[0]).Magnitude();
    const float height = (item.corners[3] - item.corners[0]).Magnitude();
    // Names on shapes too small to hold them would only be clutter.
    if (width < 2.0f * kLabelPixels || height < kLabelPixels) return;
    const TextCache::Line line = text_.Get(item.label, kLabelPixels);
    if (line.texture == nullptr) return;
    Vector2 centre{0, 0};
    for (const Vector2& c : item.corners) centre = centre + c * 0.25f;
    // Dark writing on light shapes, light on dark ones.
    const float light = 0.3f * item.color.r + 0.59f * item.color.g + 0.11f * item.color.b;
    // Green weighs most and blue least, as the eye sees them: full yellow reaches 0.89 and gets
    // black writing, full blue 0.11 and gets white.
    const Uint8 ink = light > 0.5f ? 0 : 255;
    SDL_SetTextureColorMod(line.texture, ink, ink, ink);
    SDL_SetTextureAlphaMod(line.texture, Channel(item.color.a));
    // A name wider than its shape is squeezed sideways to fit and keeps its height.
    const float w = std::min(static_cast<float>(line.width), width);
    const SDL_FRect dst{centre.x - w * 0.5f, centre.y - static_cast<float>(line.height) * 0.5f, w,
                        static_cast<float>(line.height)};
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
}

void SceneRenderer::DrawText(const DrawItem& item) {
    const TextMesh& mesh = *item.text;
    // Writing under three pixels an em is skipped.
    if (item.color.a <= 0.0f || item.emPixels < 3.0f) return;
    BreakLines(mesh, lines_);
    // The font's real letters may run wider than the mesh's own measure; the text is then
    // drawn smaller, so it never spills out of the box the game laid it out in (and fitted
    // it to). Narrower letters keep the mesh's size.
    const float localUnit = std::fabs(mesh.characterSize() * mesh.scale().y);
    // Brings the mesh's measured width into window pixels. With a character size of 0.5, a scale
    // of 2 and 40 pixels an em, the local unit is 1 and a text size of 3 becomes 240 pixels. A
    // zero unit gives 0, which turns the shrinking below off.
    const float laidOut =
        localUnit > 0.0f ? mesh.textSize().x * std::fabs(mesh.scale().x) * item.emPixels / localUnit : 0.0f;
    float em = item.emPixels;
    const float widest = WidestLine(em);
    // If the widest real line is 300 pixels and the box 240, an em of 40 becomes 32.
    if (widest > laidOut && widest > 0.0f && laidOut > 0.0f) em *= laidOut / widest;
    // Letters are made only at whole pixel sizes, and the stretch makes up the rest: an em of 33.4
    // is made at 33 and drawn about 1.2 percent larger, if the cache's limits allow 33.
    const int pixels = PixelSize(em);
    // Beyond the largest size made, lines are stretched.
    const float stretch = em / static_cast<float>(pixels);
    widths_.clear();
    float blockWidth = 0.0f;
    for (std::string_view line : lines_) {
        const TextCache::Line made = text_.Get(line, pixels);
        widths_.push_back(static_cast<float>(made.width) * stretch);
        blockWidth = std::max(blockWidth, widths_.back());
    }
    // Taken from the item's em and not the shrunk one, so shrunk text keeps the line spacing it
    // was laid out with.
    const float lineHeight = Fonts::Get(mesh.font()).lineHeight * item.emPixels;
    const float blockHeight = lineHeight * static_cast<float>(lines_.size());

    // The block's top left corner relative to the anchor point. Left and upper anchors keep 0; as
    // y points down, a lower anchor moves the block up by its full height.
    float left = 0.0f;
    float top = 0.0f;
    switch (mesh.anchor()) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            left = -blockWidth * 0.5f;
            break;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            left = -blockWidth;
            break;
        default:
            break;
    }
    switch (mesh.anchor()) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            top = -blockHeight * 0.5f;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            top = -blockHeight;
            break;
        default:
            break;
    }
    for (size_t i = 0; i < lines_.size(); ++i) {
        float x = left;
        // Lines shift within a block as wide as the widest of them: in a block of 200, a line of
        // 120 moves 40 when centred and 80 when set right.
        if (mesh.alignment() == TextAlignment::Center) x += (blockWidth - widths_[i]) * 0.5f;
        if (mesh.alignment() == TextAlignment::Right) x += blockWidth - widths_[i];
        DrawLine(lines_[i], {x, top + lineHeight * static_cast<float>(i)}, item, pixels, stretch);
    }
}

// Measuring and drawing both take their size from here, so they use letters of the same size.
int SceneRenderer::PixelSize(float em) {
    return std::clamp(static_cast<int>(std::lround(em)), TextCache::kMinPixels, TextCache::kMaxPixels);
}

// Reads lines_, so BreakLines has to run first. The width is measured at the whole pixel size and
// scaled back to the exact em.
float SceneRenderer::WidestLine(float em) {
    const int pixels = PixelSize(em);
    float widest = 0.0f;
    for (std::string_view line : lines_)
        widest = std::max(widest, static_cast<float>(text_.Get(line, pixels).width));
    return widest * em / static_cast<float>(pixels);
}

void SceneRenderer::DrawLine(std::string_view line, Vector2 topLeft, const DrawItem& item, int pixels,
                             float stretch) {
    const TextCache::Line made = text_.Get(line, pixels);
    if (made.texture == nullptr) return;
    const float w = static_cast<float>(made.width) * stretch;
    const float h = static_cast<float>(made.height) * stretch;
    const float lineHeight = Fonts::Get(item.text->font()).lineHeight * item.emPixels;
    // Centres the letters in the height of their line: 40 pixels of writing in a line of 48 start
    // 4 lower.
    const float y = topLeft.y + (lineHeight - h) * 0.5f;
    const SDL_Color color = ToSdl(item.color);
    SDL_SetTextureColorMod(made.texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(made.texture, color.a);
    // Placed in the text's own frame, then turned about its anchor point.
    const SDL_FRect dst{item.origin.x + topLeft.x, item.origin.y + y, w, h};
    // The pivot counts from the picture's own top left corner, so this leads back to the anchor:
    // with the anchor at (100, 50) and the picture at (80, 40) it is (20, 10). All lines of a text
    // turn about that one point and stay in line with each other.
    const SDL_FPoint pivot{-topLeft.x, -y};
    SDL_RenderCopyExF(renderer_, made.texture, nullptr, &dst, item.angle, &pivot, SDL_FLIP_NONE);
}

// Reads what has been drawn so far, so call it after drawing and before the frame is presented;
// SDL does not promise the contents after that.
bool SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Log::Error("Screenshot: the window has no size to read");
        return false;
    }
    // The surface has the same pixel format as the read below, so the pixels go straight into it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(std::string("Screenshot: ") + SDL_GetError());
        return false;
    }
    // The file is written only if the pixels could be read.
    bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                      surface->pitch) == 0 &&
                 IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) {
        Log::Error("Screenshot: cannot write " + path + " (" + SDL_GetError() + ")");
    } else {
        Log::Info("Screenshot written to " + path);
    }
    // Reached on success and failure alike, so the surface is freed either way.
    SDL_FreeSurface(surface);
    return saved;
}
