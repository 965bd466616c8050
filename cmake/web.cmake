# The WebAssembly build's libraries: SDL2, Bullet and FreeType as scripts/web-libs built them from
# Debian's sources (HOPRACE_WEB_PREFIXES, one folder each plus the header-only folder), under the same
# target names the desktop build finds on the host, so the layers' CMake reads the same for both.
set(HOPRACE_WEB_PREFIXES "" CACHE STRING "Folders from scripts/web-libs (set by scripts/web-build)")
if(NOT HOPRACE_WEB_PREFIXES)
  message(FATAL_ERROR "HOPRACE_WEB_PREFIXES is empty: build the web version with scripts/web-build "
                      "(make web-build), which builds the libraries first and passes their folders")
endif()

include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)
# Exceptions as WebAssembly's own (the content and input errors are caught), and the same strict
# floating point as the desktop: no fast-math, no contraction into fused multiply-adds.
add_compile_options(-fwasm-exceptions -ffp-contract=off)
add_link_options(-fwasm-exceptions)

function(hoprace_web_find var kind name)
  foreach(prefix IN LISTS HOPRACE_WEB_PREFIXES)
    if(EXISTS "${prefix}/${name}")
      set(${var} "${prefix}/${name}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${kind} ${name} is in none of HOPRACE_WEB_PREFIXES (${HOPRACE_WEB_PREFIXES})")
endfunction()

function(hoprace_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  foreach(dir IN LISTS arg_INCLUDES)
    hoprace_web_find(found "header folder" "${dir}")
    # SYSTEM: their warnings are not ours.
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${found}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${found}")
  endforeach()
  foreach(lib IN LISTS arg_LIBS)
    hoprace_web_find(found "library" "lib/${lib}")
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES "${found}")
  endforeach()
  set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_DEFINITIONS ${arg_DEFINES})
endfunction()

hoprace_web_library(PkgConfig::BULLET INCLUDES include/bullet
  LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a)
hoprace_web_library(SDL2::SDL2 INCLUDES include/SDL2 LIBS libSDL2.a)
hoprace_web_library(PkgConfig::FREETYPE INCLUDES include/freetype2 LIBS libfreetype.a)
# The header-only libraries: Debian's own, through the folder that links only them (never the host's C
# headers).
hoprace_web_find(json "header" nlohmann/json.hpp)
get_filename_component(headers "${json}" DIRECTORY)
get_filename_component(headers "${headers}" DIRECTORY)
foreach(target nlohmann_json::nlohmann_json fmt::fmt CLI11::CLI11 PkgConfig::STB hoprace_glm)
  add_library(${target} INTERFACE IMPORTED)
  set_property(TARGET ${target} PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${headers}")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${headers}")
endforeach()
set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${headers}/stb")
set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${headers}/stb")
set_property(TARGET fmt::fmt PROPERTY INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY)
