#pragma once
#include <array>
#include <string>

namespace tavlora {

// The four spellings of one spelling question, as the buttons show them: the right spelling in
// capitals on `correctbutton`, and on the other buttons, in button order, the misspellings one
// fresh generator of the learning language makes from the lower-cased word, each in capitals as
// it comes (blank when the generator found no further change). They are not compared with each
// other: two wrong buttons may show the same misspelling.
class SpellingChoices {
public:
    static constexpr int kButtons = 4;

    SpellingChoices() = default;
    // `word` as the word file writes it; `correctbutton` 0 to 3.
    static SpellingChoices Make(const std::string& word, const std::string& lang, int correctbutton);

    const std::array<std::string, kButtons>& texts() const { return texts_; }
    const std::string& text(int button) const { return texts_.at(static_cast<std::size_t>(button)); }
    int correctbutton() const { return correctbutton_; }
    // The right spelling in capitals.
    const std::string& right() const { return right_; }

    // A button is right when it shows exactly the right spelling: a misspelling that comes out
    // equal to the word is as right as the word itself, since the player cannot tell them apart.
    bool IsRight(int button) const;

    // Capitals letter by letter ("ß" stays one letter, "ẞ"), as every spelling is shown.
    static std::string Capitals(const std::string& utf8);

private:
    std::array<std::string, kButtons> texts_{};
    int correctbutton_ = 0;
    std::string right_;
};

}  // namespace tavlora
