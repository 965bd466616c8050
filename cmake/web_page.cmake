# The browser build's page: game.js, game.wasm and game.data (the assets and the font, packed) from the
# link, beside the page files from src/backends/web/page, all in HOPRACE_WEB_OUT (build/web), which
# holds nothing else: it is what a server serves and what a phone downloads.
set(HOPRACE_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the web page is assembled")
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core (scripts/install-deps)")
endif()
set(page_dir ${CMAKE_SOURCE_DIR}/src/backends/web/page)

set_target_properties(hoprace PROPERTIES OUTPUT_NAME game SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${HOPRACE_WEB_OUT})
target_link_options(hoprace PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -lidbfs.js
  -Wl,--wrap=flock
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${font}@${font}"
  "SHELL:--exclude-file *README.md")
# Relinks when the content or the page changes.
file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
file(GLOB page_files CONFIGURE_DEPENDS ${page_dir}/*)
set_property(TARGET hoprace APPEND PROPERTY LINK_DEPENDS ${packed})

add_custom_target(hoprace_web_page ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${page_dir} -DOUT=${HOPRACE_WEB_OUT}
          -DICON=${CMAKE_SOURCE_DIR}/packaging/hoprace.png -DVERSION=${PROJECT_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
  DEPENDS hoprace ${page_files} ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
  COMMENT "Assembling the web page in ${HOPRACE_WEB_OUT}"
  VERBATIM)
