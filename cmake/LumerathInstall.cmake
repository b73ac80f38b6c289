# What `cmake --install` puts under the prefix, and the package an app's CMake finds with
# find_package(Lumerath):
#   Lumerath::game          every layer of the game (app, screens, round, logic, UI, net, data,
#                           platform, engine); a host adds one backend below
#   Lumerath::engine_null   headless devices; Lumerath::engine_sdl the SDL2 ones (SDL builds)
#   Lumerath::platform_testing  the recording host services for an app's own tests
#   Lumerath::phone         liblumerath.so, the game as a Java host loads it (where a JDK was found)
#   Lumerath::<layer>       each layer on its own (engine, data, net, ...), named without "lumerath_"
# Headers keep their paths under src/, so an app includes "engine/director.h" as the game does.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(LUMERATH_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumerath)
set(LUMERATH_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/lumerath)

add_library(lumerath_game INTERFACE)
target_link_libraries(lumerath_game INTERFACE lumerath_app)
# A sanitizer build's libraries need the sanitizer's runtime in the app too.
get_directory_property(lumerath_link_options DIRECTORY ${CMAKE_SOURCE_DIR} LINK_OPTIONS)
target_link_options(lumerath_game INTERFACE ${lumerath_link_options})

# Every layer's library (lumerath_library) and the phone library.
get_property(lumerath_installed_targets GLOBAL PROPERTY LUMERATH_LIBRARIES)
list(APPEND lumerath_installed_targets lumerath_game)
if(TARGET lumerath_jni)
  list(APPEND lumerath_installed_targets lumerath_jni)
endif()
foreach(target IN LISTS lumerath_installed_targets)
  string(REGEX REPLACE "^lumerath_" "" export_name ${target})
  if(target STREQUAL "lumerath_jni")
    set(export_name phone)
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
endforeach()

install(TARGETS ${lumerath_installed_targets} EXPORT LumerathTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  INCLUDES DESTINATION ${LUMERATH_INSTALL_INCLUDEDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/src/ DESTINATION ${LUMERATH_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(EXPORT LumerathTargets NAMESPACE Lumerath:: DESTINATION ${LUMERATH_INSTALL_CMAKEDIR})

# The config file finds again the libraries the exported targets name.
get_property(LUMERATH_PACKAGE_DEP_DEFINITIONS GLOBAL PROPERTY LUMERATH_PACKAGE_DEP_DEFINITIONS)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LumerathConfig.cmake.in
  ${CMAKE_BINARY_DIR}/LumerathConfig.cmake INSTALL_DESTINATION ${LUMERATH_INSTALL_CMAKEDIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/LumerathConfigVersion.cmake
  VERSION 1.0 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/LumerathConfig.cmake ${CMAKE_BINARY_DIR}/LumerathConfigVersion.cmake
  DESTINATION ${LUMERATH_INSTALL_CMAKEDIR})
