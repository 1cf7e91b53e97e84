# The Debian packages as a player's system gets them: cpack makes the game's and the engine's
# from the build. The game's file list holds the launcher, the program, every sprite and sound,
# the font's link, the menu entry (valid for desktop-file-validate), the icons at their sizes,
# the AppStream metainfo (valid for appstreamcli), the manual page, the copyright and the
# changelog; lintian finds no error, no warning and no hardening note in either package; and
# dpkg installs both into a throwaway root, upgrades the game, removes it and installs it
# again, with a player's results untouched. The launcher's refusals run from there: a data
# folder that cannot be made, a relative home, a link that cannot be made and a font that is
# gone each stop it with one message that says why, before the game starts; a home whose path
# looks like an option is still a home. The unpacked root stays in WORK_DIR/root for the tests
# that play the installed game and build against the installed engine.
#
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -DRUN_DIR=... -P CheckDebianPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/ScriptSupport.cmake)
require_variables(BUILD_DIR WORK_DIR RUN_DIR)

set(root ${WORK_DIR}/root)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/package)

run("Making the packages" cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake
    -B ${WORK_DIR}/package)
foreach(package zavronis liborvane-dev)
    file(GLOB found ${WORK_DIR}/package/${package}_*_amd64.deb)
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "cpack left no single ${package}_<version>_amd64.deb in ${WORK_DIR}/package")
    endif()
    set(${package}_deb ${found})
endforeach()
set(deb ${zavronis_deb})

# --- The file list -------------------------------------------------------------------------
execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot read ${deb}")
endif()
set(expected
    usr/games/zavronis usr/lib/games/zavronis/zavronis
    "usr/share/games/zavronis/ov-font.ttf -> ../../fonts/truetype/dejavu/DejaVuSansMono.ttf"
    usr/share/applications/zavronis.desktop usr/share/man/man6/zavronis.6.gz
    usr/share/metainfo/invalid.orvane.zavronis.metainfo.xml usr/share/lintian/overrides/zavronis
    usr/share/doc/zavronis/copyright usr/share/doc/zavronis/changelog.gz)
set(icon_sizes 16 24 32 48 64 128 256)
foreach(size ${icon_sizes})
    list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/zavronis.png)
