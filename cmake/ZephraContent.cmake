# The content pipeline: functions that fill the build's resource folder
# ${ZEPHRA_RESOURCE_DIR} from Resources/ and content/ (docs/content-pipeline.md).
#
# Every output is its own custom command with its own sources as DEPENDS, so
# changing one source rebuilds only what is made from it. All outputs belong to
# the target `resources` (part of ALL). Call the functions from one directory
# (content/CMakeLists.txt and the files it include()s): CMake links custom
# command outputs to targets of the same directory only.
#
#   zephra_copy_resources([DIR <dir>])           hand-written files, sub-folders kept
#   zephra_copy_font()                           the CJK font + fonts/font-map.txt
#   zephra_svg_to_png(SOURCE <svg> [DEST <folder>] [NAME <name.png>])
#   zephra_svg_to_jpg(SOURCE <svg> NAME <name.jpg> [DEST <folder>] [QUALITY <1-100>])
#   zephra_svg_folder(FROM <dir> [DEST <folder>])  every SVG below <dir>; "*.jpg.svg" -> JPEG
#   zephra_sprite_sheet(NAME <sheet> [DEST <folder>] [TEXTURE <name.png>] [PADDING <px>] [TRIM]
#                       [FRAMES <svg-or-png>...] [FROM <dir>])
#   zephra_sound(RECIPE <file> [DEST <folder>] [NAME <name.ogg>] [QUALITY <q>])
#   zephra_sound_folder(FROM <dir> [DEST <folder>])
#
# Files whose base name "res/update.xml" lists are scrambled on their way in,
# with the game's own codec (resource-tool links it); the shipped update.xml
# is regenerated with the real sizes. Base names must be unique across the
# resource folder (the game finds files by bare name), and sprite-frame names
# across all sheets: both are checked here, at configure time.
include_guard(GLOBAL)

find_program(ZEPHRA_RSVG_CONVERT rsvg-convert)
if(NOT ZEPHRA_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: install librsvg2-bin (scripts/setup)")
endif()

set(ZEPHRA_RESOURCES_SOURCE_DIR ${ZEPHRA_ROOT}/Resources CACHE PATH "Hand-written resources copied into the build")
set(ZEPHRA_CONTENT_STAGE ${CMAKE_BINARY_DIR}/content-stage)
set(ZEPHRA_IMAGE_DEST res/images)
set(ZEPHRA_SOUND_DEST res/sound)

add_custom_target(resources ALL)

# The pipeline's tests run the built resource tool, as the build does.
function(_zephra_pipeline_test_dependencies)
  if(TARGET test_pipeline_game)
    add_dependencies(test_pipeline_game resource-tool)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _zephra_pipeline_test_dependencies)

# The list of scrambled names is needed before any output is declared.
set(_zephra_update_list ${ZEPHRA_RESOURCES_SOURCE_DIR}/res/update.xml)
set(_zephra_scrambled)
if(EXISTS ${_zephra_update_list})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_zephra_update_list})
  file(READ ${_zephra_update_list} _zephra_list_text)
  string(REGEX MATCHALL "FileName=\"[^\"]*\"" _zephra_entries "${_zephra_list_text}")
  foreach(entry IN LISTS _zephra_entries)
    string(REGEX REPLACE "^FileName=\"(.*)\"$" "\\1" name "${entry}")
    list(APPEND _zephra_scrambled "${name}")
  endforeach()
endif()
set_property(GLOBAL PROPERTY ZEPHRA_CONTENT_SCRAMBLED "${_zephra_scrambled}")

# Every function checks that it runs in the directory that owns `resources`.
function(_zephra_check_directory)
  get_property(dir GLOBAL PROPERTY ZEPHRA_CONTENT_DIR)
  if(NOT dir)
    set_property(GLOBAL PROPERTY ZEPHRA_CONTENT_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    cmake_language(DEFER DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} CALL _zephra_content_finish)
  elseif(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
    message(FATAL_ERROR "content functions called from ${CMAKE_CURRENT_SOURCE_DIR}; call them from ${dir} "
                        "(include() other files there instead of add_subdirectory())")
  endif()
endfunction()

# _zephra_claim(<rel> <what> <out-var>): reserves ${ZEPHRA_RESOURCE_DIR}/<rel>
# for an output made from <what>, and returns where its step must write (a
# staging path when the file gets scrambled afterwards).
function(_zephra_claim rel what out)
  _zephra_check_directory()
  get_filename_component(base "${rel}" NAME)
  get_property(owner GLOBAL PROPERTY "ZEPHRA_CONTENT_BASE:${base}")
  if(owner)
    message(FATAL_ERROR "resource base name ${base} is made twice: ${owner} and ${what} "
                        "(the game finds files by bare name, so base names must be unique)")
  endif()
  set_property(GLOBAL PROPERTY "ZEPHRA_CONTENT_BASE:${base}" "${rel} (from ${what})")
  get_property(scrambled GLOBAL PROPERTY ZEPHRA_CONTENT_SCRAMBLED)
  if(base IN_LIST scrambled)
    set(${out} ${ZEPHRA_CONTENT_STAGE}/scramble/${rel} PARENT_SCOPE)
  else()
    set(${out} ${ZEPHRA_RESOURCE_DIR}/${rel} PARENT_SCOPE)
  endif()
endfunction()

# _zephra_step(<output> <comment> COMMAND <args>... DEPENDS <files-or-targets>...):
# one build step that makes <output>, creating its folder first.
function(_zephra_step output comment)
  cmake_parse_arguments(ARG "" "" "COMMAND;DEPENDS" ${ARGN})
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${ARG_COMMAND}
    DEPENDS ${ARG_DEPENDS}
    COMMENT "${comment}" VERBATIM)
