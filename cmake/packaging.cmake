# Installs the program and describes its Debian package (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS vorla RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The module of windows in the program's private folder, where the program looks for
# it; a module that nothing links to needs no SONAME, and a library is not run.
install(TARGETS vorla_gui LIBRARY DESTINATION ${VORLA_GUI_MODULE_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The compiler's version note is of no use at run time; Debian's own packages drop it too.
if(CMAKE_OBJCOPY)
    foreach(installed ${CMAKE_INSTALL_BINDIR}/vorla ${VORLA_GUI_MODULE_DIR}/vorla-gui${CMAKE_SHARED_MODULE_SUFFIX})
        install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\" COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vorla)
set(CPACK_PACKAGE_VENDOR "Vorla")
set(CPACK_PACKAGE_CONTACT "Vorla developers <dev@vorla.example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders are 755 whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Where Debian keeps its calculators.
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Liberation Sans stands in for the Arial that the window asks for. The register's
# SQLite driver is a plugin that Qt loads by name, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libqt6sql6-sqlite")
# Without Qt's Wayland plugin a Wayland-only session has no window system for the program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "liquid volume and volume table of a horizontal capsule tank")
# CPack indents each line and turns the empty one into a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vorla works out how much liquid lies in a horizontal capsule tank, a lying
cylinder closed at each end by a rounded end, and keeps a register of tanks
with their readings and their daily stock book.

The calculator takes the length and the radius of the cylinder, the height of
the liquid and the radius of the ends in centimetres, and gives the volume in
litres, rounded to one decimal place. It warns when the liquid height is more
than the diameter.

The volume table lists the litres, the percentage full and the space left at
every dip height, for ends of their real shape (half spheres, elliptical,
torispherical, dished, conical or flat) and a tank that lies level or tilted.
It reads the litres for a dip, gives the height for a volume and the heights
at 80, 90 and 95 % and at the safe fill, and saves the table as CSV or as a
wall chart on A4, F4 or Letter, as PDF or printed. vorla --table writes either
file from the command line, with no display.

The tank register keeps named tanks, their official tables and every
reading in one SQLite file: a wet dip, an ullage or a roof sensor's
distance turned into the liquid height, litres, water, litres at 15
degrees C (ASTM D1250-80 or API MPMS 11.1-2004) and mass. Nothing
recorded is changed: corrections are new rows, and a hash chain shows a
row changed by another tool. The window Daftar Tangki shows the tanks with
their last readings and takes new ones; vorla read, vorla tank, vorla
readings, vorla check and vorla backup work from the command line.

The stock book of each tank adds deliveries and sales to its readings day by
day: vorla sales, vorla deliver (checked against the delivery note, with a
receipt as PDF), vorla close and vorla book (the month as CSV, or as PDF with
the variance against the site's monthly limit).

The windows speak Indonesian and read and write numbers the way the locale
does.")
include(CPack)
