# Writes the dynamic list of the symbols the window module names, defined or not. The executable
# exports only those (about seventy it has), so the module still binds to the engine's one copy of each,
# while a headless run no longer maps the names of the whole engine.
# Usage: cmake -DNM=nm -DMODULE=hoprace_window.so -DOUT=window_exports.list -P window_exports.cmake
execute_process(COMMAND "${NM}" -D --format=posix "${MODULE}"
                OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "window_exports: ${NM} could not read ${MODULE}")
endif()
string(REGEX REPLACE "\n$" "" symbols "${symbols}")
string(REPLACE "\n" ";" symbols "${symbols}")
set(names "")
foreach(line IN LISTS symbols)
  string(REGEX MATCH "^[^ @]+" name "${line}")
  if(name)
    list(APPEND names "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(text "{\n")
foreach(name IN LISTS names)
  string(APPEND text "  \"${name}\";\n")
endforeach()
string(APPEND text "};\n")
# Left alone when unchanged, so that a rebuilt module with the same names relinks nothing.
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${text}")
