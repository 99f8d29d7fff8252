# The key and the IV of the encrypted pictures. Both the game and quorlin-tool (which
# encrypts the pictures at build time) read them from here, compiled into
# BaseCode/Resources/ResourceKeys.cpp only. Another build may choose its own:
#   cmake -DQUORLIN_RESOURCE_KEY=<64 hex digits> -DQUORLIN_RESOURCE_IV=<32 hex digits>
set(QUORLIN_RESOURCE_KEY "4ce94adbe9e777d3a42d9000a0f39e91aa9d76a1936b3bc947188ddef9c4432a"
  CACHE STRING "AES-256 key of the encrypted pictures (64 hexadecimal digits)")
set(QUORLIN_RESOURCE_IV "b054a568e204f407656e20b6c61fd66b"
  CACHE STRING "CBC initialisation vector of the encrypted pictures (32 hexadecimal digits)")

quorlin_require_hex(QUORLIN_RESOURCE_KEY 64)
quorlin_require_hex(QUORLIN_RESOURCE_IV 32)

# BaseCode/CMakeLists.txt compiles them into BaseCode/Resources/ResourceKeys.cpp.

# quorlin_build_resources(): the build's resource folder, ${CMAKE_BINARY_DIR}/Resources,
# a copy of Resources/ in which every ".png" file (any case) is encrypted by
# `quorlin-tool encrypt`, so the game run from the build reads its pictures through
# the decrypting reader. The committed pictures stay plain.
function(quorlin_build_resources)
  set(src ${CMAKE_SOURCE_DIR}/Resources)
  set(dst ${CMAKE_BINARY_DIR}/Resources)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/*)
  set(outputs)
  foreach(rel ${files})
    set(in ${src}/${rel})
    set(out ${dst}/${rel})
    get_filename_component(out_dir ${out} DIRECTORY)
    if(rel MATCHES "\\.[pP][nN][gG]$")
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND quorlin-tool encrypt ${in} ${out}
        DEPENDS quorlin-tool ${in}
        COMMENT "Encrypting ${rel}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E copy ${in} ${out}
        DEPENDS ${in} VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()
  add_custom_target(quorlin_resources ALL DEPENDS ${outputs})
  set(QUORLIN_BUILD_RESOURCE_DIR ${dst} PARENT_SCOPE)
endfunction()
