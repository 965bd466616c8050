# Strict warnings on our own code only; library headers come in as system includes.
function(hoprace_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(HOPRACE_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  endif()
endfunction()
