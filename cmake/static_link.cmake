# The program as the README's commands build it, and as the Windows zip
# holds it, is linked statically where the toolchain can: it then starts
# without the dynamic loader and maps no shared library, which is most of a
# short run's time and memory. A distribution's package links it
# dynamically instead (-DTARNWICK_STATIC=OFF, as `make package` does), as
# Debian's policy asks, so that a library fixed in the distribution fixes
# the program too. The cross build for Windows is static by its toolchain
# file already.
option(TARNWICK_STATIC "Link the program statically where the toolchain can" ON)

# Every function and datum in a section of its own, so that the static link
# keeps only what the program reaches: a smaller program, and fewer pages of
# it touched at start.
set(TARNWICK_LINK_STATICALLY OFF)
if(TARNWICK_STATIC AND NOT TARNWICK_SANITIZE AND NOT APPLE AND NOT WIN32)
  set(TARNWICK_LINK_STATICALLY ON)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

# A short run touches a small part of a static program's code, but the
# kernel maps a file's pages in blocks of 16 around each one touched: laid
# out as the archives come, the few hundred functions a start runs touch
# nearly every block of the program (1.4 MiB of its 1.6). LLVM's linker
# lays them out side by side, in the order cmake/startup_order.txt gives
# (tools/startup_order writes it), and packs the relative relocations that
# a position-independent static program applies to itself at start into a
# few words each. Without LLVM's linker, GNU ld links the program in the
# archives' order, with the relocations packed where it can: the same
# program, only larger in memory. A name the list has and the program
# lacks is passed over.
function(tarnwick_link_compactly target)
  include(CheckLinkerFlag)
  set(order ${PROJECT_SOURCE_DIR}/cmake/startup_order.txt)
  check_linker_flag(CXX "-fuse-ld=lld" TARNWICK_LINKS_WITH_LLD)
  if(TARNWICK_LINKS_WITH_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--pack-dyn-relocs=relr
                        -Wl,--symbol-ordering-file=${order} -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order})
    return()
  endif()
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" TARNWICK_LINKS_PACKED_RELOCS)
  if(TARNWICK_LINKS_PACKED_RELOCS)
    target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
  endif()
endfunction()

function(tarnwick_link_statically target)
  if(NOT TARNWICK_LINK_STATICALLY)
    return()
  endif()
  include(CheckLinkerFlag)
  target_link_options(${target} PRIVATE -Wl,--gc-sections)
  tarnwick_link_compactly(${target})
  # A position-independent program stays one: -static-pie keeps the
  # address-space randomisation that the hardening asks for.
  if(CMAKE_POSITION_INDEPENDENT_CODE)
    set(CMAKE_REQUIRED_FLAGS -fPIE)
    check_linker_flag(CXX -static-pie TARNWICK_LINKS_STATIC_PIE)
    if(TARNWICK_LINKS_STATIC_PIE)
      # Among the libraries, so that it comes after the -pie that CMake
      # puts first, which would otherwise win.
      target_link_libraries(${target} PRIVATE -static-pie)
      return()
    endif()
  endif()
  check_linker_flag(CXX -static TARNWICK_LINKS_STATIC)
  if(TARNWICK_LINKS_STATIC)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    target_link_options(${target} PRIVATE -static)
  else()
    message(STATUS "The toolchain cannot link statically; tarnwick is linked dynamically.")
  endif()
endfunction()
