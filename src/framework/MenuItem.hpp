#pragma once
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleTextField.hpp"

namespace tavlora {

// One entry of a drop-down list: a white bar with a centred black caption. Once added to a
// parent it stacks itself below the entries before it (y = index × own height).
class MenuItem : public engine::Node {
public:
    using Ptr = std::shared_ptr<MenuItem>;

    MenuItem(const std::string& caption, const std::string& value, int _width = 200, int _height = 20);
    static Ptr create(const std::string& caption, const std::string& value, int _width = 200, int _height = 20);
    std::string className() const override { return "MenuItem"; }

    std::string _value;
    std::shared_ptr<SimpleTextField> txt;

    const std::string& caption() const { return txt->text(); }
    const std::string& value() const { return _value; }

    static constexpr double RESTING_ALPHA = 0.93;

private:
    bool hovered_ = false;
    void onAdded();
    void fadeTo(double alpha);
    engine::Lifetime stageLife_;   // the stage's move listener while the item is on it
};

}  // namespace tavlora
