# Units and weapons: the planes and wing-men, every enemy, boss and tanker,
# the bullet sheet, the drop sheet, the bombs and the missile.
# Included by content/CMakeLists.txt (the content functions must run there).
#
# gen/make_units.py (Python standard library only) writes the SVG sources at
# configure time below ${ZEPHRA_ARTUNITS_GEN}, rewriting only the files whose
# text changed, so a build re-renders only those. Editing a generator re-runs
# the configure step by itself. Canvases that differ from the sizes in
# docs/content-manifest.md (which the collision shapes are made for) are
# reported as warnings.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZEPHRA_ARTUNITS_GEN ${CMAKE_BINARY_DIR}/content-gen/artunits)
set(_artunits_dir ${CMAKE_CURRENT_LIST_DIR})

file(GLOB _artunits_deps CONFIGURE_DEPENDS ${_artunits_dir}/gen/*.py)
set(_artunits_manifest ${ZEPHRA_ROOT}/docs/content-manifest.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_artunits_deps} ${_artunits_manifest})
execute_process(COMMAND ${Python3_EXECUTABLE} ${_artunits_dir}/gen/make_units.py ${ZEPHRA_ARTUNITS_GEN}
                        --check ${_artunits_manifest}
                RESULT_VARIABLE _artunits_rc OUTPUT_VARIABLE _artunits_sheets ERROR_VARIABLE _artunits_err)
if(_artunits_rc EQUAL 3)
  message(WARNING "unit art does not match the content manifest:\n${_artunits_err}")
elseif(NOT _artunits_rc EQUAL 0)
  message(FATAL_ERROR "content/art/units/gen/make_units.py failed: ${_artunits_err}")
endif()

# Single pictures: res/images/<name>.png.
zephra_svg_folder(FROM ${ZEPHRA_ARTUNITS_GEN}/pictures)

# Sheets, untrimmed: unit frames keep their canvas (the collision shapes and
# anchors are made for it). The bullet and drop sheets' textures are their
# default names, zidan.png and Drop_wupin.png.
string(REPLACE "\n" ";" _artunits_sheets "${_artunits_sheets}")
foreach(sheet IN LISTS _artunits_sheets)
  if(sheet)
    zephra_sprite_sheet(NAME ${sheet} FROM ${ZEPHRA_ARTUNITS_GEN}/sheets/${sheet})
  endif()
endforeach()
