/*
 * Get looks a line up by text and clamped size; on a miss it renders the line with a face from
 * Font and stores the result. The two maps own their SDL objects: textures go in EndFrame or the
 * destructor, fonts in the destructor alone. Get stamps lines with the frame counter that EndFrame
 * advances, so lines age only while EndFrame is being called.
 */
#include "window/TextCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/Log.h"

namespace {
// Lines not drawn for this many frames are let go.
constexpr long long kKeepFrames = 120;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Window: no text drawing (") + TTF_GetError() + ")");
        return;
    }
    ttfStarted_ = true;
}

TextCache::~TextCache() {
    // The renderer must still exist here, because destroying it frees its textures too and would
    // leave these pointers dangling.
    for (auto& [key, entry] : lines_) {
        if (entry.line.texture != nullptr) SDL_DestroyTexture(entry.line.texture);
    }
    for (auto& [pixels, font] : fonts_) {
        if (font != nullptr) TTF_CloseFont(font);
    }
    if (ttfStarted_) TTF_Quit();
}

bool TextCache::ready() const {
    return ttfStarted_;
}

TTF_Font* TextCache::Font(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second;
    // The font file is read once; every size is made from the copy in memory, so texts in
    // many sizes hold no open files.
    if (fontData_.empty() && !fontMissingLogged_) {
        std::ifstream in(fontPath_, std::ios::binary);
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    TTF_Font* font = nullptr;
    if (!fontData_.empty()) {
        // SDL reads this memory in place, so fontData_ must stay unchanged while a font is open;
        // the 1 below hands the stream to SDL_ttf to close.
        SDL_RWops* memory = SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
        font = TTF_OpenFontRW(memory, 1, pixels);
    }
    if (font == nullptr && !fontMissingLogged_) {
        // Said once: the game goes on, its texts are simply not drawn.
        fontMissingLogged_ = true;
        Log::Error("Window: cannot open the font " + fontPath_ + "; texts are not drawn");
    }
    // A null font is stored too, so a size that failed is not tried again.
    fonts_.emplace(pixels, font);
    return font;
}

TextCache::Line TextCache::Get(std::string_view text, int pixels) {
    if (!ttfStarted_ || text.empty()) return {};
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    auto it = lines_.find(KeyView{text, pixels});
    if (it != lines_.end()) {
        it->second.lastFrame = frame_;
        return it->second.line;
    }
    Entry entry;
    entry.lastFrame = frame_;
    if (TTF_Font* font = Font(pixels)) {
        const std::string copy(text);
        if (SDL_Surface* surface =
                TTF_RenderUTF8_Blended(font, copy.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.line.width = surface->w;
            entry.line.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.line.texture != nullptr)
                SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Stored even without a texture, so a line that failed to render is not retried on each draw.
    lines_.emplace(Key{std::string(text), pixels}, entry);
    return entry.line;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeps run every 60 frames: a line last used in frame 0 survives the one at 120, being
    // exactly 120 old, and goes at 180.
    if (frame_ % 60 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            if (it->second.line.texture != nullptr) SDL_DestroyTexture(it->second.line.texture);
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
}
