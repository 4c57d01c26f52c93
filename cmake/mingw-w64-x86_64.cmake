# Cross build for 64-bit Windows with MinGW-w64 (the posix-threads flavour of
# the compiler), linked statically so that tarnwick.exe needs no DLL of the
# compiler's. When Wine is there, programs built here (the tests, the test
# discovery) run under it, in a Wine prefix of the build folder's own, so no
# user's ~/.wine is touched:
#   cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# or the "win64" preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNWICK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNWICK_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARNWICK_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TARNWICK_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TARNWICK_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads go into the program itself.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# zlib (Debian: libz-mingw-w64-dev) goes in too: named by its archive, for
# find_package would otherwise take the import library, and the program
# would need zlib1.dll beside it.
set(ZLIB_USE_STATIC_LIBS ON)
set(ZLIB_INCLUDE_DIR /usr/${TARNWICK_MINGW_PREFIX}/include CACHE PATH "")
set(ZLIB_LIBRARY /usr/${TARNWICK_MINGW_PREFIX}/lib/libz.a CACHE FILEPATH "")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(TARNWICK_WINE wine)
  if(TARNWICK_WINE)
    set(TARNWICK_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH
        "The Wine prefix the tests run in")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${TARNWICK_WINEPREFIX} WINEDEBUG=-all ${TARNWICK_WINE})
  endif()
endif()
