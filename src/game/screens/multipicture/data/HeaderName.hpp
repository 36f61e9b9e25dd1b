#pragma once
#include <compare>
#include <ostream>
#include <string>
#include <string_view>

namespace tavlora {

// A column name of the word file, shared by every record that has the column: a record copies
// a pointer instead of the text. The names are kept for the rest of the run; a run reads one
// word file, so they are a few dozen short texts.
class HeaderName {
public:
    explicit HeaderName(std::string_view name);

    const std::string& str() const { return *name_; }
    operator const std::string&() const { return *name_; }

    // One stored text per name: equal names share it.
    friend bool operator==(const HeaderName& a, const HeaderName& b) { return a.name_ == b.name_; }
    friend std::strong_ordering operator<=>(const HeaderName& a, const HeaderName& b) {
        return a.name_ == b.name_ ? std::strong_ordering::equal : std::string_view(*a.name_) <=> std::string_view(*b.name_);
    }
    friend bool operator==(const HeaderName& a, std::string_view b) { return std::string_view(*a.name_) == b; }
    friend std::strong_ordering operator<=>(const HeaderName& a, std::string_view b) { return std::string_view(*a.name_) <=> b; }
    friend std::ostream& operator<<(std::ostream& out, const HeaderName& name) { return out << *name.name_; }

private:
    const std::string* name_;
};

}  // namespace tavlora
