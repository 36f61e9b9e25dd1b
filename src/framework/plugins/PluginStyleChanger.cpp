/*
 * Turns a right-click into an inspection of the styled text field under the pointer. The
 * constructor subscribes to the root's clicks and builds a detached panel. On a click, inspectAt
 * gathers the nodes under the point, moves the highlight to the field drawn last and has show()
 * fill and place the panel. currentField carries the selection from one click to the next, so that
 * the old highlight can be removed.
 */
#include "framework/plugins/PluginStyleChanger.hpp"

#include <charconv>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/display/Shape.hpp"
#include "engine/display/TextField.hpp"
#include "framework/SimpleGame.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

namespace {
constexpr double kPanelSize = 300;
constexpr std::uint32_t kHighlight = 0xCCCCCC;

// Plain decimal notation with every digit needed to give the number back (a field 261.8095
// wide reads so, not rounded to six digits).
std::string decimal(double v) {
    // The largest double has 309 digits before the point, so 400 characters leave room for the
    // fixed form.
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return std::string(buf, res.ptr);
}

// Every visible node whose canvas bounds hold the point, bottom to top (drawing order).
void collect(const std::shared_ptr<engine::Node>& node, engine::Point p, std::vector<std::shared_ptr<engine::Node>>& out) {
    // An invisible node hides its whole subtree. Bounds do not prune in the same way: children are
    // visited even when the parent misses the point.
    if (!node->visible()) return;
    if (node->boundsIn(nullptr).contains(p)) out.push_back(node);
    for (const auto& c : node->children()) collect(c, p, out);
}
}  // namespace

PluginStyleChanger::PluginStyleChanger(SimpleGame& g) : PluginStyleChanger(g, g.overlayholder()) {}

PluginStyleChanger::PluginStyleChanger(engine::Node& root, engine::Node& overlayLayer)
    : game(&root), overlayLayer_(&overlayLayer) {
    // The handler captures this, so its subscription is held by life_, which is declared last and
    // therefore destroyed before the members the handler uses.
    life_.subscribe(root.events(), engine::events::SECONDARY_CLICK, [this](engine::Event& e) { inspectAt(e.stagePoint); });
    buildPanel();
}

PluginStyleChanger::~PluginStyleChanger() = default;

void PluginStyleChanger::buildPanel() {
    // The panel stays out of the display tree until show() adds it for the first inspected field.
    popup = std::make_shared<engine::Node>();
    popup->name = "stylechanger_panel";
    auto bg = engine::Shape::create();
    bg->graphics().beginFill(0xFFFFFF);
    bg->graphics().drawRect(0, 0, kPanelSize, kPanelSize);
    bg->graphics().endFill();
    popup->addChild(bg);
    text_ = engine::TextField::create();
    engine::TextFormat f;
    f.font = "Trebuchet";
    f.size = 30;
    f.color = 0;
    text_->setFormat(f);
    text_->setMultiline(true);
    text_->setWordWrap(true);
    text_->setEmbedFonts(true);
    text_->setBoxSize(kPanelSize, kPanelSize);
    popup->addChild(text_);
}

void PluginStyleChanger::inspectAt(engine::Point p) {
    std::vector<std::shared_ptr<engine::Node>> under;
    collect(game->self(), p, under);
    // The list runs bottom to top and each styled field takes the selection from the one before,
    // so with A under B the highlight passes to A and ends on B. When no styled field is hit, the
    // earlier selection and its panel stay as they are.
    for (const auto& n : under) {
        // The panel's own text is plain, so it is never inspected.
        auto field = std::dynamic_pointer_cast<SimpleTextField>(n);
        if (!field) continue;
        // Switching off before switching on also works when the same field is clicked twice.
        if (currentField) highlight(*currentField, false);
        currentField = field;
        show(field);
        highlight(*field, true);
    }
}

std::string PluginStyleChanger::describe(const SimpleTextField& field) {
    char colour[16];
    // A field without a format reads as colour 0, empty style and size 0. "%x" writes no leading
    // zeros, so 0x00FF00 shows as "ff00".
    std::snprintf(colour, sizeof colour, "%x", field.format ? field.format->color.value_or(0) : 0u);
    std::string style = field.format ? field.format->styleName : "";
    double size = field.format ? field.format->size.value_or(0) : 0;
    return decimal(field.width()) + " x " + decimal(field.height()) + "\nStyle: " + style + "\nSize: " + decimal(size) +
           "\nColor: " + colour;
}

void PluginStyleChanger::show(const std::shared_ptr<SimpleTextField>& field) {
    text_->setText(describe(*field));
    // The bounds are in canvas coordinates while the panel is placed in its parent's, hence the
    // conversion. The panel's origin lands on the field's lower left corner.
    engine::Rect b = field->boundsIn(nullptr);
    engine::Point at = overlayLayer_->globalToLocal({b.left(), b.bottom()});
    popup->setPosition(at.x, at.y);
    overlayLayer_->addChild(popup);  // on top of everything else in the layer
}

void PluginStyleChanger::highlight(SimpleTextField& field, bool on) {
    // An empty optional switches the background and the border off altogether.
    field.setBackground(on ? std::optional<std::uint32_t>(kHighlight) : std::nullopt);
    field.setBorder(on ? std::optional<std::uint32_t>(0x000000) : std::nullopt);
}

}  // namespace tavlora
