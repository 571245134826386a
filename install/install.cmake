# What `cmake --install` puts under the prefix: the two programs, the sample
# issue (and the web page, where it was built), the manual pages, the
# desktop entry with its icons and file type, the metainfo, and the bash
# completion.
include(GNUInstallDirs)

# The installed reader finds its sample issue and page from its own place.
file(RELATIVE_PATH ORM_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/ormnews)
file(CONFIGURE OUTPUT ${ORM_GENERATED_DIR}/install_places.h
  CONTENT "#pragma once\n#define ORM_DATA_FROM_BIN \"@ORM_DATA_FROM_BIN@\"\n" @ONLY)

# The sample issue, packed from issue/ at build time.
file(GLOB_RECURSE ORM_ISSUE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/issue/*)
set(ORM_SAMPLE_ISSUE ${CMAKE_BINARY_DIR}/share/ormnews/NEWS0009.ORM)
add_custom_command(OUTPUT ${ORM_SAMPLE_ISSUE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/ormnews
  COMMAND ormtool pack ${CMAKE_SOURCE_DIR}/issue -o ${ORM_SAMPLE_ISSUE}
  DEPENDS ormtool ${ORM_ISSUE_SOURCES}
  COMMENT "Packing the sample issue"
  VERBATIM)
add_custom_target(orm_sample_issue ALL DEPENDS ${ORM_SAMPLE_ISSUE})

# The icons, drawn from the title picture at the usual sizes.
add_executable(icongen ${CMAKE_SOURCE_DIR}/tools/icongen/icongen.cpp)
target_link_libraries(icongen PRIVATE ormformats)
target_compile_options(icongen PRIVATE ${ORM_WARNINGS})
set(ORM_ICON_SIZES 16 22 24 32 48 64 128 256)
set(ORM_ICON_DIR ${CMAKE_BINARY_DIR}/share/icons/hicolor)
set(ORM_ICONS "")
foreach(size IN LISTS ORM_ICON_SIZES)
  list(APPEND ORM_ICONS ${ORM_ICON_DIR}/${size}x${size}/apps/ormnews.png)
endforeach()
add_custom_command(OUTPUT ${ORM_ICONS}
  COMMAND icongen ${ORM_ART_DIR}/title.png ${ORM_ICON_DIR} ${ORM_ICON_SIZES}
  DEPENDS icongen ${ORM_ART_DIR}/title.png
  COMMENT "Drawing the icons from the title picture"
  VERBATIM)
add_custom_target(orm_icons ALL DEPENDS ${ORM_ICONS})

install(TARGETS ormnews ormtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ORM_SAMPLE_ISSUE} DESTINATION ${CMAKE_INSTALL_DATADIR}/ormnews)
# The web page, beside the sample, where this build made it.
if(ORM_WEB_BUILD)
  install(FILES ${ORM_WEB_BUILD_DIR}/ormnews.html DESTINATION ${CMAKE_INSTALL_DATADIR}/ormnews OPTIONAL)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/docs/man/ormnews.1 ${CMAKE_SOURCE_DIR}/docs/man/ormtool.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(DIRECTORY ${ORM_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
# What software centres list the reader by.
install(FILES ${CMAKE_SOURCE_DIR}/install/org.ormnews.ormnews.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/install/ormnews-mime.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ormnews.xml)
# bash-completion reads completions from share/ under the user's XDG data
# folder and each folder of XDG_DATA_DIRS (/usr/local/share and /usr/share
# when unset); another prefix is told how to have them read.
set(ORM_BASH_COMPLETION_DIR ${CMAKE_INSTALL_DATADIR}/bash-completion/completions CACHE STRING
  "Where the bash completions go, under the prefix unless absolute")
foreach(command IN ITEMS ormnews ormtool)
  install(FILES ${CMAKE_SOURCE_DIR}/install/completion.bash
    DESTINATION ${ORM_BASH_COMPLETION_DIR} RENAME ${command})
endforeach()
if(NOT IS_ABSOLUTE ${ORM_BASH_COMPLETION_DIR})
  install(CODE "set(ORM_COMPLETION_DATADIR \"${CMAKE_INSTALL_DATADIR}\")")
  install(SCRIPT ${CMAKE_SOURCE_DIR}/install/completion-note.cmake)
endif()

# The desktop entry names the installed program and sample issue by their
# full paths, so it is written when the prefix is known: at install time,
# where --prefix may have changed it. Each destination has its own copy, so
# that installs into two places at once do not mix them up.
install(CODE "
  set(ORM_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  set(ORM_DATADIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${CMAKE_BINARY_DIR}/install/\${destination}/ormnews.desktop\")
  configure_file(\"${CMAKE_SOURCE_DIR}/install/ormnews.desktop.in\" \"\${entry}\" @ONLY)
  file(INSTALL \"\${entry}\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  file(REMOVE_RECURSE \"${CMAKE_BINARY_DIR}/install/\${destination}\")
")
