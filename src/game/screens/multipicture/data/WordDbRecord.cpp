/*
 * Reads a record's word for one language and decides whether its picture can be used.
 */
#include "game/screens/multipicture/data/WordDbRecord.hpp"

#include <filesystem>

#include "engine/device/DeviceInfo.hpp"
#include "engine/storage/Storage.hpp"
#include "framework/utils/Trace.hpp"

namespace tavlora {

std::optional<std::string> WordDbRecord::GetWord(const std::string& lang) const {
    auto it = wordmap.find("Word_" + lang);
    if (it == wordmap.end()) return std::nullopt;
    return it->second;
}

bool WordDbRecord::CheckValid(const std::string& imagedir) const {
    if (image.empty()) return false;
    // Outside a debugging runtime a picture name is enough and the disk is not touched.
    if (!engine::DeviceInfo::global().debuggingRuntime) return true;
    auto path = engine::Storage::global().resolveAsset(imagedir + image + ".png");
    // With the error code, a failing file lookup counts as a missing picture instead of throwing.
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec)) {
        Trace("missing picture " + image + ".png");
        return false;
    }
    return true;
}

}  // namespace tavlora