endforeach()
foreach(folder sprites sounds)
    file(GLOB assets RELATIVE ${RUN_DIR} ${RUN_DIR}/${folder}/*)
    if(assets STREQUAL "")
        message(FATAL_ERROR "The run directory ${RUN_DIR} has no ${folder}")
    endif()
    foreach(asset ${assets})
        list(APPEND expected usr/share/games/zavronis/${asset})
    endforeach()
endforeach()
set(missing)
foreach(entry ${expected})
    string(FIND "${listing}" " ./${entry}\n" at)
    if(at EQUAL -1)
        list(APPEND missing ${entry})
    endif()
endforeach()
if(missing)
    string(REPLACE ";" "\n  " missing "${missing}")
    message(FATAL_ERROR "The package lacks:\n  ${missing}\nIt holds:\n${listing}")
endif()

# --- What the files hold -------------------------------------------------------------------
set(unpacked ${WORK_DIR}/unpacked)
run("Unpacking the package" dpkg-deb --raw-extract ${deb} ${unpacked})
run("Validating the menu entry" desktop-file-validate
    ${unpacked}/usr/share/applications/zavronis.desktop)
file(READ ${unpacked}/usr/share/applications/zavronis.desktop desktop)
foreach(line "Categories=Game;ArcadeGame;" "Icon=zavronis" "Terminal=false" "Exec=zavronis")
    if(NOT desktop MATCHES "\n${line}\n")
        message(FATAL_ERROR "The menu entry lacks ${line}:\n${desktop}")
    endif()
endforeach()

run("Validating the AppStream metainfo" appstreamcli validate --pedantic --no-net
    ${unpacked}/usr/share/metainfo/invalid.orvane.zavronis.metainfo.xml)

# A PNG's width and height are the big-endian words at bytes 16 and 20.
foreach(size ${icon_sizes})
    set(icon ${unpacked}/usr/share/icons/hicolor/${size}x${size}/apps/zavronis.png)
    file(READ ${icon} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    math(EXPR word "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" word "${word}")
    string(LENGTH "${word}" digits)
    math(EXPR pad "8 - ${digits}")
    string(REPEAT "0" ${pad} zeros)
    set(want "${zeros}${word}${zeros}${word}")
    string(TOLOWER "${want}" want)
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL want)
        message(FATAL_ERROR "${icon} is not a ${size} x ${size} PNG (header ${header})")
    endif()
endforeach()

execute_process(COMMAND man --warnings -l ${unpacked}/usr/share/man/man6/zavronis.6.gz
    OUTPUT_VARIABLE page ERROR_VARIABLE warnings RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "The manual page does not render cleanly (${result}):\n${warnings}")
endif()
foreach(heading CONTROLS FILES ENVIRONMENT "Name entry" Leaderboard leaderboard.txt
        orvane.log XDG_DATA_HOME ZAVRONIS_SEED ZAVRONIS_REPLAY)
    string(FIND "${page}" "${heading}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "The manual page does not mention ${heading}")
    endif()
endforeach()

# The licence: the project's own, in the copyright's own terms.
file(READ ${unpacked}/usr/share/doc/zavronis/copyright copyright)
foreach(line "Files: \\*\nCopyright: 2026 The Orvane and ZAVRONIS developers\nLicense: Zlib\n"
        "\nLicense: Zlib\n This software is provided 'as-is'")
    if(NOT copyright MATCHES "${line}")
        message(FATAL_ERROR "The copyright lacks '${line}':\n${copyright}")
    endif()
endforeach()

# --- lintian: its notes are shown; errors, warnings and hardening notes fail ---------------
execute_process(COMMAND lintian --allow-root --display-info ${deb} ${liborvane-dev_deb}
    OUTPUT_VARIABLE tags ERROR_VARIABLE tags)
message(STATUS "lintian:\n${tags}")
if(tags MATCHES "(^|\n)[EW]: " OR tags MATCHES "hardening-")
    message(FATAL_ERROR "lintian reports errors, warnings or hardening notes:\n${tags}")
endif()

# --- dpkg into a throwaway root ------------------------------------------------------------
# The root has dpkg's database and this package alone: the libraries and the font it depends
# on are the host's, which the test command's setup installs, so dpkg is told not to check
# them (--force-depends) and the installed font link is pointed at the host's font.
file(MAKE_DIRECTORY ${root}/var/lib/dpkg/info ${root}/var/lib/dpkg/updates)
file(TOUCH ${root}/var/lib/dpkg/status)
set(dpkg dpkg --root=${root} --force-depends --force-not-root --log=${WORK_DIR}/dpkg.log)
# A player's results live in their home, which neither an upgrade nor a removal touches.
set(results ${WORK_DIR}/homes/player/.local/share/zavronis/leaderboard.txt)
file(WRITE ${results} "12 OLD HAND\n")
run("Installing the package" ${dpkg} --install ${deb})
run("Upgrading the package over itself" ${dpkg} --install ${deb})
run("Removing the package" ${dpkg} --purge zavronis)
if(EXISTS ${root}/usr/games/zavronis)
    message(FATAL_ERROR "dpkg --purge left ${root}/usr/games/zavronis")
endif()
file(READ ${results} kept)
if(NOT kept STREQUAL "12 OLD HAND\n")
    message(FATAL_ERROR "Upgrading and removing the package changed ${results}: ${kept}")
endif()
run("Installing the package again" ${dpkg} --install ${deb})
run("Installing the engine's package" ${dpkg} --install ${liborvane-dev_deb})
execute_process(COMMAND dpkg --root=${root} --status zavronis OUTPUT_VARIABLE status)
if(NOT status MATCHES "Status: install ok installed")
    message(FATAL_ERROR "dpkg does not list zavronis as installed:\n${status}")
endif()
file(MAKE_DIRECTORY ${root}/usr/share/fonts/truetype/dejavu)
file(CREATE_LINK /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
    ${root}/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf SYMBOLIC)

# --- The launcher's refusals ---------------------------------------------------------------
set(launcher ${root}/usr/games/zavronis)
set(homes ${WORK_DIR}/homes)
# Runs the launcher from the homes' folder with `environment`; it must exit with 1 and one
# line on stderr that holds `said`. With `game` the game must have started and said that;
# without, no game may have started (no log anywhere under the homes).
function(run_launcher what said game)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME
        DISPLAY=:nowhere ${ARGN} ${launcher} WORKING_DIRECTORY ${homes}
        RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(REGEX MATCHALL "\n" breaks "${err}")
    list(LENGTH breaks lines)
    string(FIND "${err}" "${said}" named)
    file(GLOB_RECURSE logs ${homes}/*orvane.log)
    if(NOT result EQUAL 1 OR NOT lines EQUAL 1 OR named EQUAL -1 OR (logs AND NOT game)
            OR (game AND NOT logs))
        message(FATAL_ERROR "With ${what} the launcher gave ${result}, stderr:\n${err}"
            "expected one line that holds '${said}', and ${game} game (logs: ${logs})")
    endif()
endfunction()
function(expect_refusal what said)
    run_launcher("${what}" "${said}" "" ${ARGN})
endfunction()

expect_refusal("HOME unset" ".local/share/zavronis")
file(MAKE_DIRECTORY ${homes}/file-in-place/.local/share)
file(WRITE ${homes}/file-in-place/.local/share/zavronis "not a folder\n")
expect_refusal("a file in the folder's place" ${homes}/file-in-place/.local/share/zavronis
    HOME=${homes}/file-in-place)
# A read-only home: a read-only bind mount in a mount namespace of the test's own, since
# file modes do not stop root.
set(readonly ${homes}/read-only)
file(MAKE_DIRECTORY ${readonly})
execute_process(COMMAND unshare -rm true RESULT_VARIABLE namespaces)
if(namespaces EQUAL 0)
    expect_refusal("a read-only home" ${readonly}/.local/share/zavronis HOME=${readonly}
        unshare -rm sh -c "mount --bind -o ro \"$1\" \"$1\" && exec \"$2\"" sh ${readonly})
    # A link that cannot be made: a data folder with no room left, a tmpfs of one inode.
    set(full ${homes}/full/.local/share/zavronis)
    file(MAKE_DIRECTORY ${full})
    expect_refusal("a full data folder" "cannot link ov-font.ttf into the data folder ${full}: No space left on device"
        HOME=${homes}/full
        unshare -rm sh -c "mount -t tmpfs -o nr_inodes=1,size=64k none \"$1\" && exec \"$2\"" sh ${full})
else()
    message(STATUS "No mount namespace can be made here: the read-only home and the full "
        "data folder are not tried")
endif()
# A relative home would put the folder wherever the command was started: refused, and nothing
# made; the name that looks like an option is not taken for one.
expect_refusal("a relative HOME" "HOME is not an absolute path: -dash" HOME=-dash)
if(EXISTS ${homes}/-dash)
    message(FATAL_ERROR "A relative HOME made ${homes}/-dash")
endif()
# The font's link leads nowhere without fonts-dejavu-core.
set(host_font ${root}/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf)
file(REMOVE ${host_font})
expect_refusal("fonts-dejavu-core gone" "DejaVuSansMono.ttf, which is missing" HOME=${homes}/no-font)
file(CREATE_LINK /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf ${host_font} SYMBOLIC)

# A home whose folders begin with a dash and hold a space is a home like any: the launcher
# makes the data folder and its links and starts the game there, which finds no display and
# says so itself.
set(odd "${homes}/-odd home")
run_launcher("a home named like an option" "cannot open the window" game "HOME=${odd}")
foreach(name ov-font.ttf sprites sounds)
    if(NOT EXISTS "${odd}/.local/share/zavronis/${name}")
        message(FATAL_ERROR "The launcher left no ${name} in ${odd}/.local/share/zavronis")
    endif()
endforeach()
file(READ "${odd}/.local/share/zavronis/orvane.log" log)
if(NOT log MATCHES "ERROR: No display for the window")
    message(FATAL_ERROR "The game in ${odd} did not log its missing display:\n${log}")
endif()
