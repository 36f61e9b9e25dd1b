#include "game/screens/spellingscreen/SpellingChoices.hpp"

#include "engine/text/WordText.hpp"
#include "game/screens/spellingscreen/rules/WordHussler.hpp"

using engine::WordText;

namespace tavlora {

std::string SpellingChoices::Capitals(const std::string& utf8) {
    return WordText::ToUtf8(WordText::ToUpper(WordText::FromUtf8(utf8)));
}

SpellingChoices SpellingChoices::Make(const std::string& word, const std::string& lang, int correctbutton) {
    SpellingChoices c;
    c.correctbutton_ = correctbutton;
    c.right_ = Capitals(word);
    const std::u32string lower = WordText::ToLower(WordText::FromUtf8(word));
    // One generator per question; the rules keep what they changed for the previous word until
    // this reset.
    WordHussler hussler(lang);
    hussler.Reset();
    for (int i = 0; i < kButtons; ++i) {
        auto& text = c.texts_[static_cast<std::size_t>(i)];
        if (i == correctbutton) {
            text = c.right_;
        } else {
            text = WordText::ToUtf8(WordText::ToUpper(hussler.HussleWord(std::u32string_view(lower))));
        }
    }
    return c;
}

bool SpellingChoices::IsRight(int button) const {
    if (button < 0 || button >= kButtons) return false;
    if (button == correctbutton_) return true;
    // A blank button is never right, not even for a word that is blank itself.
    const auto& shown = texts_[static_cast<std::size_t>(button)];
    return !shown.empty() && shown == right_;
}

}  // namespace tavlora
