#pragma once
#include <string>
#include <vector>

#include "framework/SimpleTextField.hpp"

namespace tavlora {

// Keeps a text inside its field. Some translations are wider than the field their screen gives
// them at the style's size (a long German title in a 1080-unit banner, a language name in the
// drop-down box); such a text would be cut off by its box or run off the screen. These helpers
// set the text at the style's own size and, only when it does not fit, lower the font size to
// the largest whole size at which it does. A text that fits keeps the style's size exactly.
//
// What "fits" means depends on the field:
// - a single-line field (no word wrap): the widest line is no wider than the box;
// - a wrapping field: the wrapped lines are no taller than the box, and no word had to be split
//   between characters (so a long word is shrunk rather than broken).
// The box is the field's own width and height (before the node's scale), 2-unit gutters
// included, exactly as `SimpleTextField::textWidth`/`textHeight` measure.
//
// Use:
//     auto title = SimpleTextField::create(SimpleTextField::SHARED_STYLE, "center");
//     title->setBoxSize(1080, 100);
//     TextFit::setText(*title, l("langselect.pickalanguageanddifficulty"));
// Call `setText` every time the text changes (a language switch): it starts again from the
// style's size, so a shorter translation gets its full size back. After changing the box only,
// call `fit`. A field that must also stay inside a limit narrower than its box (the visible edge
// of the screen) can be given that limit with `fitWidth`.
//
// The style's size is the field's `format->size` (the size the styles file gives); a field
// without one keeps the size it was given. The size never goes below `minSize`; a text that does
// not fit even there is left at `minSize` (with a warning in the log).
class TextFit {
public:
    static constexpr double DEFAULT_MIN_SIZE = 12;

    // Sets `text` on `field` and fits it to the field's box. Returns the font size used.
    static double setText(SimpleTextField& field, const std::string& text, double minSize = DEFAULT_MIN_SIZE);
    // Fits the field's current text to its box, starting from the style's size.
    static double fit(SimpleTextField& field, double minSize = DEFAULT_MIN_SIZE);
    // As `fit`, but the text's widest line (gutters included) must also stay within `maxWidth`
    // units, for a field whose box is wider than the room on screen. The box is not changed.
    static double fitWidth(SimpleTextField& field, double maxWidth, double minSize = DEFAULT_MIN_SIZE);

    // Texts of one role in one group (the titles of a list of settings, the weekday names under a
    // graph) read as one only at one size. Each field is fitted on its own first; then every one
    // takes the smallest size that any of them needed, at which each still fits. Returns it.
    static double shareSmallest(const std::vector<SimpleTextField*>& fields);
    // Sets the field's font size, the text kept.
    static void setSize(SimpleTextField& field, double size);

    // True when the field's text, at its current size, fits its box (the rules above) and its
    // widest line is no wider than `maxWidth`.
    static bool fits(const SimpleTextField& field, double maxWidth);
    // The size the style gives the field (its `format->size`, or its current size when unset).
    static double styleSize(const SimpleTextField& field);
};

}  // namespace tavlora
