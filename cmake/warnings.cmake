# The warnings our own code is built with, given to each of our targets in
# the spelling of the compiler that builds it (GCC, MinGW-w64 included, and
# Clang), so that code that is not ours, GoogleTest, keeps its own.
# TARNWICK_WERROR makes them errors.
set(TARNWICK_WARNING_OPTIONS
  $<$<CXX_COMPILER_ID:GNU>:-Wall;-Wextra>
  $<$<CXX_COMPILER_ID:Clang,AppleClang>:-Wall;-Wextra>
  # GCC 12 warns, wrongly, of overlapping copies inside std::string when it
  # optimises (GCC bug 105329); with warnings as errors that stops a build.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
)
if(TARNWICK_WERROR)
  list(APPEND TARNWICK_WARNING_OPTIONS $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Werror>)
endif()

# Gives the warnings to every target that `dir` and the folders below it
# of this project's sources define (call it once every target is made).
function(tarnwick_warn_targets_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_compile_options(${target} PRIVATE ${TARNWICK_WARNING_OPTIONS})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${folder}" NORMALIZE ours)
    if(ours)
      tarnwick_warn_targets_in(${folder})
    endif()
  endforeach()
endfunction()
