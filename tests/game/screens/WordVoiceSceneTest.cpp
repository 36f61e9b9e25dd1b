// The speaker button and the spoken words of the three game screens, with the recording speech
// of the headless runtime.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../support/GameScreenWorld.hpp"
#include "engine/speech/RecordingSpeech.hpp"
#include "game/screens/WordVoice.hpp"
#include "game/screens/flashcard/FlashcardGameScreen.hpp"
#include "game/screens/multipicture/MultiPictureGameScreen.hpp"
#include "game/screens/spellingscreen/SpellingGameScreen.hpp"

using namespace tavlora;
using gamescreentest::GameScreenWorld;
using Utterance = engine::RecordingSpeech::Utterance;

namespace {

engine::RecordingSpeech& recorded() { return dynamic_cast<engine::RecordingSpeech&>(engine::Speech::global()); }

std::string asked(const GameCycleScreen& s) { return s.pictureSet->record.GetWord(s.workinglang).value_or(""); }

bool shownOnScreen(const engine::Node& n) {
    for (const engine::Node* p = &n; p; p = p->parent())
        if (!p->visible()) return false;
    return n.stage() != nullptr;
}

// Each mode's wrong answer through its own buttons.
void answerWrong(MultiPictureGameScreen& s, uitest::UiTestEnv& env) {
    env.tap(*s.spritebuttons->button((s.pictureSet->correctbutton + 1) % 4));
}
void answerWrong(SpellingGameScreen& s, uitest::UiTestEnv& env) { env.tap(*s.wordbuttons->button((s.correctbutton + 1) % 4)); }
void answerWrong(FlashcardGameScreen& s, uitest::UiTestEnv& env) { env.tap(*s.nextbutton); }  // nothing typed: revealed

// A game in `lang`: what the question, the speaker and the feedback say, and that the next
// question silences what is left.
template <class Screen>
void speaksTheWordsOfAGame(const std::string& lang, const std::string& tag, bool onQuestion) {
    SCOPED_TRACE(lang);
    GameScreenWorld<Screen> w(1080, 1920, {}, lang);
    auto& s = *w.screen;
    ASSERT_TRUE(w.shown());
    ASSERT_TRUE(shownOnScreen(*s.speakerbutton));
    const std::string word = asked(s);
    using List = std::vector<Utterance>;
    EXPECT_EQ(recorded().utterances(), (onQuestion ? List{{tag, word}} : List{}));

    // The speaker says the word as the word file writes it, with the press feedback.
    recorded().clear();
    w.env.tap(*s.speakerbutton);
    EXPECT_EQ(recorded().utterances(), (List{{tag, word}}));
    w.env.advance(50);
    EXPECT_LT(s.speakerbutton->scaleX(), 1.0) << "no press feedback";
    w.env.advance(300);

    // A decision says the right word once, at the start of its feedback.
    recorded().clear();
    answerWrong(s, w.env);
    EXPECT_EQ(recorded().utterances(), (List{{tag, word}}));
    w.env.advance(2000);
    EXPECT_EQ(recorded().utterances().size(), 1u);
    const int stopsBefore = recorded().stops();
    w.feedback();
    ASSERT_TRUE(w.shown());
    EXPECT_GT(recorded().stops(), stopsBefore) << "the next question does not silence the last word";
    EXPECT_EQ(recorded().utterances().size(), onQuestion ? 2u : 1u);
    if (onQuestion) {
        EXPECT_EQ(recorded().utterances().back(), (Utterance{tag, asked(s)}));
    }

    // Leaving the screen silences it too.
    const int stopsShown = recorded().stops();
    s.deactivate();
    EXPECT_GT(recorded().stops(), stopsShown);
}

}  // namespace

TEST(WordVoice, EachModeSpeaksTheAskedWordInItsLanguage) {
    // Words with capitals and accents keep them: the speech gets the word file's spelling.
    speaksTheWordsOfAGame<MultiPictureGameScreen>("NL", "nl-NL", true);
    speaksTheWordsOfAGame<SpellingGameScreen>("DE", "de-DE", false);
    speaksTheWordsOfAGame<FlashcardGameScreen>("SV", "sv-SE", false);
    speaksTheWordsOfAGame<MultiPictureGameScreen>("FR", "fr-FR", true);
}

TEST(WordVoice, EveryLearningLanguageHasItsTag) {
    const std::pair<const char*, const char*> cases[] = {{"NL", "nl-NL"}, {"EN", "en-GB"}, {"DE", "de-DE"}, {"DA", "da-DK"},
                                                         {"FR", "fr-FR"}, {"ES", "es-ES"}, {"SV", "sv-SE"}, {"XX", ""},
                                                         {"nl", ""}};
    for (auto [code, tag] : cases) EXPECT_EQ(WordVoice::speechLanguage(code), tag) << code;
}

TEST(WordVoice, TheWordIsSpokenAsWrittenNotInCapitals) {
    GameScreenWorld<MultiPictureGameScreen> w(1080, 1920, {}, "DE");
    auto& s = *w.screen;
    ASSERT_TRUE(w.shown());
    // German nouns start with a capital, the rest is small; the screen shows them all in capitals.
    const std::string word = asked(s);
    ASSERT_NE(s.worddisplay->text(), word);
    ASSERT_FALSE(recorded().utterances().empty());
    EXPECT_EQ(recorded().utterances().back().text, word);
}

TEST(WordVoice, VoiceOffSpeaksNothingAndHidesTheSpeakerButEffectsPlayOn) {
    GameScreenWorld<SpellingGameScreen> w(1080, 1920, {}, "EN");
    auto& s = *w.screen;
    ASSERT_TRUE(w.shown());
    WordVoice::instance().voiceOn = false;
    s.deactivate();
    s.activate();
    ASSERT_TRUE(w.shown());
    EXPECT_FALSE(s.speakerbutton->visible());
    recorded().clear();
    answerWrong(s, w.env);
    w.feedback();
    ASSERT_TRUE(w.shown());
    EXPECT_TRUE(recorded().utterances().empty());
    EXPECT_TRUE(SoundBox::instance().effectsOn);
}

TEST(WordVoice, ALanguageWithoutAVoiceHidesTheSpeakerAndSaysWhyOnce) {
    GameScreenWorld<MultiPictureGameScreen> w(1080, 1920, {}, "DA");
    auto& s = *w.screen;
    ASSERT_TRUE(w.shown());
    ASSERT_TRUE(s.speakerbutton->visible());
    // The device's voice list changes while the question is shown.
    recorded().setVoiceMissing("da");
    EXPECT_FALSE(s.speakerbutton->visible());
    recorded().clear();
    for (int q = 0; q < 3; ++q) {
        answerWrong(s, w.env);
        w.feedback();
        ASSERT_TRUE(w.shown());
    }
    EXPECT_TRUE(recorded().utterances().empty());
    int lines = 0;
    for (const auto& l : w.env.console) lines += l.find("No voice for da-DK") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Other languages keep their voices; the voice coming back shows the button again.
    EXPECT_TRUE(recorded().hasVoice("nl-NL"));
    recorded().setVoiceMissing("da", false);
    EXPECT_TRUE(s.speakerbutton->visible());
}
