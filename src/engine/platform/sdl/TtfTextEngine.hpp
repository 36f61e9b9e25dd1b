#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/text/FontLibrary.hpp"
#include "engine/text/TextEngine.hpp"

namespace engine::sdl {

// TextEngine on SDL_ttf. Faces are opened from the font library's files and kept for reuse
// (a bounded number: animated text can ask for many sizes).
class TtfTextEngine final : public TextEngine {
public:
    explicit TtfTextEngine(FontLibrary library);
    ~TtfTextEngine() override;
    TtfTextEngine(const TtfTextEngine&) = delete;
    TtfTextEngine& operator=(const TtfTextEngine&) = delete;

    std::shared_ptr<FontFace> face(const FontRequest& request) override;
    const FontLibrary& library() const { return library_; }

private:
    using Key = std::tuple<std::string, int, bool, bool>;
    FontLibrary library_;
    bool ttfReady_ = false;
    std::map<Key, std::shared_ptr<FontFace>> faces_;
    // Each font file's bytes, read once and shared by its faces of every size.
    std::map<std::string, std::shared_ptr<const std::string>> files_;
    std::list<Key> recent_;   // most recent first
};

}  // namespace engine::sdl
