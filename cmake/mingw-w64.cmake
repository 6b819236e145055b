# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX
# thread model, so std::thread and std::mutex work). Everything is linked
# statically: the programs need no DLL beyond those Windows itself has.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(ZLIB_USE_STATIC_LIBS ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests run the .exe files under Wine, from the folder the scripts take its
# loader from (scripts/wine-env.sh).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-env.sh dravik_wine_dir REGEX "^wine_dir=")
string(REGEX REPLACE "^wine_dir=" "" dravik_wine_dir "${dravik_wine_dir}")
if(NOT IS_ABSOLUTE "${dravik_wine_dir}")
  message(FATAL_ERROR "scripts/wine-env.sh gives no wine_dir=/FOLDER")
endif()
find_program(DRAVIK_WINE NAMES wine64 wine PATHS ${dravik_wine_dir} NO_CMAKE_FIND_ROOT_PATH)
if(DRAVIK_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DRAVIK_WINE})
endif()
