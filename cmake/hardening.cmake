# The hardening a distribution expects of a program: stack protection,
# fortified C library calls (they need optimisation, so not in Debug), a
# position-independent executable and a read-only relocation table.
if(NOT WIN32 AND NOT TARNWICK_SANITIZE)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong
                      $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  # Apple's linker has no -z; its executables are bound and read-only so.
  if(NOT APPLE)
    add_link_options(-Wl,-z,relro -Wl,-z,now)
  endif()
endif()
