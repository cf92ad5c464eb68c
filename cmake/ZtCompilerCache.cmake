# ccache with paths relative to the checkout, so that a clone in another folder
# reuses the cache (the cache itself lives outside the checkout).
find_program(ZT_CCACHE ccache)
if(ZT_CCACHE)
  set(_zt_ccache_env
    CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime)
  if(DEFINED ENV{CCACHE_DIR})
    list(APPEND _zt_ccache_env CCACHE_DIR=$ENV{CCACHE_DIR})
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_zt_ccache_env} ${ZT_CCACHE})
endif()
# __FILE__ (in Q_ASSERT, qDebug's context and the test macros) names a source
# by its path inside the checkout, so that the objects of two clones are alike.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=")
endif()
