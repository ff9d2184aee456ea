# Front-end art: screens, HUD, guide, toasts and their animations and particles
# (sources written by art/ui/build_ui_art.py; style guide docs/art-style.md).
#
#   art/ui/<group>/*.svg       -> res/images/<name>.png (".jpg.svg" -> .jpg); groups are for people only,
#                                 except art/ui/loading, which goes to the resource root: the
#                                 loading screen shows before the search paths of
#                                 "res/Resource.cfg" are added, when only the root is searched
#   art/fx-ui/<sheet>/*.svg    -> res/images/<sheet>.plist + <sheet>.png, frames <sheet>_<n>.png
#   particles/*.plist          -> res/images/<name>.plist (beside the particle pictures they name)

file(GLOB _ui_art_groups LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/ui/*)
list(SORT _ui_art_groups)
foreach(dir IN LISTS _ui_art_groups)
  if(IS_DIRECTORY ${dir})
    get_filename_component(group ${dir} NAME)
    if(group STREQUAL "loading")
      zephra_svg_folder(FROM art/ui/${group} DEST .)
    else()
      zephra_svg_folder(FROM art/ui/${group} DEST res/images)
    endif()
  endif()
endforeach()

file(GLOB _ui_art_sheets LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/fx-ui/*)
list(SORT _ui_art_sheets)
foreach(dir IN LISTS _ui_art_sheets)
  if(IS_DIRECTORY ${dir})
    get_filename_component(sheet ${dir} NAME)
    zephra_sprite_sheet(NAME ${sheet} FROM art/fx-ui/${sheet} TRIM)
  endif()
endforeach()

file(GLOB _ui_particles CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/particles/*.plist)
list(SORT _ui_particles)
foreach(file IN LISTS _ui_particles)
  get_filename_component(name ${file} NAME)
  _zephra_copy(${file} res/images/${name})
endforeach()
