#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../support/UiTestEnv.hpp"
#include "game/util/TextFit.hpp"

using namespace tavlora;

namespace {

std::shared_ptr<SimpleTextField> field(double w, double h, bool wrap = false) {
    auto f = SimpleTextField::create("Dimbo", "center", wrap);
    f->setBoxSize(w, h);
    return f;
}

// One size up from the chosen one no longer fits: the helper picked the largest size that does.
void expectLargestFitting(SimpleTextField& f, double maxWidth) {
    double chosen = f.textFormat().size;
    EXPECT_TRUE(TextFit::fits(f, maxWidth)) << f.text() << " at " << chosen;
    engine::TextFormat up = f.textFormat();
    up.size = chosen + 1;
    f.setFormat(up);
    EXPECT_FALSE(TextFit::fits(f, maxWidth)) << f.text() << " also fits at " << chosen + 1;
    up.size = chosen;
    f.setFormat(up);
}

}  // namespace

TEST(TextFit, ShrinksOnlyWhatOverflowsAndGivesTheFullSizeBackToAShorterText) {
    uitest::UiTestEnv env;
    ASSERT_EQ(TextFit::styleSize(*field(10, 10)), 80);

    // The German title of the language selection is wider than the 1080-unit banner at 80.
    auto title = field(1080, 100);
    double size = TextFit::setText(*title, "Wähle eine Sprache und Niveau aus");
    EXPECT_LT(size, 80);
    EXPECT_LE(title->textWidth(), 1080);
    expectLargestFitting(*title, 1080);

    // A text that fits keeps exactly the style's size, also after a long one was shown.
    EXPECT_EQ(TextFit::setText(*title, "Settings"), 80);
    EXPECT_EQ(title->textFormat().size, 80);

    // Empty text fits at any size.
    EXPECT_EQ(TextFit::setText(*title, ""), 80);
}

TEST(TextFit, WidthLimitNarrowerThanTheBoxAndTheSmallestSize) {
    uitest::UiTestEnv env;
    auto f = field(300, 100);
    f->setText("Sprache");
    ASSERT_TRUE(TextFit::fits(*f, 300));

    // Room on screen of only 150 units: the box stays, the text shrinks.
    double size = TextFit::fitWidth(*f, 150);
    EXPECT_LT(size, 80);
    EXPECT_EQ(f->boxWidth(), 300);
    expectLargestFitting(*f, 150);

    // Nothing fits in 10 units: the text stays at the smallest size, and says so in the log.
    EXPECT_EQ(TextFit::fitWidth(*f, 10, 20), 20);
    EXPECT_TRUE(env.logged("does not fit"));
}

TEST(TextFit, WrappingFieldShrinksWhenItsLinesAreTooTallOrAWordWouldBeSplit) {
    uitest::UiTestEnv env;
    // Box heights in lines of the style's size.
    auto probe = field(400, 1000, true);
    probe->setText("Ja");
    const double line = probe->textHeight();
    struct Case {
        const char* text;
        double w, lines;
        bool shrinks;
    } cases[] = {
        {"Ja", 400, 1, false},                                        // fits on one line
        {"ein zwei drei vier", 400, 2, false},                        // wraps into two lines that fit
        {"ein zwei drei vier fünf sechs sieben acht", 400, 2, true},  // too many lines
        {"Rechtschreibungsübung", 400, 4, true},                      // one word wider than the box
    };
    for (const auto& c : cases) {
        auto f = field(c.w, c.lines * line, true);
        double size = TextFit::setText(*f, c.text);
        EXPECT_EQ(size < 80, c.shrinks) << c.text << " at " << size;
        EXPECT_TRUE(TextFit::fits(*f, c.w)) << c.text;
        EXPECT_LE(f->textHeight(), c.lines * line) << c.text;
        if (c.shrinks) expectLargestFitting(*f, c.w);
    }
}

TEST(TextFit, AGroupTakesTheSmallestSizeOfItsFieldsAndEachStillFits) {
    uitest::UiTestEnv env;
    struct Case {
        std::vector<const char*> texts;
        bool shrinks;   // does any of them need less than the style's 80
    };
    for (const Case& c : {Case{{"Taal", "Muziek", "Geluid"}, true}, Case{{"Aan", "Uit"}, false},
                          Case{{"Language", "Music", "Effects"}, true}, Case{{"Uit"}, false}}) {
        std::vector<std::shared_ptr<SimpleTextField>> fields;
        std::vector<SimpleTextField*> group;
        double smallest = 80;
        for (const char* t : c.texts) {
            fields.push_back(field(226, 120));
            smallest = std::min(smallest, TextFit::setText(*fields.back(), t));
            group.push_back(fields.back().get());
        }
        group.push_back(nullptr);   // a row without that text is left out
        EXPECT_EQ(smallest < 80, c.shrinks) << c.texts.front();
        EXPECT_EQ(TextFit::shareSmallest(group), smallest);
        for (const auto& f : fields) {
            EXPECT_EQ(f->textFormat().size, smallest) << f->text();
            EXPECT_TRUE(TextFit::fits(*f, f->boxWidth())) << f->text();
        }
    }
    EXPECT_EQ(TextFit::shareSmallest({}), 0);
}
