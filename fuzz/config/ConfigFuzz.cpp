// The configuration document as the asset queue parses it, then the identifiers the analytics
// and advertising services read from it on both platforms.
#include <pugixml.hpp>

#include "FuzzSupport.hpp"
#include "framework/plugins/PluginAnalytics.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return 0;
    const auto root = doc.document_element();
    for (bool ios : {true, false}) (void)tavlora::PluginAnalytics::ReadId(root, ios);
    for (const char* key : {"chartboost_ios_app_id", "chartboost_ios_app_signature", "chartboost_android_app_id",
                            "chartboost_android_app_signature"})
        (void)std::string(root.child(key).text().get());
    return 0;
}
