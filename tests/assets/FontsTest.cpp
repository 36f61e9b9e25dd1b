// The font files named in fonts/fonts.xml must open in SDL_ttf and draw every
// letter the game can show: the seven alphabets in both cases and every
// character of the translation files.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../support/NamedAssets.hpp"

namespace tavlora::testassets {
namespace {

// Decodes UTF-8; the files are checked to be well-formed by their parser.
std::set<char32_t> codepoints(const std::string& s) {
    std::set<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.insert(cp);
        i += len;
    }
    return out;
}

std::set<char32_t> neededCharacters() {
    // letters of the seven languages, lower and upper case, the capital sharp s included
    std::set<char32_t> need = codepoints(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "áéíóúàèëïöüĳÁÉÍÓÚÀÈËÏÖÜĲäßÄẞæøåÆØÅâçêîôœùûÿÂÇÊÎÔŒÙÛŸñÑ0123456789%/");
    for (auto code : kInterfaceLanguages) {
        pugi::xml_document doc;
        const auto path = assetsDir() / ("config/text_" + std::string(code) + ".xml");
        EXPECT_TRUE(doc.load_file(path.string().c_str())) << path;
        for (auto section : doc.document_element().children())
            for (auto text : section.children())
                for (char32_t cp : codepoints(text.text().get()))
                    if (cp > 0x20) need.insert(cp);
    }
    // Every character of the word file: each one can be a letter tile (spaces, hyphens and
    // apostrophes included; the space tile draws its own mark).
    std::ifstream words(assetsDir() / "database/database_complete.csv", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(words)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    for (char32_t cp : codepoints(text)) {
        if (cp <= 0x20 || cp == ';') continue;
        need.insert(cp);
    }
    return need;
}

TEST(FontsTest, EveryMappedFontOpensAndCoversTheTexts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    pugi::xml_document map;
    ASSERT_TRUE(map.load_file((assetsDir() / kFontsFile).string().c_str()));
    const auto need = neededCharacters();
    std::set<std::string> names;
    for (auto font : map.document_element().children("font")) {
        names.insert(font.attribute("name").value());
        const auto path = assetsDir() / "fonts" / font.attribute("file").value();
        SCOPED_TRACE(path.string());
        TTF_Font* f = TTF_OpenFont(path.string().c_str(), 80);
        ASSERT_NE(f, nullptr) << TTF_GetError();
        for (char32_t cp : need) EXPECT_TRUE(TTF_GlyphIsProvided32(f, cp)) << "U+" << std::hex << static_cast<unsigned>(cp);
        TTF_CloseFont(f);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Dimbo Regular", "Trebuchet"}));
    TTF_Quit();
}

}  // namespace
}  // namespace tavlora::testassets
