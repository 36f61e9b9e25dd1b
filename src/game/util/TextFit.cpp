#include "game/util/TextFit.hpp"

#include <algorithm>
#include <cmath>

#include "framework/utils/Log.hpp"

namespace tavlora {

namespace {

constexpr double kGutters = 4;   // 2 units on each side of a text field's box


// True when no single word of the text is wider than `inner` at the field's current format,
// so wrapping never had to split a word between characters.
bool wordsFit(const SimpleTextField& field, double inner) {
    const std::string& text = field.text();
    engine::TextField probe;
    probe.setFormat(field.textFormat());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find_first_of(" \t\r\n", i);
        if (end == std::string::npos) end = text.size();
        if (end > i) {
            probe.setText(text.substr(i, end - i));
            if (probe.textWidth() > inner) return false;
        }
        i = end + 1;
    }
    return true;
}

}  // namespace

void TextFit::setSize(SimpleTextField& field, double size) {
    engine::TextFormat f = field.textFormat();
    f.size = size;
    field.setFormat(f);
}

double TextFit::shareSmallest(const std::vector<SimpleTextField*>& fields) {
    double smallest = 0;
    bool any = false;
    for (const SimpleTextField* f : fields) {
        if (!f) continue;
        const double size = f->textFormat().size;
        smallest = any ? std::min(smallest, size) : size;
        any = true;
    }
    for (SimpleTextField* f : fields)
        if (f && f->textFormat().size != smallest) setSize(*f, smallest);
    return smallest;
}

double TextFit::styleSize(const SimpleTextField& field) {
    if (field.format && field.format->size && *field.format->size > 0) return *field.format->size;
    return field.textFormat().size;
}

bool TextFit::fits(const SimpleTextField& field, double maxWidth) {
    if (field.text().empty()) return true;
    if (field.textWidth() > maxWidth + 1e-9) return false;
    if (!field.wordWrap()) return true;
    if (field.textHeight() > field.boxHeight() + 1e-9) return false;
    return wordsFit(field, field.boxWidth() - kGutters);
}

double TextFit::fitWidth(SimpleTextField& field, double maxWidth, double minSize) {
    const double full = styleSize(field);
    TextFit::setSize(field, full);
    if (fits(field, maxWidth)) return full;

    // The largest whole size in [minSize, full) that fits; sizes are whole units anyway, as
    // fonts are opened at whole pixel sizes.
    int lo = static_cast<int>(std::ceil(std::min(minSize, full)));
    int hi = static_cast<int>(std::floor(full)) - 1;
    int best = lo;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        TextFit::setSize(field, mid);
        if (fits(field, maxWidth)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    TextFit::setSize(field, best);
    if (!fits(field, maxWidth)) Log::warning("Text does not fit its field even at the smallest size", field.text());
    return best;
}

double TextFit::fit(SimpleTextField& field, double minSize) {
    return fitWidth(field, field.boxWidth(), minSize);
}

double TextFit::setText(SimpleTextField& field, const std::string& text, double minSize) {
    field.setText(text);
    return fit(field, minSize);
}

}  // namespace tavlora
