#pragma once

#include <string_view>

// The members of `show --json` that are not the field catalogue's keys:
// `show` writes them and `set --json` reads them back.
namespace dravik::cli::schema {

inline constexpr std::string_view kFile = "file";    // where the character was shown from
inline constexpr std::string_view kPerks = "perks";  // the list of present perks
// Each entry of the perks list.
inline constexpr std::string_view kPerkIndex = "index";
inline constexpr std::string_view kPerkName = "name";
inline constexpr std::string_view kPerkRank = "rank";

}  // namespace dravik::cli::schema
