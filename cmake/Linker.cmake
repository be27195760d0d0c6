# The build links some fifty programs, each with the sanitizers' runtimes in CI: a faster linker
# than GNU ld is taken where one is installed (lld, or gold, which comes with binutils).
include(CheckLinkerFlag)
foreach(linker lld gold)
  check_linker_flag(CXX "-fuse-ld=${linker}" VELMORA_HAVE_LINKER_${linker})
  if(VELMORA_HAVE_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()
