# The plug-in kit: a plug-in is a folder whose CMakeLists.txt calls
#
#   appmgr_add_plugin(NAME target [PACKAGE name] [VERSION version]
#                     SOURCES file... [LIBRARIES library...] [TCL file...] [SHELL])
#
# NAME is the MODULE target, built as lib<NAME>.so in the library folder
# (build/lib) the way the host loads a plug-in: it exports InitApp and
# ExitApp and nothing else, and finds libappmgr beside itself. PACKAGE
# (default NAME) and VERSION (default the project's) name its Tcl package,
# whose entry goes to build/lib/<PACKAGE>/pkgIndex.tcl together with the TCL
# files: "package require PACKAGE" loads the host and the library, then
# sources those files in order, once per interpreter. SHELL makes the appmgr
# shell load the package when its command line names none.
#
# "cmake --install" puts the package in a folder of its own, PACKAGEVERSION
# in XMLAPP_INSTALL_TCLDIR: the library, the TCL files and an entry that
# loads the library from there; the library finds libappmgr in the host's
# folder beside it, and the installed shell reads the entry. A folder that
# sets APPMGR_INSTALL_PLUGINS to OFF (the tests) builds plug-ins that are
# not installed.

# The host's installed package folder, which every plug-in finds libappmgr in.
set(APPMGR_INSTALL_HOST_DIR ${XMLAPP_INSTALL_TCLDIR}/appmgr${PROJECT_VERSION})
set(APPMGR_INSTALL_PLUGINS ON)

# appmgr_install_with_runpath(target RUNTIME|LIBRARY destination build-runpath install-runpath)
#
# Installs target to destination with install-runpath; in the build tree it
# has build-runpath. CMake's own rewrite at install pads the build tree's
# string with empty entries to make room, and the dynamic loader reads an
# empty entry as the working folder: a build-tree shell started in a folder
# holding a libtcl8.6.so would load that, and every start would look for
# each library there first. So the target is linked with build-runpath
# padded to length with trailing slashes, which the loader drops (the same
# one folder, no entry added; a name never ends in a slash, so the linker
# shares no name with the string's tail), and the installed copy is
# rewritten in place after CMake has copied (and stripped) it.
function(appmgr_install_with_runpath target kind destination buildRunpath installRunpath)
  string(LENGTH "${buildRunpath}" length)
  string(LENGTH "${installRunpath}" needed)
  set(padded "${buildRunpath}")
  if(length LESS needed)
    math(EXPR missing "${needed} - ${length}")
    string(REPEAT "/" ${missing} slashes)
    string(APPEND padded "${slashes}")
  endif()
  set_target_properties(${target} PROPERTIES
    BUILD_WITH_INSTALL_RPATH ON
    INSTALL_RPATH "${padded}")
  install(TARGETS ${target} ${kind} DESTINATION ${destination})
  install(CODE "file(RPATH_SET FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
  NEW_RPATH \"${installRunpath}\")")
endfunction()

