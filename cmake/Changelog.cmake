# The releases of CHANGELOG.md, for everything made from them. Reading it checks that its
# newest release is the project's version, and sets
#   OV_RELEASE_DATE   the newest release's date, YYYY-MM-DD
#   OV_RELEASE_MONTH  its month as a manual page gives it, "December 2026"
# ov_debian_changelog(<file> <package>) writes the Debian changelog of the releases and
# ov_appstream_releases(<variable>) gives AppStream's <release/> lines.
include_guard(GLOBAL)

set(OV_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${OV_CHANGELOG})

# The releases as OV_CHANGELOG_VERSIONS (newest first), and for each version V its date in
# OV_CHANGELOG_<V>_DATE and its items' lines in OV_CHANGELOG_<V>_LINES ("- " starts an item).
# A semicolon in the text stands in as \x1f while it is a CMake list.
function(ov_parse_changelog)
    file(READ ${OV_CHANGELOG} text)
    string(ASCII 31 separator)
    string(REPLACE ";" "${separator}" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(versions)
    set(version)
    foreach(line IN LISTS lines)
        if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
            set(version ${CMAKE_MATCH_1})
            list(APPEND versions ${version})
            set(OV_CHANGELOG_${version}_DATE ${CMAKE_MATCH_2} PARENT_SCOPE)
            set(${version}_lines)
        elseif(version AND line MATCHES "^(- |  )")
            list(APPEND ${version}_lines "${line}")
        elseif(line MATCHES "^## ")
            message(FATAL_ERROR "CHANGELOG.md: a release heading is '## VERSION (YYYY-MM-DD)': ${line}")
        endif()
    endforeach()
    foreach(version ${versions})
        set(OV_CHANGELOG_${version}_LINES "${${version}_lines}" PARENT_SCOPE)
    endforeach()
    set(OV_CHANGELOG_VERSIONS ${versions} PARENT_SCOPE)
endfunction()

# The day of the week of DATE (YYYY-MM-DD) in OUT, as Debian's changelog names it (Sakamoto's
# method).
function(ov_weekday date out)
    string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" parts "${date}")
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(day ${CMAKE_MATCH_3})
    set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
    math(EXPR index "${month} - 1")
    list(GET offsets ${index} offset)
    if(month LESS 3)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
    set(names Sun Mon Tue Wed Thu Fri Sat)
    list(GET names ${weekday} name)
    set(${out} ${name} PARENT_SCOPE)
endfunction()

set(OV_MONTHS January February March April May June July August September October November
    December)

ov_parse_changelog()
list(GET OV_CHANGELOG_VERSIONS 0 ov_newest)
if(NOT ov_newest STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "CHANGELOG.md's newest release is ${ov_newest}, the project's version "
        "is ${PROJECT_VERSION}: give the release its heading and items in CHANGELOG.md")
endif()
set(OV_RELEASE_DATE ${OV_CHANGELOG_${ov_newest}_DATE})
string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-" ov_parts "${OV_RELEASE_DATE}")
math(EXPR ov_month "${CMAKE_MATCH_2} - 1")
list(GET OV_MONTHS ${ov_month} ov_month_name)
set(OV_RELEASE_MONTH "${ov_month_name} ${CMAKE_MATCH_1}")

function(ov_debian_changelog file package maintainer)
    string(ASCII 31 separator)
    set(text)
    foreach(version ${OV_CHANGELOG_VERSIONS})
        set(date ${OV_CHANGELOG_${version}_DATE})
        ov_weekday(${date} weekday)
        string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-([0-9]+)$" parts "${date}")
        set(year ${CMAKE_MATCH_1})
        set(day ${CMAKE_MATCH_3})
        math(EXPR month "${CMAKE_MATCH_2} - 1")
        list(GET OV_MONTHS ${month} month)
        string(SUBSTRING ${month} 0 3 month)
        string(APPEND text "${package} (${version}) unstable; urgency=medium\n\n")
        foreach(line IN LISTS OV_CHANGELOG_${version}_LINES)
            if(line MATCHES "^- ")
                string(REGEX REPLACE "^- " "  * " line "${line}")
            else()
                string(REGEX REPLACE "^  " "    " line "${line}")
            endif()
            string(APPEND text "${line}\n")
        endforeach()
        string(APPEND text
            "\n -- ${maintainer}  ${weekday}, ${day} ${month} ${year} 12:00:00 +0000\n\n")
    endforeach()
    string(REPLACE "${separator}" ";" text "${text}")
    string(REGEX REPLACE "\n\n$" "\n" text "${text}")
    file(WRITE ${file} "${text}")
endfunction()

function(ov_appstream_releases out)
    set(lines)
    foreach(version ${OV_CHANGELOG_VERSIONS})
        string(APPEND lines
            "    <release version=\"${version}\" date=\"${OV_CHANGELOG_${version}_DATE}\"/>\n")
    endforeach()
    set(${out} "${lines}" PARENT_SCOPE)
endfunction()
