#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// The pages keep most of their fields in alphabetical order of the labels
// and exchange them in that order, so the first refused field in that order
// is the one that gets the focus. These helpers derive that order from the
// label tables for the field catalogue.
namespace dravik {

// Alphabetical order of two labels: letter case ignored, a closing colon
// left out (so "Raider:" comes before "Raider Huge:", "Behemoth:" before
// "BOS Elder:").
constexpr bool LabelLess(std::string_view a, std::string_view b) {
    const auto bare = [](std::string_view label) {
        if (label.ends_with(':')) {
            label.remove_suffix(1);
        }
        return label;
    };
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    a = bare(a);
    b = bare(b);
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
}

// `indices` sorted by the labels `label(index)` gives.
template <std::size_t N, class LabelOf>
constexpr std::array<int, N> SortedByLabel(std::array<int, N> indices, LabelOf label) {
    std::sort(indices.begin(), indices.end(),
              [&](int a, int b) { return LabelLess(label(a), label(b)); });
    return indices;
}

// 0, 1, ..., N - 1.
template <std::size_t N>
constexpr std::array<int, N> Indices() {
    std::array<int, N> indices{};
    for (std::size_t i = 0; i < N; ++i) {
        indices[i] = static_cast<int>(i);
    }
    return indices;
}

}  // namespace dravik
