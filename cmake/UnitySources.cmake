# Compiles a library's sources in batches: each batch is one translation unit that includes up to
# `batch` .cpp files that are neighbours by path, so the headers they share are read and their
# templates instantiated once per batch instead of once per file.
#
# CMake's own unity build names the sources by absolute path, which puts the checkout's folder
# into every object (__FILE__) and keeps ccache from reusing them in another clone. These batch
# files include the sources by their path under src/ instead. Each top-level folder starts batches
# of its own, named after it, so a file added or removed changes only the later batches of its own
# folder and the objects of every other folder stay in the cache; `prefix` keeps the batches of two
# targets apart.
function(tavikorn_unity_sources out_var batch root prefix)
  set(files "")
  foreach(src IN LISTS ARGN)
    if(src MATCHES "\\.cpp$")
      file(RELATIVE_PATH rel ${root} ${src})
      list(APPEND files ${rel})
    endif()
  endforeach()
  list(SORT files)

  set(result "")
  set(n 0)
  set(index 0)
  set(content "")
  set(group "")
  foreach(rel IN LISTS files)
    string(REGEX REPLACE "/.*" "" top ${rel})
    if(NOT top STREQUAL group)
      if(n GREATER 0)
        set(out ${CMAKE_BINARY_DIR}/unity/${prefix}_${group}_${index}.cpp)
        file(CONFIGURE OUTPUT ${out} CONTENT "${content}")
        list(APPEND result ${out})
      endif()
      set(group ${top})
      set(index 0)
      set(n 0)
      set(content "")
    endif()
    string(APPEND content "#include \"${rel}\"\n")
    set_source_files_properties(${root}/${rel} PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR n "${n} + 1")
    if(n EQUAL batch)
      set(out ${CMAKE_BINARY_DIR}/unity/${prefix}_${group}_${index}.cpp)
      file(CONFIGURE OUTPUT ${out} CONTENT "${content}")
      list(APPEND result ${out})
      math(EXPR index "${index} + 1")
      set(n 0)
      set(content "")
    endif()
  endforeach()
  if(n GREATER 0)
    set(out ${CMAKE_BINARY_DIR}/unity/${prefix}_${group}_${index}.cpp)
    file(CONFIGURE OUTPUT ${out} CONTENT "${content}")
    list(APPEND result ${out})
  endif()
  # GCC takes an included .cpp for a header and warns about its file-local types in coroutine
  # frames; each source is still included exactly once.
  set_source_files_properties(${result} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
