#pragma once
#include <any>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"

namespace tavlora {

// The selection of a drop-down entry, sent to the drop-down's own listeners (not on the shared
// bus). Listeners receive it as an engine::Event; `of` reads the caption and value back.
class DropDownMenuEvent : public engine::Event {
public:
    static constexpr const char* CHANGE = "change";

    struct Selection {
        std::string caption;
        std::string value;
    };

    DropDownMenuEvent(std::string type, std::string caption, std::string value)
        : engine::Event(std::move(type), Selection{caption, value}),
          caption_(std::move(caption)),
          value_(std::move(value)) {}

    const std::string& caption() const { return caption_; }
    const std::string& value() const { return value_; }

    // The selection an event carries, or none when it is not a drop-down event.
    static std::optional<Selection> of(const engine::Event& e) {
        if (const auto* s = std::any_cast<Selection>(&e.data)) return *s;
        return std::nullopt;
    }

private:
    std::string caption_;
    std::string value_;
};

}  // namespace tavlora
