#pragma once

#include "character/FieldCatalogue.h"

#include <array>
#include <cstddef>
#include <string_view>

// The page templates' captions: the catalogue's page titles as a template
// writes them, each '&' doubled, since a single one marks the letter after
// it as the tab's access key.
namespace dravik::res {

template <std::size_t Size>
constexpr std::array<char, Size> AmpersandsDoubled(std::string_view text) {
    std::array<char, Size> caption{};  // the rest stays NUL
    std::size_t n = 0;
    for (const char c : text) {
        if (c == '&') {
            caption[n++] = '&';
        }
        caption[n++] = c;
    }
    return caption;
}

template <Page page>
inline constexpr auto kPageCaption =
    AmpersandsDoubled<2 * PageTitle(page).size() + 1>(PageTitle(page));

}  // namespace dravik::res
