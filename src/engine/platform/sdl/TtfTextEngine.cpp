/*
 * Opens fonts through SDL_ttf and draws their text into bitmaps. face() resolves a request to a
 * font file, loads its bytes once for all sizes and styles, and returns a shared TtfFace from a
 * cache that drops the least recently used. The face then measures text or blends it into a
 * BitmapData. If SDL_ttf fails to start or no font can be opened, face() returns null.
 */
#include "engine/platform/sdl/TtfTextEngine.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Console.hpp"
#include "engine/storage/Storage.hpp"

namespace engine::sdl {

namespace {
// Limits the open fonts the cache holds, as each size and style of a font is a face of its own.
constexpr std::size_t kMaxFaces = 48;

class TtfFace final : public FontFace {
public:
    TtfFace(TTF_Font* f, std::shared_ptr<const std::string> file) : font_(f), file_(std::move(file)) {}
    // Runs before file_ is released, so the bytes outlive the font that reads them.
    ~TtfFace() override { TTF_CloseFont(font_); }

    int lineHeight() const override { return TTF_FontLineSkip(font_); }
    int ascent() const override { return TTF_FontAscent(font_); }

    int measure(std::string_view utf8) const override {
        if (utf8.empty()) return 0;
        // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy.
        std::string s(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // x and y place the top left corner of the text and may lie outside dst; what falls outside is
    // clipped.
    void draw(std::string_view utf8, BitmapData& dst, int x, int y, std::uint32_t rgb, double alpha) const override {
        if (utf8.empty() || alpha <= 0) return;
        std::string s(utf8);
        // Rendered in white because only the alpha, the glyph's coverage, is used; the colour
        // comes from rgb.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) return;
        SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? glyphs
                                : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            std::uint32_t src = 0xff000000u | (rgb & 0xffffff);
            // Text mostly lands on clear pixels, where the blend depends on the glyph's coverage
            // alone: look those up instead of blending each pixel anew.
            std::uint32_t onClear[256];
            for (int a = 0; a < 256; ++a) onClear[a] = BitmapData::blendOver(0, src, alpha * a / 255.0);
            std::uint32_t* out = dst.mutablePixels();
            // The visible part in glyph coordinates: x = -3 starts at column 3, and text 40 wide
            // at x = 80 in a bitmap 100 wide stops at column 20. If nothing overlaps, the loops do
            // not run.
            int x0 = std::max(0, -x), y0 = std::max(0, -y);
            int x1 = std::min(argb->w, dst.width() - x), y1 = std::min(argb->h, dst.height() - y);
            for (int j = y0; j < y1; ++j) {
                // SDL's pitch is in bytes and may include padding, so the row is found before the
                // cast to pixels.
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(argb->pixels) + j * argb->pitch);
                std::uint32_t* drow = out + static_cast<std::size_t>(y + j) * dst.width() + x;
                for (int i = x0; i < x1; ++i) {
                    std::uint32_t a = row[i] >> 24;
                    if (!a) continue;
                    drow[i] = (drow[i] >> 24) == 0 ? onClear[a] : BitmapData::blendOver(drow[i], src, alpha * a / 255.0);
                }
            }
            SDL_UnlockSurface(argb);
            if (argb != glyphs) SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(glyphs);
    }

private:
    TTF_Font* font_;
    std::shared_ptr<const std::string> file_;  // FreeType reads the font from these bytes
};
}  // namespace

TtfTextEngine::TtfTextEngine(FontLibrary library) : library_(std::move(library)) {
    if (TTF_Init() != 0)
        console::write(std::string("Text: SDL_ttf failed to start: ") + TTF_GetError());
    else
        ttfReady_ = true;
}

TtfTextEngine::~TtfTextEngine() {
    // Fonts must be closed before TTF_Quit(), so callers have to let go of their faces before the
    // engine ends.
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

std::shared_ptr<FontFace> TtfTextEngine::face(const FontRequest& req) {
    if (!ttfReady_) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one face.
    int px = std::clamp(req.pixelSize, 1, 2000);
    Key key{req.name, px, req.bold, req.italic};
    auto it = faces_.find(key);
    if (it != faces_.end()) {
        // Moves the key to the front; recent_ holds the keys of faces_, latest use first.
        recent_.remove(key);
        recent_.push_front(key);
        return it->second;
    }
    auto match = library_.resolve(req.name, req.bold, req.italic);
    if (!match) {
        static bool told = false;
        if (!told) console::write("Text: no fonts available");
        told = true;
        return nullptr;
    }
    // From memory: FreeType reading the file itself costs a thousand small seeks and reads.
    auto& bytes = files_[match->file.string()];
    if (!bytes) {
        if (auto read = Storage::readFile(match->file)) bytes = std::make_shared<const std::string>(std::move(*read));
    }
    TTF_Font* f = bytes ? TTF_OpenFontRW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, px)
                        : nullptr;
    if (!f) {
        static std::set<std::string> told;
        if (told.insert(match->file.string()).second)
            console::write("Text: cannot open font " + match->file.string() + ": " +
                           (bytes ? std::string(TTF_GetError()) : std::string("cannot read the file")));
        // Forgets the entry, so a later request reads the file again; the message appears once per
        // file.
        files_.erase(match->file.string());
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    if (match->synthBold) style |= TTF_STYLE_BOLD;
    if (match->synthItalic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    auto face = std::make_shared<TtfFace>(f, bytes);
    faces_[key] = face;
    recent_.push_front(key);
    // The 49th face pushes out the one unused for longest. A caller still holding that face can go
    // on using it.
    while (recent_.size() > kMaxFaces) {
        faces_.erase(recent_.back());
        recent_.pop_back();
    }
    return face;
}

}  // namespace engine::sdl
