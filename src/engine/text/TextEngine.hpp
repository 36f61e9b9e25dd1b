#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/BitmapData.hpp"

namespace engine {

struct FontRequest {
    std::string name;        // a name of the font library ("Dimbo Regular")
    int pixelSize = 12;      // em height in pixels
    bool bold = false;
    bool italic = false;
};

// One font at one pixel size.
class FontFace {
public:
    virtual ~FontFace() = default;
    virtual int lineHeight() const = 0;   // pixels from one baseline to the next
    virtual int ascent() const = 0;
    virtual int measure(std::string_view utf8) const = 0;   // advance width in pixels
    // Draws one line (no breaks) with its top-left corner at (x, y), source-over.
    virtual void draw(std::string_view utf8, BitmapData& dst, int x, int y, std::uint32_t rgb, double alpha) const = 0;
};

// Turns font names into faces; the platform provides it (SDL_ttf), text fields use the global one.
class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Null only when no font at all is available.
    virtual std::shared_ptr<FontFace> face(const FontRequest& request) = 0;

    static TextEngine* global();
    static void setGlobal(TextEngine* engine);
};

}  // namespace engine
