# Sourced by the scripts that run Windows programs: where Debian's Wine
# (package wine64) keeps its 64-bit loader and its server, which are not on
# PATH. cmake/mingw-w64.cmake reads wine_dir from here for the tests.
# shellcheck disable=SC2034  # for the scripts that source this
wine_dir=/usr/lib/wine
wine=$wine_dir/wine64
wineserver=$wine_dir/wineserver
