# Data built into the program: the installation-data verifying key, the window icons, the
# about-box logo and the build date. The RSA-2048 key pair is made once per build folder (in caps-key/) unless
# VARNEX_CAPS_PUBLIC_KEY names a PEM public key to build in; the private key never leaves the build
# folder and signs the installation data of tests and of the demo installation (tools/sign-caps).
set(VARNEX_CAPS_PUBLIC_KEY "" CACHE FILEPATH
  "PEM public key that verifies the installation data (empty: generate a key pair in the build folder)")

add_executable(varnex_buildgen ${CMAKE_SOURCE_DIR}/cmake/buildgen/buildgen.cpp)
target_compile_options(varnex_buildgen PRIVATE -O2)
target_link_libraries(varnex_buildgen PRIVATE ${MBEDCRYPTO_LIBRARY} ZLIB::ZLIB)

set(VARNEX_CAPS_KEY_DIR ${CMAKE_BINARY_DIR}/caps-key)
if(VARNEX_CAPS_PUBLIC_KEY)
  set(_public_pem ${VARNEX_CAPS_PUBLIC_KEY})
else()
  set(_public_pem ${VARNEX_CAPS_KEY_DIR}/public.pem)
  # The generator is named through $<TARGET_FILE>, which adds no file dependency: rebuilding the
  # generator does not make a new key.
  add_custom_command(OUTPUT ${VARNEX_CAPS_KEY_DIR}/private.pem ${_public_pem}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VARNEX_CAPS_KEY_DIR}
    COMMAND $<TARGET_FILE:varnex_buildgen> keypair ${VARNEX_CAPS_KEY_DIR}/private.pem ${_public_pem}
    COMMENT "Generating the installation-data RSA-2048 key pair")
endif()

set(_builtin_art ${CMAKE_SOURCE_DIR}/art/builtin)
set(_embedded_cpp ${CMAKE_BINARY_DIR}/generated/embedded_data.cpp)
add_custom_command(OUTPUT ${_embedded_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND $<TARGET_FILE:varnex_buildgen> embed ${_embedded_cpp} ui/embedded_data.h
    kCapsPublicKeyGz gzip:public.pem:${_public_pem}
    kFrameIconPng ${_builtin_art}/frameicon.png
    kSmallIconPng ${_builtin_art}/aaaaaaaaa.png
    kAboutLogoPng ${_builtin_art}/aboutlogo.png
  DEPENDS ${_public_pem} ${_builtin_art}/frameicon.png ${_builtin_art}/aaaaaaaaa.png
    ${_builtin_art}/aboutlogo.png varnex_buildgen
  COMMENT "Embedding the installation-data key and the built-in images")
target_sources(varnex_ui PRIVATE ${_embedded_cpp})
target_link_libraries(varnex_ui PUBLIC ${MBEDCRYPTO_LIBRARY})

# The build date, refreshed at every build (the source changes once a day).
set(_build_date_cpp ${CMAKE_BINARY_DIR}/generated/build_date.cpp)
add_custom_target(varnex_build_date
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${_build_date_cpp} -P ${CMAKE_SOURCE_DIR}/cmake/BuildDate.cmake
  BYPRODUCTS ${_build_date_cpp}
  COMMENT "Writing the build date")
target_sources(varnex_ui PRIVATE ${_build_date_cpp})
add_dependencies(varnex_ui varnex_build_date)