endfunction()

# _zephra_publish(<rel>): after the step that writes the claimed path: adds the
# scramble step if needed and makes the file part of `resources`.
function(_zephra_publish rel)
  get_filename_component(base "${rel}" NAME)
  set(final ${ZEPHRA_RESOURCE_DIR}/${rel})
  get_property(scrambled GLOBAL PROPERTY ZEPHRA_CONTENT_SCRAMBLED)
  if(base IN_LIST scrambled)
    set(staged ${ZEPHRA_CONTENT_STAGE}/scramble/${rel})
    _zephra_step(${final} "Scrambling ${rel}"
      COMMAND resource-tool scramble ${staged} ${final} DEPENDS ${staged} resource-tool)
    set_property(GLOBAL APPEND PROPERTY ZEPHRA_CONTENT_SCRAMBLED_FILES ${final})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZEPHRA_CONTENT_FILES ${final})
endfunction()

function(_zephra_absolute out path)
  get_filename_component(abs "${path}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  if(NOT EXISTS ${abs})
    message(FATAL_ERROR "content source ${path} does not exist")
  endif()
  set(${out} ${abs} PARENT_SCOPE)
endfunction()

# _zephra_render_svg(<svg> <png>): rsvg-convert at the size the SVG gives.
function(_zephra_render_svg svg png comment)
  _zephra_step(${png} "${comment}"
    COMMAND ${ZEPHRA_RSVG_CONVERT} --format=png --output=${png} ${svg} DEPENDS ${svg})
endfunction()

function(_zephra_copy src rel)
  _zephra_claim(${rel} ${src} out)
  _zephra_step(${out} "Copying ${rel}" COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out} DEPENDS ${src})
  _zephra_publish(${rel})
endfunction()

# Hand-written resources: every file below DIR (default Resources/) lands at
# the same relative path. Notes (*.md) and dot files stay out; res/update.xml
# is regenerated (see above).
function(zephra_copy_resources)
  cmake_parse_arguments(ARG "" "DIR" "" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${ZEPHRA_RESOURCES_SOURCE_DIR})
    if(NOT EXISTS ${ARG_DIR})
      return() # nothing written yet (git keeps no empty folder)
    endif()
  endif()
  _zephra_absolute(root ${ARG_DIR})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*)
  list(SORT files)
  foreach(rel IN LISTS files)
    get_filename_component(name ${rel} NAME)
    if(name MATCHES "^\\." OR name MATCHES "\\.md$" OR rel STREQUAL "res/update.xml")
      continue()
    endif()
    _zephra_copy(${root}/${rel} ${rel})
  endforeach()
  if(EXISTS ${root}/res/update.xml)
    set_property(GLOBAL PROPERTY ZEPHRA_CONTENT_UPDATE_SOURCE ${root}/res/update.xml)
    _zephra_claim(res/update.xml ${root}/res/update.xml unused)
  endif()
endfunction()

# The CJK font every label uses, and the engine's font-name map beside it.
function(zephra_copy_font)
  find_file(ZEPHRA_CJK_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH)
  if(NOT ZEPHRA_CJK_FONT)
    message(FATAL_ERROR "wqy-microhei.ttc not found: install fonts-wqy-microhei (scripts/setup)")
  endif()
  _zephra_copy(${ZEPHRA_CJK_FONT} fonts/wqy-microhei.ttc)
  _zephra_copy(${ZEPHRA_ROOT}/engine/render/data/font-map.txt fonts/font-map.txt)
endfunction()

