# The browser build (configured by scripts/build-web through emcmake): the program becomes
# ekimae.js and ekimae.wasm, the content without its test pictures becomes ekimae.data, and the
# page, its platform script and the web app's files are copied beside them.
set(WEB_SOURCE_DIR ${PROJECT_SOURCE_DIR}/web)
set(WEB_PLATFORM_SCRIPT ${PROJECT_SOURCE_DIR}/engine/web/platform.js)

# The legend reader catches picojson's one throw (a number beyond a double). Exceptions cost
# every call an indirection in this compiler, so only the files that include picojson get them.
get_target_property(GAME_SOURCE_FILES ekimae_game SOURCES)
foreach(file ${GAME_SOURCE_FILES})
  file(READ ${file} text)
  if(text MATCHES "#include <picojson.h>")
    set_source_files_properties(${file} TARGET_DIRECTORY ekimae_game PROPERTIES COMPILE_OPTIONS -fexceptions)
  endif()
endforeach()

set(WEB_ASSET_ROOT /assets)
target_compile_definitions(ekimae_engine PRIVATE EKIMAE_WEB_ASSET_ROOT="${WEB_ASSET_ROOT}")

# Input scripts that ?script= may name travel in the content.
file(GLOB WEB_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/scripts/*.txt)
add_custom_target(web_scripts
  COMMAND ${CMAKE_COMMAND} -E make_directory ${EKIMAE_ASSET_DIR}/scripts
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_SCRIPTS} ${EKIMAE_ASSET_DIR}/scripts
  VERBATIM)
add_dependencies(ekimae web_scripts)

# The font cut down to the characters of the game's texts and legend lists (1.8 MB -> ~80 kB),
# packed in place of the whole one.
file(GLOB_RECURSE GAME_TEXT_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/tools/data/*.json)
set(WEB_FONT ${PROJECT_BINARY_DIR}/web-font.ttf)
add_custom_command(OUTPUT ${WEB_FONT}
  COMMAND ${EKIMAE_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/subset_font.py ${GAME_FONT} ${WEB_FONT} ${GAME_TEXT_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/subset_font.py ${GAME_FONT} ${GAME_TEXT_FILES}
  COMMENT "Cutting the font down to the game's characters" VERBATIM)
add_custom_target(web_font DEPENDS ${WEB_FONT})
add_dependencies(web_font content)
add_dependencies(ekimae web_font)
file(RELATIVE_PATH GAME_FONT_IN_CONTENT ${EKIMAE_ASSET_DIR} ${GAME_FONT})

file(WRITE ${PROJECT_BINARY_DIR}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(ekimae PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  # The test reads the data folder (the store, replays) from the page.
  -sEXPORTED_RUNTIME_METHODS=[FS]
  # SDL's browser audio calls these from its JavaScript (in a file: the link step's shell would
  # take their dollars).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_BINARY_DIR}/library-functions.json
  -sDISABLE_EXCEPTION_CATCHING=0
  -lidbfs.js
  --pre-js ${WEB_PLATFORM_SCRIPT}
  "SHELL:--preload-file ${EKIMAE_ASSET_DIR}@${WEB_ASSET_ROOT}"
  "SHELL:--exclude-file ${EKIMAE_ASSET_DIR}/test"
  "SHELL:--exclude-file ${GAME_FONT}"
  "SHELL:--preload-file ${WEB_FONT}@${WEB_ASSET_ROOT}/${GAME_FONT_IN_CONTENT}")
set_target_properties(ekimae PROPERTIES SUFFIX ".js" LINK_DEPENDS "${WEB_PLATFORM_SCRIPT};${WEB_FONT}")

add_dependencies(ekimae content)

# The page and the web app's files beside the program, and compressed twins of the large files
# for servers that send them (scripts/serve-web does).
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${WEB_SOURCE_DIR}/*)
add_custom_target(web ALL
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${WEB_PAGE_FILES} ${PROJECT_BINARY_DIR}
  COMMAND gzip -9 -k -f ekimae.js ekimae.wasm ekimae.data
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR} VERBATIM)
add_dependencies(web ekimae)

# The home-screen icons, drawn from the station's sprite sheet.
set(STATION_SHEET ${EKIMAE_ASSET_DIR}/train/object_pack)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/icon-192.png ${PROJECT_BINARY_DIR}/icon-512.png
  COMMAND ${EKIMAE_PYTHON} -B ${PROJECT_SOURCE_DIR}/tools/web/make_icons.py ${STATION_SHEET}.plist
          ${STATION_SHEET}.png ${PROJECT_BINARY_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/make_icons.py ${PROJECT_BINARY_DIR}/content/art.stamp
  COMMENT "Drawing the web app's icons" VERBATIM)
add_custom_target(web_icons ALL DEPENDS ${PROJECT_BINARY_DIR}/icon-192.png ${PROJECT_BINARY_DIR}/icon-512.png)
add_dependencies(web_icons content)
add_dependencies(ekimae web_icons)
