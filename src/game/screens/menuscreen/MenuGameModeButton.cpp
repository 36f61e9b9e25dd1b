#include "game/screens/menuscreen/MenuGameModeButton.hpp"

#include <algorithm>

#include "framework/utils/Log.hpp"
#include "framework/utils/l.hpp"
#include "game/screens/menuscreen/GameStatics.hpp"
#include "game/util/TextFit.hpp"

namespace tavlora {

std::shared_ptr<SimpleLoader> MenuGameModeButton::loader_;

std::shared_ptr<SimpleLoader> MenuGameModeButton::prepareLoader() {
    loader_ = std::make_shared<SimpleLoader>("MenuGameModeButton");
    loader_->appendImage("assets/menuscreen/button_flashcard.png", "btn_menu_flashcard");
    loader_->appendImage("assets/menuscreen/button_multipicture.png", "btn_menu_multipicture");
    loader_->appendImage("assets/menuscreen/button_spelling.png", "btn_menu_spelling");
    return loader_;
}

std::string MenuGameModeButton::pictureFor(const std::string& id) {
    if (id == GameStatics::gamemode_flashcard) return "btn_menu_flashcard";
    if (id == GameStatics::gamemode_multipicture) return "btn_menu_multipicture";
    if (id == GameStatics::gamemode_spelling) return "btn_menu_spelling";
    return "";
}

MenuGameModeButton::MenuGameModeButton(std::string modeId) : id(std::move(modeId)) {
    name = id;
    std::shared_ptr<engine::Node> picture;
    if (loader_) picture = loader_->getImage(pictureFor(id));
    if (!picture) {
        Log::warning("No picture for game mode", id);
        picture = std::make_shared<engine::Node>();
    }
    mainButton = AdvancedButton::create(picture, picture);

    text = SimpleTextField::create(id, "center");
    text->name = "text";
    // A line of the label's style is taller than 120 units: the box grows downwards to hold the
    // descenders, which it would otherwise cut off. Its top stays where the layout puts it.
    text->setText("Ag");
    text->setBoxSize(mainButton->width(), std::max(LABEL_HEIGHT, text->textHeight()));
    UpdateTranslation();

    const double w = mainButton->width(), h = mainButton->height();
    mainButton->setPosition(-w / 2, -h / 2);
    mainButton->addChild(text);
    text->setPosition(0, mainButton->y() + mainButton->height() + LABEL_GAP);
    addChild(mainButton);
    // Picture and label are one tap target: the mode button itself.
    setTouchChildren(false);
}

void MenuGameModeButton::UpdateTranslation() {
    // A long label (German "Rechtschreibung") keeps clear of the card's rounded edges.
    text->setText(l(GameStatics::translationKey(id)));
    TextFit::fitWidth(*text, text->boxWidth() - 2 * LABEL_PADDING);
}

}  // namespace tavlora