# _zephra_output_path(<out-var> <source> <default-dest> <extension> <dest> <name>):
# DEST/NAME, where an empty DEST is the default folder and an empty NAME the
# source's name with its last extension replaced.
function(_zephra_output_path out source default_dest ext dest name)
  if(NOT dest)
    set(dest ${default_dest})
  endif()
  if(NOT name)
    get_filename_component(name ${source} NAME_WLE)
    set(name ${name}${ext})
  endif()
  set(${out} ${dest}/${name} PARENT_SCOPE)
endfunction()

function(zephra_svg_to_png)
  cmake_parse_arguments(ARG "" "SOURCE;DEST;NAME" "" ${ARGN})
  _zephra_absolute(svg ${ARG_SOURCE})
  _zephra_output_path(rel ${svg} ${ZEPHRA_IMAGE_DEST} .png "${ARG_DEST}" "${ARG_NAME}")
  _zephra_claim(${rel} ${svg} out)
  _zephra_render_svg(${svg} ${out} "Rendering ${rel}")
  _zephra_publish(${rel})
endfunction()

# NAME may carry a sub-folder, as the game names some backgrounds ("t1/t1_1.jpg").
function(zephra_svg_to_jpg)
  cmake_parse_arguments(ARG "" "SOURCE;DEST;NAME;QUALITY" "" ${ARGN})
  _zephra_absolute(svg ${ARG_SOURCE})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "zephra_svg_to_jpg(${ARG_SOURCE}): NAME is required")
  endif()
  if(NOT ARG_DEST)
    set(ARG_DEST ${ZEPHRA_IMAGE_DEST})
  endif()
  if(NOT ARG_QUALITY)
    set(ARG_QUALITY 90)
  endif()
  set(rel ${ARG_DEST}/${ARG_NAME})
  set(png ${ZEPHRA_CONTENT_STAGE}/jpg/${rel}.png)
  _zephra_claim(${rel} ${svg} out)
  _zephra_render_svg(${svg} ${png} "Rendering ${rel}")
  _zephra_step(${out} "Encoding ${rel}"
    COMMAND resource-tool jpg ${png} ${out} ${ARG_QUALITY} DEPENDS ${png} resource-tool)
  _zephra_publish(${rel})
endfunction()

