# Included by the top folder, where the library is defined, so that the
# packing rules belong to its directory.
# The clock and the map pages travel as two archives among the resources; the
# program unpacks them into its utilities folder when they are launched.
set(_zt_utilities_dir "${CMAKE_BINARY_DIR}/resources/utilities")
set(_zt_utilities_zips "")
foreach(_zt_util clock mapcr)
  file(GLOB _zt_util_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/resources/web/html5/${_zt_util}/*")
  set(_zt_util_names "")
  foreach(_f ${_zt_util_files})
    get_filename_component(_n "${_f}" NAME)
    list(APPEND _zt_util_names "${_n}")
  endforeach()
  set(_zt_zip "${_zt_utilities_dir}/resources/web/html5/${_zt_util}/${_zt_util}.zip")
  add_custom_command(OUTPUT "${_zt_zip}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_zt_utilities_dir}/resources/web/html5/${_zt_util}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${_zt_zip}"
    COMMAND ${CMAKE_COMMAND} -E tar cf "${_zt_zip}" --format=zip -- ${_zt_util_names}
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}/resources/web/html5/${_zt_util}"
    DEPENDS ${_zt_util_files}
    COMMENT "Packing the ${_zt_util} utility page")
  list(APPEND _zt_utilities_zips "${_zt_zip}")
endforeach()
configure_file("${CMAKE_SOURCE_DIR}/resources/utilities.qrc.in" "${_zt_utilities_dir}/utilities.qrc" @ONLY)
set_source_files_properties("${_zt_utilities_dir}/utilities.qrc" PROPERTIES SKIP_AUTORCC ON)
qt5_add_resources(_zt_utilities_rcc "${_zt_utilities_dir}/utilities.qrc" OPTIONS --format-version 1)
target_sources(ztcore_objects PRIVATE ${_zt_utilities_rcc} ${_zt_utilities_zips})
