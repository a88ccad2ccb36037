# Keeps the arrows between the layers pointing down. Run as
#   cmake -DSOURCE_DIR=<source tree> -P CheckLayers.cmake
# It reads every include of the sources and every target_link_libraries of the build files and
# fails, naming each offence, when one points at a layer the including layer may not use.
#
#   app -> window -> spring -> vcl -> vcl/core,   spring -> spring/core -> vcl/core,
#   app -> lab -> spring,   lab -> lab/core -> spring/core,   lab -> lab/measured/core -> vcl/core,
#   lab -> lab/sweep/core -> lab/core,   lab -> lab/setup/core -> spring/core,
#   app -> cli -> lab/setup/core and lab/sweep/core,   lab and lab/sweep/core -> lab/save/core
#
# Besides: Qt only in vcl/ and the lab's windows (lab/, not lab/core/, lab/measured/core/,
# lab/sweep/core/ nor lab/save/core/); the model (spring/core/) without vcl's controls or the spring's panel; vcl's
# private headers (vcl/internal/) only inside vcl/, by path or by bare name; inside the layers every
# include of the project names its layer ("spring/Spring.h"), so that the checks here see where it points.

cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "CheckLayers: pass -DSOURCE_DIR=<source tree>")
endif()
get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)

# The layers, the most specific folder first; for each the layers it may use and whether it may
# include Qt.
set(layers vcl/core vcl spring/core lab/measured/core lab/sweep/core lab/setup/core lab/save/core lab/core lab spring window cli app)
set(uses_vcl/core "")
set(uses_vcl vcl/core)
set(uses_spring/core vcl/core)
set(uses_spring spring/core vcl vcl/core)
set(uses_window spring spring/core vcl vcl/core)
set(uses_lab/core spring/core vcl/core)
set(uses_lab/measured/core vcl/core)
set(uses_lab/sweep/core lab/save/core lab/core spring/core vcl/core)
set(uses_lab/save/core "")
set(uses_lab/setup/core spring/core vcl/core)
set(uses_lab lab/measured/core lab/sweep/core lab/setup/core lab/save/core lab/core spring spring/core vcl vcl/core)
set(uses_cli lab/measured/core lab/sweep/core lab/setup/core lab/save/core lab/core spring/core vcl/core)
set(uses_app cli window lab lab/measured/core lab/sweep/core lab/setup/core lab/save/core lab/core spring spring/core vcl vcl/core)
set(qt_layers vcl lab)
# Folders of the project that are no layer: they may use every layer but vcl's private headers.
set(other_folders tests bench fuzz)
set(project_folders ${layers} ${other_folders} cmake data docs scripts)

# Qt's headers, and those of the plotting library on it.
set(qt_header "^(Q[A-Za-z]|Qt|qt|qpa/|private/q|qcustomplot)")
set(qt_library "^(Qt[0-9]*|QCustomPlot[A-Za-z0-9]*)::")

set(offences "")
macro(offend text)
    list(APPEND offences "${text}")
endmacro()

