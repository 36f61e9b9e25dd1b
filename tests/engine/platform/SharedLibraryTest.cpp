// Optional libraries opened at run time: what a back end learns when one is there, missing, or
// lacks a function it needs, as the line it logs will say it.
#include <gtest/gtest.h>

#include "engine/platform/SharedLibrary.hpp"

namespace {

using engine::dl::SharedLibrary;

TEST(SharedLibrary, SaysWhetherALibraryIsUsableAndWhyNot) {
    using Strlen = unsigned long (*)(const char*);
    struct Case {
        const char* soname;
        const char* function;
        bool usable;
        const char* why;   // the start of the reason; empty when usable
    };
    const Case cases[] = {
        {"libc.so.6", "strlen", true, ""},
        {"libc.so.6", "no_such_function_here", false, "libc lacks no_such_function_here, which the game uses"},
        {"libtavlora-not-there.so.9", "strlen", false, "libc is not installed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.soname) + " " + c.function);
        SharedLibrary lib(c.soname);
        Strlen fn = nullptr, other = nullptr;
        lib.bind(c.function, fn).bind("strlen", other);
        EXPECT_EQ(lib.usable(), c.usable);
        EXPECT_EQ(lib.whyNot("libc").rfind(c.why, 0), 0u) << lib.whyNot("libc");
        if (c.usable) {
            ASSERT_NE(fn, nullptr);
            EXPECT_EQ(fn("tavlora"), 7u);
            EXPECT_TRUE(lib.whyNot("libc").empty());
        } else {
            EXPECT_EQ(fn, nullptr);
        }
    }
}

TEST(SharedLibrary, TheFirstMissingFunctionIsTheOneNamed) {
    SharedLibrary lib("libc.so.6");
    void (*a)() = nullptr, (*b)() = nullptr;
    lib.bind("first_missing_one", a).bind("strlen", b).bind("second_missing_one", a);
    EXPECT_FALSE(lib.usable());
    EXPECT_NE(b, nullptr) << "a missing function stops none of the others";
    EXPECT_EQ(lib.whyNot("libc"), "libc lacks first_missing_one, which the game uses");
}

}  // namespace
