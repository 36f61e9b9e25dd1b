#pragma once
#include <memory>
#include <string>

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
    ~MenuItem() override;
    std::string className() const override { return "MenuItem"; }

    std::string _value;
    std::shared_ptr<SimpleTextField> txt;

    const std::string& caption() const { return txt->text(); }
    const std::string& value() const { return _value; }

    static constexpr double RESTING_ALPHA = 0.93;

private:
    bool hovered_ = false;
    std::weak_ptr<engine::Node> stage_;
    engine::Subscription moveSub_;
    void onAdded();
    void fadeTo(double alpha);
    void dropStageListener();
};

}  // namespace tavlora