# The layer a path inside the tree (relative to the root) belongs to, or "" for none.
function(layer_of path out)
    foreach(layer ${layers})
        string(LENGTH "${layer}/" length)
        string(SUBSTRING "${path}" 0 ${length} head)
        if(head STREQUAL "${layer}/")
            set(${out} ${layer} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

file(GLOB internal_paths RELATIVE "${root}/vcl/internal" "${root}/vcl/internal/*")
set(internal_names ${internal_paths})

# --- Includes ---------------------------------------------------------------------------------
set(globs "")
foreach(folder vcl spring window lab cli app ${other_folders})
    foreach(ext h hpp cpp cc cxx)
        list(APPEND globs "${root}/${folder}/*.${ext}")
    endforeach()
endforeach()
file(GLOB_RECURSE sources RELATIVE "${root}" ${globs})
# The samples of the layering test break the rules on purpose.
list(FILTER sources EXCLUDE REGEX "^tests/layering/")

foreach(source ${sources})
    layer_of("${source}" layer)
    file(STRINGS "${root}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
            continue()
        endif()
        set(quoted "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        string(REGEX MATCH "^[^/]+" first "${name}")
        set(is_project FALSE)
        if(quoted STREQUAL "\"" AND name MATCHES "/" AND first IN_LIST project_folders)
            set(is_project TRUE)
        endif()

        # vcl's private headers stay inside vcl/ (vcl/core/ is a layer of its own).
        get_filename_component(bare "${name}" NAME)
        if(NOT layer STREQUAL "vcl")
            if(name MATCHES "^vcl/internal/")
                offend("${source}: includes ${name}: vcl's private headers are for vcl/ only")
                continue()
            endif()
            if(quoted STREQUAL "\"" AND NOT name MATCHES "/" AND bare IN_LIST internal_names)
                offend("${source}: includes \"${name}\": a private header of vcl, for vcl/ only")
                continue()
            endif()
        endif()

        if(layer STREQUAL "")
            continue()
        endif()

        if(name MATCHES "${qt_header}")
            if(NOT layer IN_LIST qt_layers)
                offend("${source}: includes ${name}: ${layer}/ does not include Qt")
            endif()
            continue()
        endif()

        if(quoted STREQUAL "\"" AND NOT name MATCHES "/")
            # Bare names: vcl's own private headers, and what the toolkit's code generators make.
            if(layer STREQUAL "vcl" AND bare IN_LIST internal_names)
                continue()
            endif()
            if(name MATCHES "(^moc_|^ui_|^qrc_|\\.moc$)")
                continue()
            endif()
            offend("${source}: includes \"${name}\": an include of the project names its layer")
            continue()
        endif()

        if(NOT is_project)
            continue()
        endif()
        layer_of("${name}" target)
        if(target STREQUAL "")
            offend("${source}: includes ${name}: ${first}/ is no layer that ${layer}/ may use")
        elseif(NOT target STREQUAL layer AND NOT target IN_LIST uses_${layer})
            offend("${source}: includes ${name}: ${layer}/ may not use ${target}/")
        endif()
    endforeach()
endforeach()

# --- Links ------------------------------------------------------------------------------------
file(GLOB_RECURSE build_files RELATIVE "${root}" "${root}/*/CMakeLists.txt" "${root}/*.cmake")
list(FILTER build_files INCLUDE REGEX "^(vcl|spring|window|lab|cli|app|tests|bench|fuzz|cmake)/")
list(FILTER build_files EXCLUDE REGEX "^tests/layering/")
list(APPEND build_files CMakeLists.txt)

# Which layer each target belongs to: the folder whose build file adds it.
set(layer_targets "")
set(link_calls "")
foreach(build_file ${build_files})
    if(NOT EXISTS "${root}/${build_file}")
        continue()
    endif()
    file(READ "${root}/${build_file}" text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    get_filename_component(folder "${build_file}" DIRECTORY)
    layer_of("${folder}/" layer)
    string(REGEX MATCHALL "add_(library|executable)\\([ \t\n]*[A-Za-z0-9_.+-]+" adds "${text}")
    foreach(add ${adds})
        string(REGEX REPLACE "^add_(library|executable)\\([ \t\n]*" "" target "${add}")
        if(NOT layer STREQUAL "")
            list(APPEND layer_targets ${target})
            set(layer_of_target_${target} ${layer})
        endif()
    endforeach()
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${text}")
    foreach(call ${calls})
        string(REGEX REPLACE "^target_link_libraries\\(|\\)$" "" arguments "${call}")
        string(REGEX REPLACE "[ \t\n]+" ";" arguments "${arguments}")
        list(FILTER arguments EXCLUDE REGEX "^$")
        list(JOIN arguments " " joined)
        list(APPEND link_calls "${build_file}|${joined}")
    endforeach()
endforeach()

foreach(call ${link_calls})
    string(REGEX MATCH "^[^|]+" build_file "${call}")
    string(REGEX REPLACE "^[^|]+\\|" "" arguments "${call}")
    string(REPLACE " " ";" arguments "${arguments}")
    list(POP_FRONT arguments target)
    if(NOT target IN_LIST layer_targets)
        continue()
    endif()
    set(layer ${layer_of_target_${target}})
    foreach(library ${arguments})
        if(library MATCHES "${qt_library}")
            if(NOT layer IN_LIST qt_layers)
                offend("${build_file}: ${target} links ${library}: ${layer}/ does not use Qt")
            endif()
        elseif(library IN_LIST layer_targets)
            set(used ${layer_of_target_${library}})
            if(NOT used STREQUAL layer AND NOT used IN_LIST uses_${layer})
                offend("${build_file}: ${target} links ${library}: ${layer}/ may not use ${used}/")
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH sources source_count)
list(LENGTH layer_targets target_count)
if(offences)
    list(LENGTH offences count)
    list(JOIN offences "\n  " listed)
    message(FATAL_ERROR "${count} arrow(s) pointing the wrong way:\n  ${listed}")
endif()
message(STATUS "Layers kept: ${source_count} sources, ${target_count} layer targets")
