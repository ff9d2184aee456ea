# Battle effects, backgrounds and decorations, particle files, sounds and music.
# Included by content/CMakeLists.txt (the content functions must run there).
#
# The pictures are drawn by Python generators (standard library only) that run
# at configure time and write SVG sources below ${ZEPHRA_ARTFX_GEN}; a generator
# rewrites only the files whose text changed, so the build re-renders only those.
# Editing a generator re-runs the configure step by itself.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZEPHRA_ARTFX_GEN ${CMAKE_BINARY_DIR}/content-gen/artfx)
set(_artfx_dir ${CMAKE_CURRENT_LIST_DIR})
set(_artfx_root ${_artfx_dir}/../..)

function(_artfx_generate script out)
  file(GLOB deps CONFIGURE_DEPENDS ${_artfx_dir}/gen/*.py ${_artfx_root}/art/backgrounds/gen/*.py
                                   ${_artfx_root}/sounds/music/*.py)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${deps})
  execute_process(COMMAND ${Python3_EXECUTABLE} ${script} ${out} RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${script} failed: ${err}")
  endif()
endfunction()

# Effect sheets (one folder of frames each) and single effect pictures.
_artfx_generate(${_artfx_dir}/gen/fxgen.py ${ZEPHRA_ARTFX_GEN}/fx)
file(GLOB _artfx_sheets LIST_DIRECTORIES true ${ZEPHRA_ARTFX_GEN}/fx/sheets/*)
list(SORT _artfx_sheets)
foreach(sheet IN LISTS _artfx_sheets)
  get_filename_component(name ${sheet} NAME)
  zephra_sprite_sheet(NAME ${name} FROM ${sheet} TRIM)
endforeach()
zephra_svg_folder(FROM ${ZEPHRA_ARTFX_GEN}/fx/pictures)

# Backgrounds ("t1/t1_1.jpg" ...), clouds, nebulae, meteors and planets.
_artfx_generate(${_artfx_root}/art/backgrounds/gen/bggen.py ${ZEPHRA_ARTFX_GEN}/backgrounds)
zephra_svg_folder(FROM ${ZEPHRA_ARTFX_GEN}/backgrounds)

# Particle files, next to the pictures their particles use.
zephra_copy_resources(DIR ${_artfx_root}/particles-battle)

# Music: the score generator writes one recipe per piece; music is encoded at a
# lower quality than the effects to keep the loops small.
_artfx_generate(${_artfx_root}/sounds/music/compose.py ${ZEPHRA_ARTFX_GEN}/music)
file(GLOB _artfx_music ${ZEPHRA_ARTFX_GEN}/music/*.recipe)
list(SORT _artfx_music)
foreach(recipe IN LISTS _artfx_music)
  zephra_sound(RECIPE ${recipe} QUALITY 0.2)
endforeach()
