#pragma once
#include <optional>
#include <string>

#include "engine/display/BitmapData.hpp"
#include "engine/display/Node.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right, Justify };

struct TextFormat {
    std::string font = "Trebuchet";   // a name from the font library (assets/fonts)
    double size = 12;                 // design units (pixel height of the em)
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;               // extra space between lines
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

struct TextShadow {
    double distance = 4;              // offset down-right, design units
    std::uint32_t color = 0x000000;
    double alpha = 0.5;
    friend bool operator==(const TextShadow&, const TextShadow&) = default;
};

// A text box. Its width and height are the box (2 units of gutter on each side, as text fields
// traditionally have); text is laid out inside it with the format's alignment (each line on its
// own; Justify is drawn as Left), wrapped when wordWrap is on, and clipped to the box. Line breaks
// in the text always break. The shadow is the text drawn once more below it, `distance` away at
// 45 degrees down-right. Rendering is cached until text, format or box change. Only fonts shipped in the
// asset folder are used (embedded fonts); `embedFonts` is kept for the code that sets it.
class TextField : public Node {
public:
    TextField();
    static std::shared_ptr<TextField> create();
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string utf8);
    const TextFormat& format() const { return format_; }
    void setFormat(const TextFormat& f);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    bool selectable() const { return false; }

    const std::optional<TextShadow>& shadow() const { return shadow_; }
    void setShadow(std::optional<TextShadow> s);
    const std::optional<std::uint32_t>& background() const { return background_; }
    void setBackground(std::optional<std::uint32_t> rgb);
    const std::optional<std::uint32_t>& border() const { return border_; }
    void setBorder(std::optional<std::uint32_t> rgb);

    // The box, in own units (before the node's scale).
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);
    double width() const override;     // box width x scaleX
    double height() const override;
    void setWidth(double w) override;  // sets the box
    void setHeight(double h) override;

    // Measured size of the laid-out text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    Rect contentBounds() const override;
    void drawContent(RenderContext& ctx, const Transform& toPixels, double alpha) const override;

private:
    std::string text_;
    TextFormat format_;
    bool wordWrap_ = false, multiline_ = false, embedFonts_ = false;
    std::optional<TextShadow> shadow_;
    std::optional<std::uint32_t> background_, border_;
    double boxW_ = 100, boxH_ = 100;
    // Layout (in design units) and raster (per pixel scale), rebuilt when contentRev_ moves.
    struct Cache;
    mutable std::shared_ptr<Cache> cache_;
    std::uint64_t contentRev_ = 1;
    void changed();
    const Cache& layout() const;
};

}  // namespace engine
