# What `cmake --install` puts where, and the Debian package made from it (`make package`).
#
# Learners start the launcher, installed as bin/velmo: it seeds their working folder with the default
# tables from share/velmo/data and then starts the real program, which lives out of PATH in
# libexec/velmo/velmo because on its own it only works inside a prepared working folder.
include(GNUInstallDirs)

set(VELMO_LIBEXEC_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velmo)
set(VELMO_DATA_DIR ${CMAKE_INSTALL_DATADIR}/velmo/data)

install(TARGETS velmo RUNTIME DESTINATION ${VELMO_LIBEXEC_DIR})
# The modules a feature opens on first use, in the program's own folder as in the build tree.
install(TARGETS velmo-phone velmo-voice velmo-sound velmo-printer velmo-charts velmo-log LIBRARY DESTINATION ${VELMO_LIBEXEC_DIR}/modules)

# The launcher finds the program and the tables relative to itself, so that one package works under
# any prefix and in a throw-away root. Its two path lines are rewritten for the folders chosen here.
set(launcher_source ${PROJECT_SOURCE_DIR}/scripts/velmo-launch.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${launcher_source})
file(READ ${launcher_source} launcher)
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_BINDIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE bin_dir)
cmake_path(ABSOLUTE_PATH VELMO_LIBEXEC_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE libexec_dir)
cmake_path(ABSOLUTE_PATH VELMO_DATA_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE data_dir)
file(RELATIVE_PATH binary_from_bin ${bin_dir} ${libexec_dir}/velmo)
file(RELATIVE_PATH data_from_bin ${bin_dir} ${data_dir})
foreach(line installed_binary installed_data)
  if(NOT launcher MATCHES "\n${line}=[^\n]*\n")
    message(FATAL_ERROR "scripts/velmo-launch.sh lost its '${line}=' line, which the install rewrites")
  endif()
endforeach()
string(REGEX REPLACE "\ninstalled_binary=[^\n]*\n" "\ninstalled_binary=${binary_from_bin}\n" launcher "${launcher}")
string(REGEX REPLACE "\ninstalled_data=[^\n]*\n" "\ninstalled_data=${data_from_bin}\n" launcher "${launcher}")
file(WRITE ${PROJECT_BINARY_DIR}/packaging/velmo "${launcher}")
# bin/velmo must end up the launcher even where an earlier rule put the program itself there: install
# skips a file whose time matches the old one's to the second, so the old one goes first.
install(CODE "file(REMOVE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmo\")")
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/velmo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/99.txt ${PROJECT_SOURCE_DIR}/data/999.txt DESTINATION ${VELMO_DATA_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/velmo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VELMO_APP_ID}.svg)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELMO_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package. Library dependencies come from dpkg-shlibdeps; what the program loads at run time
# without linking it (the window-system, SVG and SQLite driver plugins, the fonts it names) is listed by
# hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmo)
set(CPACK_PACKAGE_VENDOR "The Velmo developers")
set(CPACK_PACKAGE_CONTACT "The Velmo developers <velmo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trainer for the mnemonic coding of numbers (in Russian)")
# Debian wants the long description in lines shorter than 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Velmo drills the mnemonic code of numbers: every digit becomes a pair\n\
of Russian consonants, every number from 00 to 99 and from 000 to 999 an\n\
image word, and every phone number a short line of pictures. Learners\n\
keep their own image tables and memorise their contacts' numbers at\n\
memory places (loci). The user interface is in Russian.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/velmo/velmo")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Charts library of the statistics window, libphonenumber (grouping imported numbers) and Qt Print
# Support (printed sheets; its package brings the CUPS printer plugin) are linked, so dpkg-shlibdeps finds
# them as well; they are named here too, so that the package check can insist on them whatever
# dpkg-shlibdeps makes of the build.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, libqt6sql6-sqlite, libqt6charts6, libphonenumber8, libqt6printsupport6, libqt6multimedia6, espeak-ng-data, fonts-liberation2, qt6-translations-l10n")
# The image-word suggestions read the Russian spelling dictionary; the drills work without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-ru")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
