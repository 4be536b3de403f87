# 64-bit Windows with MinGW-w64 from Debian (g++-mingw-w64-x86-64-posix).
# Its long double is the x87 80-bit format, like g++ on Linux, so the core
# computes the same digits. The -posix compilers, because GoogleTest needs
# std::mutex. Test programs run under Wine where it is installed.
#
#   cmake -S . -B build/windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake -DRAYLITH_BUILD_UI=OFF

set(CMAKE_SYSTEM_NAME Windows)
# The root project accepts only x86-64; say so instead of leaving it empty.
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(RAYLITH_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${RAYLITH_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RAYLITH_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RAYLITH_MINGW_TRIPLE}-windres)

# Libraries and packages for the target only: the host's GoogleTest or GMP
# would link but not run.
set(CMAKE_FIND_ROOT_PATH /usr/${RAYLITH_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked in: an .exe runs without
# any DLL of the toolchain beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# ctest and test discovery start the .exe files through Wine, in a prefix of
# the build directory's own. The overrides keep Wine from offering to
# install Mono and Gecko when it creates the prefix: nothing here needs them.
find_program(RAYLITH_WINE NAMES wine)
if(RAYLITH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
      ${RAYLITH_WINE})
endif()
