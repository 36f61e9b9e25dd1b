#pragma once

namespace tavlora {

// An element that carries its own layout size (`w`, `h`) for relative placement, used instead of
// its drawn size (a graph whose drawing reaches past its frame, for example).
class LayoutSize {
public:
    virtual ~LayoutSize() = default;
    virtual int w() const = 0;
    virtual int h() const = 0;
};

}  // namespace tavlora
