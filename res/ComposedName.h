#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

// A control's name joined from table texts when the template is compiled,
// so that the template can point at it ("Tag" and "Small Guns" make "Tag
// Small Guns"). A name that does not fit fails to compile.
namespace dravik::res {

class ComposedName {
public:
    constexpr ComposedName() = default;
    constexpr ComposedName(std::initializer_list<std::string_view> words) {
        std::size_t n = 0;
        for (const std::string_view word : words) {
            if (n != 0) {
                Put(n, ' ');
            }
            for (const char c : word) {
                Put(n, c);
            }
        }
    }
    constexpr const char* c_str() const { return m_text.data(); }

private:
    static constexpr std::size_t kSize = 40;
    constexpr void Put(std::size_t& n, char c) {
        if (n + 1 >= kSize) {
            throw "the name does not fit";  // fails to compile in a constant
        }
        m_text[n++] = c;
    }
    std::array<char, kSize> m_text{};
};

}  // namespace dravik::res
