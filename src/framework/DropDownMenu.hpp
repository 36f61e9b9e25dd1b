#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "engine/display/Shape.hpp"
#include "framework/MenuItem.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

// A closed box with a caption that opens a list of entries below itself. Entries come from XML
// text (<menu><item value="EN" caption="Engels"/>…</menu>). Choosing an entry sends a
// DropDownMenuEvent "change" to the menu's own listeners. While the menu is on the stage, a
// pointer press anywhere, or the pointer leaving the window, closes the list; a tap on the box
// toggles it (the press starts the close, the tap then sees a list that is still showing).
class DropDownMenu : public engine::Node {
public:
    using Ptr = std::shared_ptr<DropDownMenu>;

    static constexpr double FADE_SEC = 0.5;

    // `dropdownsettings` is the box picture; `url` is kept for callers and not used.
    DropDownMenu(std::shared_ptr<engine::Node> dropdownsettings, std::optional<std::string> url = std::nullopt,
                 int _width = 565, int _height = 129, std::string chosenLanguage = "Choose");
    static Ptr create(std::shared_ptr<engine::Node> dropdownsettings, std::optional<std::string> url = std::nullopt,
                      int _width = 565, int _height = 129, std::string chosenLanguage = "Choose");
    std::string className() const override { return "DropDownMenu"; }

    std::optional<std::string> _value;
    std::string _chosenLanguageSetting;
    // Called each time a selection has given the caption its new text, so that the owner can fit
    // the text to the box (its length depends on the language now loaded).
    std::function<void()> onCaptionChanged;

    // Replaces the entries with those of the XML text; text that does not parse leaves the list
    // empty (logged). The caption goes back to `_chosenLanguageSetting` and nothing is selected.
    void loaderXmlItems(const std::string& xmlString);
    // Sends "change", then selects `value` and shows its translated name ("settings." + value).
    void SelectItem(const std::string& caption, const std::string& value);
    // Every entry's text becomes the translation of `add` followed by the entry's value.
    void Translate(const std::string& add);

    const std::string& caption() const { return captionField_->text(); }
    const std::optional<std::string>& value() const { return _value; }

    engine::Node& list() { return *list_; }
    std::shared_ptr<engine::Node> box() const { return box_; }
    std::shared_ptr<SimpleTextField> captionField() const { return captionField_; }
    std::shared_ptr<engine::Node> hitArea() const { return hitArea_; }

    void open();
    void close();
    // Whether the list is open for the finger (a closing list that still fades out is not).
    bool isOpen() const { return open_; }
    // The part of the canvas the open list must stay in (design units, top and bottom edge):
    // the list opens below the box where it fits there, else it is lifted (over the box if need
    // be) until it ends at the bottom edge, and made smaller only when it is taller than the
    // whole room. Kept for later entries and layouts.
    void setRoom(double top, double bottom);
    // The closed menu's own extent (box, caption, tap area), in its parent's units: what to place
    // it by, whatever the list below it holds.
    engine::Rect closedBounds() const;

private:
    std::shared_ptr<engine::Node> list_;
    std::shared_ptr<engine::Node> box_;
    std::shared_ptr<SimpleTextField> captionField_;
    std::shared_ptr<engine::Node> hitArea_;

    void toggle();
    void close(bool pressOnList);
    void setListTouchable(bool on);
    void onEntryTap(const MenuItem& item);
    void onAddedToStage();
    void placeList();
    int boxHeight_ = 0;
    std::optional<std::pair<double, double>> room_;   // top and bottom edge, canvas units
    bool open_ = false;
    bool closingPressOnList_ = false;   // the press that is closing the list began on an entry
    engine::Lifetime stageLife_;   // the stage's listeners that close the list, while on the stage
    engine::Lifetime life_;        // the taps on the box and the entries (nodes others may keep), the list's fades
};

}  // namespace tavlora
