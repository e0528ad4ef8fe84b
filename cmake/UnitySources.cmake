# Compiles a library's sources in batches: each batch is one translation unit that includes
# up to `batch` neighbouring .cpp files of one folder, so the headers they share are read and
# their templates instantiated once per batch instead of once per file.
#
# CMake's own unity build names the sources by absolute path, which puts the checkout's folder
# into every object (__FILE__) and keeps ccache from reusing them in another clone. These batch
# files include the sources by their path under src/ instead, and a batch changes only when its
# own folder gains or loses a file. `prefix` keeps the batches of two targets apart.
function(tavikorn_unity_sources out_var batch root prefix)
  set(by_dir "")
  foreach(src IN LISTS ARGN)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${root} ${src})
    get_filename_component(dir ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${dir}" key)
    list(APPEND files_${key} ${rel})
    list(APPEND by_dir ${key})
  endforeach()
  list(REMOVE_DUPLICATES by_dir)

  set(result "")
  foreach(key IN LISTS by_dir)
    list(SORT files_${key})
    set(n 0)
    set(index 0)
    set(content "")
    foreach(rel IN LISTS files_${key})
      string(APPEND content "#include \"${rel}\"\n")
      set_source_files_properties(${root}/${rel} PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR n "${n} + 1")
      if(n EQUAL batch)
        set(out ${CMAKE_BINARY_DIR}/unity/${prefix}/${key}_${index}.cpp)
        file(CONFIGURE OUTPUT ${out} CONTENT "${content}")
        list(APPEND result ${out})
        math(EXPR index "${index} + 1")
        set(n 0)
        set(content "")
      endif()
    endforeach()
    if(n GREATER 0)
      set(out ${CMAKE_BINARY_DIR}/unity/${prefix}/${key}_${index}.cpp)
      file(CONFIGURE OUTPUT ${out} CONTENT "${content}")
      list(APPEND result ${out})
    endif()
  endforeach()
  # GCC takes an included .cpp for a header and warns about its file-local types in coroutine
  # frames; each source is still included exactly once.
  set_source_files_properties(${result} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
