# Strict warnings on our own code only; library headers come in as system includes.
# Warnings stop the build only where we ask (the presets do): a packager's compiler may warn where ours
# does not, and that must not break their build.
function(hoprace_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(HOPRACE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 reports false -Wrestrict, -Warray-bounds and -Wstringop-overflow inside std::string's
  # operator+ at -O3 (fixed in GCC 13).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
  endif()
  if(HOPRACE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
