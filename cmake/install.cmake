# Installing and packaging: the executable, its content, a desktop entry and an icon. The installed
# game finds its assets at ../share/hoprace/assets from its own path.
include(GNUInstallDirs)

install(TARGETS hoprace RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS hoprace_window LIBRARY DESTINATION lib/hoprace)
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hoprace/assets
        PATTERN "README.md" EXCLUDE)
install(FILES packaging/hoprace.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/hoprace.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME hoprace)
set(CPACK_PACKAGE_VENDOR "Hop Race developers")
# The package's Maintainer: the address the project's commits are made under; a distributor sets their own.
set(HOPRACE_MAINTAINER "Hop Race maintainers <maintainers@users.noreply.c-seed-9de88450.example>"
    CACHE STRING "Maintainer field of the .deb")
set(CPACK_PACKAGE_CONTACT "${HOPRACE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HOPRACE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A 3D racing game along lanes of numbered blocks")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Dependencies come from the shared libraries the executable links (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with DejaVu, found at run time rather than linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
