# Every source folder hands its files, and those of its subfolders, to the one
# program library (ztcore_objects). main.cpp files are the entry points of the executables and
# stay out of it.
function(zt_add_folder_sources)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.ui"
    "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
  list(FILTER _files EXCLUDE REGEX "/main\\.cpp$")
  if(_files)
    target_sources(ztcore_objects PRIVATE ${_files})
  endif()
endfunction()