# Every SVG below FROM, keeping its sub-folders under DEST: "a/b.svg" ->
# DEST/a/b.png, "t1/t1_1.jpg.svg" -> DEST/t1/t1_1.jpg.
function(zephra_svg_folder)
  cmake_parse_arguments(ARG "" "FROM;DEST" "" ${ARGN})
  _zephra_absolute(root ${ARG_FROM})
  if(NOT ARG_DEST)
    set(ARG_DEST ${ZEPHRA_IMAGE_DEST})
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${root} ${root}/*.svg)
  list(SORT files)
  foreach(rel IN LISTS files)
    get_filename_component(sub ${rel} DIRECTORY)
    set(dest ${ARG_DEST})
    if(sub)
      set(dest ${ARG_DEST}/${sub})
    endif()
    get_filename_component(name ${rel} NAME)
    string(REGEX REPLACE "\\.svg$" "" name ${name})
    if(name MATCHES "\\.jpg$")
      zephra_svg_to_jpg(SOURCE ${root}/${rel} DEST ${dest} NAME ${name})
    else()
      zephra_svg_to_png(SOURCE ${root}/${rel} DEST ${dest} NAME ${name}.png)
    endif()
  endforeach()
endfunction()

# A sheet NAME.plist + its texture (default NAME.png) in DEST. Frames are SVG
# (rendered first) or PNG files, listed with FRAMES and/or every *.svg/*.png
# in FROM; each frame is named after its file: "boom_1.svg" -> "boom_1.png".
function(zephra_sprite_sheet)
  cmake_parse_arguments(ARG "TRIM" "NAME;DEST;TEXTURE;PADDING;FROM" "FRAMES" ${ARGN})
  if(NOT ARG_NAME)
    message(FATAL_ERROR "zephra_sprite_sheet: NAME is required")
  endif()
  if(NOT ARG_DEST)
    set(ARG_DEST ${ZEPHRA_IMAGE_DEST})
  endif()
  if(NOT ARG_TEXTURE)
    set(ARG_TEXTURE ${ARG_NAME}.png)
  endif()
  if(NOT DEFINED ARG_PADDING)
    set(ARG_PADDING 2)
  endif()
  set(sources)
  foreach(f IN LISTS ARG_FRAMES)
    _zephra_absolute(abs ${f})
    list(APPEND sources ${abs})
  endforeach()
  if(ARG_FROM)
    _zephra_absolute(root ${ARG_FROM})
    file(GLOB found CONFIGURE_DEPENDS ${root}/*.svg ${root}/*.png)
    list(SORT found)
    list(APPEND sources ${found})
  endif()
  if(NOT sources)
    message(FATAL_ERROR "zephra_sprite_sheet(${ARG_NAME}): no frames")
  endif()

  set(frames)
  foreach(src IN LISTS sources)
    get_filename_component(frame ${src} NAME_WLE)
    set(frame ${frame}.png)
    get_property(owner GLOBAL PROPERTY "ZEPHRA_CONTENT_FRAME:${frame}")
    if(owner)
      message(FATAL_ERROR "sprite frame ${frame} is in two sheets or twice in one: ${owner} and "
                          "${ARG_NAME} (${src}); frame names are global in the game")
    endif()
    set_property(GLOBAL PROPERTY "ZEPHRA_CONTENT_FRAME:${frame}" "${ARG_NAME} (${src})")
    if(src MATCHES "\\.svg$")
      set(png ${ZEPHRA_CONTENT_STAGE}/frames/${ARG_NAME}/${frame})
      _zephra_render_svg(${src} ${png} "Rendering frame ${frame}")
      list(APPEND frames ${png})
    else()
      list(APPEND frames ${src})
    endif()
  endforeach()

  set(plist_rel ${ARG_DEST}/${ARG_NAME}.plist)
  set(png_rel ${ARG_DEST}/${ARG_TEXTURE})
  _zephra_claim(${plist_rel} "sheet ${ARG_NAME}" plist_out)
  _zephra_claim(${png_rel} "sheet ${ARG_NAME}" png_out)
  set(options --padding ${ARG_PADDING})
  if(ARG_TRIM)
    list(APPEND options --trim)
  endif()
  get_filename_component(plist_dir ${plist_out} DIRECTORY)
  get_filename_component(png_dir ${png_out} DIRECTORY)
  add_custom_command(OUTPUT ${plist_out} ${png_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${plist_dir} ${png_dir}
    COMMAND sheet-packer ${options} ${plist_out} ${png_out} ${frames}
    DEPENDS ${frames} sheet-packer
    COMMENT "Packing sheet ${plist_rel}" VERBATIM)
  _zephra_publish(${plist_rel})
  _zephra_publish(${png_rel})
endfunction()

function(zephra_sound)
  cmake_parse_arguments(ARG "" "RECIPE;DEST;NAME;QUALITY" "" ${ARGN})
  _zephra_absolute(recipe ${ARG_RECIPE})
  _zephra_output_path(rel ${recipe} ${ZEPHRA_SOUND_DEST} .ogg "${ARG_DEST}" "${ARG_NAME}")
  set(quality)
  if(ARG_QUALITY)
    set(quality --quality ${ARG_QUALITY})
  endif()
  _zephra_claim(${rel} ${recipe} out)
  _zephra_step(${out} "Synthesising ${rel}"
    COMMAND sound-synth ${quality} ${recipe} ${out} DEPENDS ${recipe} sound-synth)
  _zephra_publish(${rel})
endfunction()

function(zephra_sound_folder)
  cmake_parse_arguments(ARG "" "FROM;DEST" "" ${ARGN})
  _zephra_absolute(root ${ARG_FROM})
  set(dest)
  if(ARG_DEST)
    set(dest DEST ${ARG_DEST})
  endif()
  file(GLOB recipes CONFIGURE_DEPENDS ${root}/*.recipe)
  list(SORT recipes)
  foreach(recipe IN LISTS recipes)
    zephra_sound(RECIPE ${recipe} ${dest})
  endforeach()
endfunction()

# Deferred to the end of the content directory: the shipped update list and
# the `resources` target's files.
function(_zephra_content_finish)
  get_property(scrambled GLOBAL PROPERTY ZEPHRA_CONTENT_SCRAMBLED)
  foreach(name IN LISTS scrambled)
    get_property(owner GLOBAL PROPERTY "ZEPHRA_CONTENT_BASE:${name}")
    if(NOT owner OR name STREQUAL "update.xml")
      message(FATAL_ERROR "res/update.xml lists ${name}, which no resource step makes "
                          "(list only files that are really shipped scrambled)")
    endif()
  endforeach()
  get_property(source GLOBAL PROPERTY ZEPHRA_CONTENT_UPDATE_SOURCE)
  if(source)
    get_property(files GLOBAL PROPERTY ZEPHRA_CONTENT_SCRAMBLED_FILES)
    set(out ${ZEPHRA_RESOURCE_DIR}/res/update.xml)
    _zephra_step(${out} "Writing res/update.xml"
      COMMAND resource-tool update-list ${source} ${out} ${files} DEPENDS ${source} ${files} resource-tool)
    set_property(GLOBAL APPEND PROPERTY ZEPHRA_CONTENT_FILES ${out})
  endif()
  get_property(all GLOBAL PROPERTY ZEPHRA_CONTENT_FILES)
  add_custom_target(resource-files DEPENDS ${all})
  add_dependencies(resources resource-files)
endfunction()