function(appmgr_add_plugin)
  cmake_parse_arguments(PARSE_ARGV 0 arg "SHELL" "NAME;PACKAGE;VERSION" "SOURCES;LIBRARIES;TCL")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_SOURCES)
    message(FATAL_ERROR "usage: appmgr_add_plugin(NAME target [PACKAGE name] [VERSION version]"
                        " SOURCES file... [LIBRARIES library...] [TCL file...] [SHELL])")
  endif()
  if(NOT arg_PACKAGE)
    set(arg_PACKAGE ${arg_NAME})
  endif()
  if(NOT arg_VERSION)
    set(arg_VERSION ${PROJECT_VERSION})
  endif()
  set(exports ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PluginExports.map)
  set(libraryDir ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
  set(packageDir ${libraryDir}/${arg_PACKAGE})

  add_library(${arg_NAME} MODULE ${arg_SOURCES})
  target_link_libraries(${arg_NAME} PRIVATE appmgr_lib ${arg_LIBRARIES})
  # -z defs: a symbol the plug-in forgot to link fails here, not at LoadApp.
  target_link_options(${arg_NAME} PRIVATE -Wl,--version-script=${exports} -Wl,-z,defs)
  set_target_properties(${arg_NAME} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${libraryDir}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    LINK_DEPENDS ${exports})

  # The Tcl side is copied at configure time; CMake configures again when one
  # of the files changes.
  set(tclNames)
  foreach(file IN LISTS arg_TCL)
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${packageDir}/${name} COPYONLY)
    list(APPEND tclNames ${name})
  endforeach()

  # In the build tree the library sits in the folder above the entry, beside
  # libappmgr; installed, in the entry's own folder.
  set(PLUGIN_PACKAGE ${arg_PACKAGE})
  set(PLUGIN_VERSION ${arg_VERSION})
  set(PLUGIN_HOST_VERSION ${PROJECT_VERSION})
  set(PLUGIN_LIBRARY "$<TARGET_FILE_NAME:${arg_NAME}>")
  string(JOIN " " PLUGIN_TCL_FILES ${tclNames})
  set(templateFile ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/PluginIndex.tcl.in)
  file(READ ${templateFile} template)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${templateFile})
  set(PLUGIN_LIBRARY_DIR "[file dirname $dir]")
  string(CONFIGURE "${template}" index @ONLY)
  file(GENERATE OUTPUT ${packageDir}/pkgIndex.tcl CONTENT "${index}")

  if(APPMGR_INSTALL_PLUGINS)
    set(installDir ${XMLAPP_INSTALL_TCLDIR}/${arg_PACKAGE}${arg_VERSION})
    file(RELATIVE_PATH toHost /${installDir} /${APPMGR_INSTALL_HOST_DIR})
    appmgr_install_with_runpath(${arg_NAME} LIBRARY ${installDir} "$ORIGIN" "$ORIGIN/${toHost}")
    if(arg_TCL)
      install(FILES ${arg_TCL} DESTINATION ${installDir})
    endif()
    set(PLUGIN_LIBRARY_DIR "$dir")
    string(CONFIGURE "${template}" index @ONLY)
    set(installIndex ${CMAKE_CURRENT_BINARY_DIR}/install/${arg_PACKAGE}/pkgIndex.tcl)
    file(GENERATE OUTPUT ${installIndex} CONTENT "${index}")
    install(FILES ${installIndex} DESTINATION ${installDir})
    set_property(TARGET appmgr APPEND PROPERTY APPMGR_INSTALLED_FOLDERS
                 ${arg_PACKAGE}${arg_VERSION})
  endif()

  if(arg_SHELL)
    set_property(TARGET appmgr APPEND PROPERTY APPMGR_SHELL_PACKAGES ${arg_PACKAGE})
  endif()
endfunction()

# appmgr_add_plugin_library(NAME target PACKAGE package [VERSION version]
#                           SOURCES file... [LIBRARIES library...] EXPORTS map)
#
# A library a plug-in loads for itself (dlopen), beside its own library: in
# the library folder when built, in the package's folder when installed,
# finding libappmgr as the plug-in does. EXPORTS is its version script, the
# functions the plug-in looks up in it. So a plug-in keeps what needs a big
# dependency out of the library "package require" loads.
function(appmgr_add_plugin_library)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;PACKAGE;VERSION;EXPORTS" "SOURCES;LIBRARIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_PACKAGE OR NOT arg_SOURCES
     OR NOT arg_EXPORTS)
    message(FATAL_ERROR "usage: appmgr_add_plugin_library(NAME target PACKAGE package"
                        " [VERSION version] SOURCES file... [LIBRARIES library...] EXPORTS map)")
  endif()
  if(NOT arg_VERSION)
    set(arg_VERSION ${PROJECT_VERSION})
  endif()
  get_filename_component(exports ${arg_EXPORTS} ABSOLUTE)

  add_library(${arg_NAME} MODULE ${arg_SOURCES})
  target_link_libraries(${arg_NAME} PRIVATE appmgr_lib ${arg_LIBRARIES})
  target_link_options(${arg_NAME} PRIVATE -Wl,--version-script=${exports} -Wl,-z,defs)
  set_target_properties(${arg_NAME} PROPERTIES
    PREFIX "lib"
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    BUILD_RPATH "$ORIGIN"
    LINK_DEPENDS ${exports})

  if(APPMGR_INSTALL_PLUGINS)
    set(installDir ${XMLAPP_INSTALL_TCLDIR}/${arg_PACKAGE}${arg_VERSION})
    file(RELATIVE_PATH toHost /${installDir} /${APPMGR_INSTALL_HOST_DIR})
    appmgr_install_with_runpath(${arg_NAME} LIBRARY ${installDir} "$ORIGIN" "$ORIGIN/${toHost}")
  endif()
endfunction()
