#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/Lifetime.hpp"
#include "engine/display/Node.hpp"
#include "framework/SimpleLoader.hpp"

namespace tavlora {

// The four answer buttons of the multipicture and spelling screens, named "0" to "3". Each holds
// three frame pictures, bottom to top "neutralframe", "goodframe" (hidden) and "wrongframe"
// (hidden); the screen puts its picture or caption on top of them. After a decision the right
// button also carries a check mark ("rightmark") and a wrongly tapped one a cross ("wrongmark"),
// so that the answer reads without telling green from red.
class AnswerButtons {
public:
    static constexpr int kCount = 4;

    // Where a button's mark sits: its centre in the button's space and its size.
    struct MarkPlace {
        double x = 0, y = 0, size = 96;
    };

    // The loader must hold the three frame pictures and the marks "mark_right" and "mark_wrong".
    AnswerButtons(const SimpleLoader& loader, const std::string& neutral, const std::string& good,
                  const std::string& wrong, MarkPlace mark);

    const std::shared_ptr<engine::Node>& button(int i) const { return buttons_.at(static_cast<std::size_t>(i)); }
    std::shared_ptr<engine::Node> goodframe(int i) const { return button(i)->getChildByName("goodframe"); }
    std::shared_ptr<engine::Node> wrongframe(int i) const { return button(i)->getChildByName("wrongframe"); }

    std::shared_ptr<engine::Node> rightmark(int i) const { return button(i)->getChildByName("rightmark"); }
    std::shared_ptr<engine::Node> wrongmark(int i) const { return button(i)->getChildByName("wrongmark"); }

    // Every button's good and wrong frame and its marks hidden (between questions).
    void HideFeedbackFrames();
    // The check mark on button `right`, and the cross on `tapped` when that is another one; both
    // over whatever the button shows.
    void ShowMarks(int right, int tapped);
    // After a wrong answer: every button but the right one shows its wrong frame at full opacity,
    // the tapped one included.
    void SetWrongFrames(int right);

    // `onTap(i)` for a tap anywhere on button i: its frames, its picture and its caption all count
    // for the button, whose name tells which one it is. Ends with `life`.
    void onTap(engine::Lifetime& life, std::function<void(int)> onTap);

    // "0" to "3" as a button index; -1 for any other name.
    static int IndexOf(const std::string& name);

private:
    std::array<std::shared_ptr<engine::Node>, kCount> buttons_;
};

}  // namespace tavlora
