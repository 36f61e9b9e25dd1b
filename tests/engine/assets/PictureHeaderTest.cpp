/*
 * Builds small PNG and JPEG byte strings by hand and checks that an unacceptable one is refused
 * with a telling message and no pixels. The builders write only a header followed by zero padding,
 * so a message about the size shows that the header was judged before any pixel data. The test
 * then reads a size from a plain JPEG header, and last decodes a real PNG to see that both routes
 * agree.
 */
#include "engine/assets/PictureHeader.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/ImageDecoder.hpp"

namespace {

// PNG stores integers with the highest byte first: 16000 is 0x3E80 and becomes 00 00 3E 80.
std::string be32(std::uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A PNG's signature and header chunk declaring `w` x `h`, followed by bytes that decode to nothing.
std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    // The explicit lengths keep zero bytes at which a plain C string would end. The 13 counts the
    // header chunk's data: four bytes of width, four of height and the five after them.
    return std::string("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5) +
           std::string(64, '\0');
}

// A JPEG's start, an application segment, and a frame header declaring `w` x `h`.
std::string jpegHeader(std::uint16_t w, std::uint16_t h) {
    std::string app = std::string("\xFF\xE0\x00\x10JFIF\0", 9) + std::string(9, '\0');
    // A JPEG frame header puts height before width, the reverse of PNG. Its length 0x11 counts
    // itself: 2 + 1 + 2 + 2 + 10 = 17.
    std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + static_cast<char>(h >> 8) + static_cast<char>(h) +
                      static_cast<char>(w >> 8) + static_cast<char>(w) + std::string(10, '\0');
    return std::string("\xFF\xD8", 2) + app + sof;
}

}  // namespace

TEST(PictureHeader, OutOfRangeSizesAreRefusedFromTheHeaderBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // what decoding answers
    };
    // The width 0xFFFFFFFF is reported as the largest int rather than wrapping to -1. Cutting at
    // 20 bytes (8 + 4 + 4 + 4) leaves the width whole and drops the height.
    const Case cases[] = {
        {"PNG of 16000 x 16000", pngHeader(16000, 16000), "declared picture size 16000x16000 out of range"},
        {"PNG of zero width", pngHeader(0, 5), "declared picture size 0x5 out of range"},
        {"PNG wider than any int", pngHeader(0xFFFFFFFFu, 5), "declared picture size 2147483647x5 out of range"},
        {"JPEG of 9000 x 10", jpegHeader(9000, 10), "declared picture size 9000x10 out of range"},
        {"PNG cut short in its header", pngHeader(10, 10).substr(0, 20), "header is cut short"},
        {"neither PNG nor JPEG", "GIF89a" + std::string(64, '\0'), "not a picture: neither PNG nor JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DecodedPixels pixels;
        std::string error;
        EXPECT_FALSE(engine::decodeImagePixels(c.bytes, pixels, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(pixels.argb.empty());
    }
    // Unequal sides would reveal a swap of width and height.
    auto jpeg = engine::declaredPictureSize(jpegHeader(640, 480));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->width, 640);
    EXPECT_EQ(jpeg->height, 480);

    // A real picture of the game still decodes, to the size its header declares.
    std::ifstream in(TAVLORA_SOURCE_DIR "/assets/generic/bg_blue.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    auto declared = engine::declaredPictureSize(png);
    ASSERT_TRUE(declared);
    engine::DecodedPixels pixels;
    std::string error;
    ASSERT_TRUE(engine::decodeImagePixels(png, pixels, &error)) << error;
    EXPECT_EQ(pixels.width, declared->width);
    EXPECT_EQ(pixels.height, declared->height);
}
