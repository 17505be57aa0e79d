# `cmake --install build --prefix P`: the game, its resource tree, its icon and its desktop entry. The game finds
# its resources from its own place (bin/../share/zelu-pizza), so the layout under P is fixed and P is free.

install(TARGETS zelu-pizza RUNTIME DESTINATION bin)
install(DIRECTORY ${ZELU_RESOURCES}/ DESTINATION share/zelu-pizza PATTERN ".*" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/assets/shell/Brand/icon.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME zelu-pizza.svg)

set(ZELU_DESKTOP_ENTRY ${PROJECT_SOURCE_DIR}/desktop/zelu-pizza.desktop.in)
install(CODE "
    set(resources \"${ZELU_RESOURCES}\")
    set(entry_template \"${ZELU_DESKTOP_ENTRY}\")
    set(scheme \"${ZELU_LINK_SCHEME}\")
    set(staging \"${PROJECT_BINARY_DIR}/install\")
")
install(CODE [[
    set(share "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share")

    # Each size the bake made, into the icon theme.
    file(GLOB icons "${resources}/Brand/Icons/*.png")
    foreach(icon IN LISTS icons)
        get_filename_component(size "${icon}" NAME_WE)
        file(INSTALL "${icon}" DESTINATION "${share}/icons/hicolor/${size}x${size}/apps" RENAME zelu-pizza.png)
    endforeach()

    # The entry starts the game where it was installed, with the link that the desktop opens as its argument.
    # Quoted as desktop entries quote arguments, so that any prefix will do.
    set(program "${CMAKE_INSTALL_PREFIX}/bin/zelu-pizza")
    foreach(special "\\" "\"" "`" "$")
        string(REPLACE "${special}" "\\${special}" program "${program}")
    endforeach()
    string(REPLACE "\\" "\\\\" program "${program}")
    string(REPLACE "%" "%%" program "${program}")
    file(READ "${entry_template}" entry)
    string(REPLACE "@EXEC@" "\"${program}\"" entry "${entry}")
    string(REPLACE "@SCHEME@" "${scheme}" entry "${entry}")
    file(WRITE "${staging}/zelu-pizza.desktop" "${entry}")
    file(INSTALL "${staging}/zelu-pizza.desktop" DESTINATION "${share}/applications")

    # Straight into a live prefix (not staged for a package), tell the desktop about the link scheme and the icon.
    if("$ENV{DESTDIR}" STREQUAL "")
        find_program(update_desktop_database update-desktop-database)
        if(update_desktop_database)
            execute_process(COMMAND "${update_desktop_database}" -q "${share}/applications")
        endif()
        find_program(update_icon_cache gtk-update-icon-cache)
        if(update_icon_cache)
            execute_process(COMMAND "${update_icon_cache}" -q -t -f "${share}/icons/hicolor" ERROR_QUIET)
        endif()
    endif()
]])
