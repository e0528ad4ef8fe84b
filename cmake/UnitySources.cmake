# Compiles a library's sources in batches: each batch is one translation unit that includes up to
# `batch` .cpp files of one top folder of src/, so the headers they share are read and their
# templates instantiated once per batch instead of once per file.
#
# CMake's own unity build names the sources by absolute path, which puts the checkout's folder
# into every object (__FILE__) and keeps ccache from reusing them in another clone. These batch
# files include the sources by their path under src/ instead. Each top-level folder starts batches
# of its own, named after it, so a file added or removed changes only the batches of its own folder
# and the objects of every other folder stay in the cache; `prefix` keeps the batches of two targets
# apart. Files that declare the same file-scope name go into different batches (cmake/batches.py,
# which the tests' batches use too).
function(tavikorn_unity_sources out_var batch root prefix)
  set(files "")
  foreach(src IN LISTS ARGN)
    if(src MATCHES "\\.cpp$")
      list(APPEND files ${src})
    endif()
  endforeach()
  list(SORT files)

  set(tops "")
  foreach(src IN LISTS files)
    file(RELATIVE_PATH rel ${root} ${src})
    string(REGEX REPLACE "/.*" "" top ${rel})
    if(NOT top IN_LIST tops)
      list(APPEND tops ${top})
      set(files_${top} "")
    endif()
    list(APPEND files_${top} ${src})
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
  endforeach()

  set(result "")
  foreach(top IN LISTS tops)
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/batches.py
        ${CMAKE_BINARY_DIR}/unity ${prefix}_${top} ${root} ${batch} ${files_${top}}
      OUTPUT_VARIABLE batches OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" batches "${batches}")
    list(APPEND result ${batches})
  endforeach()
  # The batches are remade when a source of theirs is added, removed or renamed (the glob's
  # CONFIGURE_DEPENDS) or when the packing changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/batches.py)
  # GCC takes an included .cpp for a header and warns about its file-local types in coroutine
  # frames; each source is still included exactly once.
  set_source_files_properties(${result} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
