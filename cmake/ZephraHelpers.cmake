# zephra_glob_sources(<var> <dir>...): every .cpp below the given folders.
# New files are picked up at the next build without editing any list.
function(zephra_glob_sources out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# zephra_target_defaults(<target>): include root, warnings, sanitizers.
function(zephra_target_defaults target)
  target_include_directories(${target} PUBLIC ${ZEPHRA_ROOT})
  target_link_libraries(${target} PRIVATE zephra_warnings)
  target_link_libraries(${target} PUBLIC zephra_sanitize)
endfunction()
