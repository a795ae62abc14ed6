function(pelotrix_warnings target)
  # -Wshadow=local is GCC's; clang (the fuzz preset) has no exact counterpart.
  # GCC 12 reports -Wrestrict inside libstdc++'s string code at -O2 and above for ordinary
  # concatenations (a known false positive), so optimised GCC builds leave it out.
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-restrict>
    -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(PELOTRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
