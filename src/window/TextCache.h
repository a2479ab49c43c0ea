#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Lines of text turned into textures, white, for the drawer to tint. A line is made once per
// pixel size and kept while it is drawn; lines not drawn for a while are let go, so a steady
// screen draws its texts without making anything.
class TextCache {
  public:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    // The smallest and largest pixel sizes made; sizes outside are drawn at the nearest one.
    static constexpr int kMinPixels = 6;
    static constexpr int kMaxPixels = 200;

    TextCache(SDL_Renderer* renderer, std::string fontPath);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ready() const;
    // The line at a pixel size (clamped), made when needed; a line with no texture when the
    // font is missing or the line is empty.
    Line Get(std::string_view text, int pixels);
    // Ends a frame: lets go of lines that were not drawn for a while.
    void EndFrame();

  private:
    struct Key {
        std::string text;
        int pixels;
    };
    struct KeyView {
        std::string_view text;
        int pixels;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.pixels != b.pixels) return a.pixels < b.pixels;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct Entry {
        Line line;
        long long lastFrame = 0;
    };

    TTF_Font* Font(int pixels);

    SDL_Renderer* renderer_;
    std::string fontPath_;
    std::vector<char> fontData_;
    bool ttfStarted_ = false;
    bool fontMissingLogged_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry, Less> lines_;
    long long frame_ = 0;
};
