function(pelotrix_warnings target)
  # -Wshadow=local is GCC's; clang (the fuzz preset) has no exact counterpart.
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(PELOTRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
