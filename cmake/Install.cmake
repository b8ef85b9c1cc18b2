# What an install adds beside the program and its assets, for a desktop: the menu entry and the icons,
# where the freedesktop menus look for them; and CPack's Debian package of the whole.

# Each size the art generator draws (Icon/N.png, its list in tools/artgen/Art.h) goes where the hicolor
# theme looks for it; read at install time, when the generator has run.
install(CODE "
  file(GLOB icons \"${BB_GENERATED_ASSETS}/Icon/*.png\")
  if(NOT icons)
    message(FATAL_ERROR \"no icons in ${BB_GENERATED_ASSETS}/Icon: the art generator has not run\")
  endif()
  foreach(icon IN LISTS icons)
    get_filename_component(size \"\${icon}\" NAME_WE)
    file(INSTALL \"\${icon}\" DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/\${size}x\${size}/apps\"
         RENAME block-bastion.png)
  endforeach()
")

# The entry is written at install time, when the prefix is known (cmake/DesktopEntry.cmake).
set(BB_DESKTOP_OUT "${CMAKE_BINARY_DIR}/packaging/block-bastion.desktop")
install(CODE "
  set(BB_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/block-bastion.desktop.in\")
  set(BB_LANGUAGE_CSV \"${BB_SOURCE_ASSETS}/CSV/Language.csv\")
  set(BB_DESKTOP_OUT \"${BB_DESKTOP_OUT}\")
  set(BB_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/DesktopEntry.cmake\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"${BB_DESKTOP_OUT}\")
")

# `cpack` in the build folder: block-bastion_VERSION_ARCH.deb, installing under /usr. DESTDIR staging keeps
# CMAKE_INSTALL_PREFIX at /usr while it installs, so the menu entry names /usr/bin/block-bastion.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME block-bastion)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Block Bastion")
set(CPACK_PACKAGE_CONTACT "Block Bastion developers <support@block-bastion.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle merge game with a brick-breaking battle")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Buy tanks, merge two of a level into the next, and put your best five in the \
battle, where they fire on\n rows of bricks sliding down the lane. A portrait-mode idle game for the desktop.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
# The program ships stripped; its debug information goes to block-bastion-dbgsym, found by build id
# where the crash reports' libdw looks for it (/usr/lib/debug), as Debian splits its own packages.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What it opens at run time besides its libraries: the fonts (src/engine/render/Fonts.cpp) and the
# certificates an https server is checked against.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei, ca-certificates")
include(CPack)
