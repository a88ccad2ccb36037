# The layering check against small trees of its own: a clean one passes, and each case adds one
# file that breaks one rule and must fail with its message. Run as
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK_DIR=<scratch folder> -P LayeringCases.cmake

cmake_minimum_required(VERSION 3.25)
foreach(variable CHECK WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "LayeringCases: pass -D${variable}=...")
    endif()
endforeach()

# The clean tree: each layer's target with the links it may have, a private vcl header, includes
# that point down.
set(clean_files
    "vcl/core/CMakeLists.txt|add_library(vcl_core STATIC Text.cpp)"
    "vcl/core/Text.h|#include <string>"
    "vcl/CMakeLists.txt|add_subdirectory(core)\nadd_library(vcl STATIC Forms.cpp)\ntarget_link_libraries(vcl PUBLIC vcl_core PRIVATE Qt6::Widgets)"
    "vcl/internal/Private.h|#include <QWidget>"
    "vcl/Forms.cpp|#include \"Private.h\"\n#include \"vcl/core/Text.h\"\n#include <QWidget>"
    "spring/core/CMakeLists.txt|add_library(spring_core STATIC Step.cpp)\ntarget_link_libraries(spring_core PUBLIC vcl_core)"
    "spring/core/Step.h|#include \"vcl/core/Numbers.h\"\n#include <cmath>"
    "spring/CMakeLists.txt|add_subdirectory(core)\nadd_library(spring STATIC Spring.cpp)\ntarget_link_libraries(spring PUBLIC spring_core vcl)"
    "spring/Spring.cpp|#include \"spring/Spring.h\"\n#include \"vcl/Forms.h\""
    "window/CMakeLists.txt|add_library(window STATIC Form.cpp)\ntarget_link_libraries(window PUBLIC spring vcl)"
    "window/Form.cpp|#include \"spring/Spring.h\"\n#include \"window/Form.h\""
    "lab/core/CMakeLists.txt|add_library(lab_core STATIC Record.cpp)\ntarget_link_libraries(lab_core PUBLIC spring_core vcl_core)"
    "lab/core/Record.h|#include \"spring/core/Step.h\"\n#include \"vcl/core/Numbers.h\""
    "lab/CMakeLists.txt|add_subdirectory(core)\nadd_library(lab STATIC Graph.cpp)\ntarget_link_libraries(lab PUBLIC lab_core vcl PRIVATE Qt6::Widgets)"
    "lab/measured/core/CMakeLists.txt|add_library(measured_core STATIC Fit.cpp)\ntarget_link_libraries(measured_core PUBLIC vcl_core)"
    "lab/measured/core/Fit.h|#include \"vcl/core/Numbers.h\"\n#include <vector>"
    "lab/sweep/core/CMakeLists.txt|add_library(sweep_core STATIC Sweep.cpp)\ntarget_link_libraries(sweep_core PUBLIC lab_core spring_core PRIVATE TBB::tbb)"
    "lab/sweep/core/Sweep.h|#include \"lab/core/Record.h\"\n#include \"spring/core/Step.h\"\n#include \"lab/save/core/Replace.h\""
    "lab/save/core/CMakeLists.txt|add_library(save_core STATIC Replace.cpp)"
    "lab/save/core/Replace.h|#include <string>"
    "lab/Graph.cpp|#include \"lab/core/Record.h\"\n#include \"lab/measured/core/Fit.h\"\n#include \"vcl/Forms.h\"\n#include <QPainter>\n#include \"Graph.moc\""
    "app/CMakeLists.txt|add_executable(app Main.cpp)\ntarget_link_libraries(app PRIVATE window lab)"
    "app/Main.cpp|#include \"lab/Graph.h\"\n#include \"window/Form.h\""
    "tests/window/Test.cpp|#include \"Fixture.h\"\n#include \"window/Form.h\"\n#include <QTest>"
    "tests/CMakeLists.txt|add_executable(test_window Test.cpp)\ntarget_link_libraries(test_window PRIVATE window lab)")

# name | file | its content | what the failure says
set(cases
    "vcl/core includes vcl|vcl/core/Bad.h|#include \"vcl/Forms.h\"|vcl/core/ may not use vcl/"
    "vcl/core includes Qt|vcl/core/Bad.cpp|#include <QString>|vcl/core/ does not include Qt"
    "vcl/core includes a test|vcl/core/Bad.cpp|#include \"tests/support/Gui.h\"|tests/ is no layer"
    "spring includes window|spring/Bad.cpp|#include \"window/Form.h\"|spring/ may not use window/"
    "spring includes lab|spring/Bad.cpp|#include \"lab/core/Record.h\"|spring/ may not use lab/core/"
    "spring includes Qt|spring/Bad.cpp|#  include <QtGui/QImage>|spring/ does not include Qt"
    "spring/core includes the spring's panel|spring/core/Bad.h|#include \"spring/Spring.h\"|spring/core/ may not use spring/"
    "spring/core includes vcl's controls|spring/core/Bad.cpp|#include \"vcl/StdCtrls.h\"|spring/core/ may not use vcl/"
    "spring/core includes Qt|spring/core/Bad.cpp|#include <QtMath>|spring/core/ does not include Qt"
    "spring/core includes the lab|spring/core/Bad.h|#include \"lab/core/Record.h\"|spring/core/ may not use lab/core/"
    "window includes Qt|window/Bad.cpp|#include <Qt>|window/ does not include Qt"
    "window includes the plotting library|window/Bad.cpp|#include <qcustomplot.h>|window/ does not include Qt"
    "window includes lab|window/Bad.cpp|#include \"lab/Graph.h\"|window/ may not use lab/"
    "lab/core includes vcl|lab/core/Bad.h|#include \"vcl/Forms.h\"|lab/core/ may not use vcl/"
    "lab/core includes the spring's panel|lab/core/Bad.h|#include \"spring/SpringRun.h\"|lab/core/ may not use spring/"
    "lab/core includes a lab window|lab/core/Bad.h|#include \"lab/Graph.h\"|lab/core/ may not use lab/"
    "lab/core includes Qt|lab/core/Bad.h|#include <QObject>|lab/core/ does not include Qt"
    "lab includes window|lab/Bad.cpp|#include \"window/Form.h\"|lab/ may not use window/"
    "lab/measured/core includes Qt|lab/measured/core/Bad.cpp|#include <QFile>|lab/measured/core/ does not include Qt"
    "lab/measured/core includes spring|lab/measured/core/Bad.h|#include \"spring/Spring.h\"|lab/measured/core/ may not use spring/"
    "lab/measured/core includes the lab's windows|lab/measured/core/Bad.h|#include \"lab/Graph.h\"|lab/measured/core/ may not use lab/"
    "measured_core links Qt|lab/measured/core/CMakeLists.txt|add_library(measured_core STATIC Fit.cpp)\ntarget_link_libraries(measured_core PRIVATE Qt6::Core)|measured_core links Qt6::Core"
    "lab/sweep/core includes Qt|lab/sweep/core/Bad.cpp|#include <QtConcurrent>|lab/sweep/core/ does not include Qt"
    "lab/sweep/core includes the spring's panel|lab/sweep/core/Bad.h|#include \"spring/Spring.h\"|lab/sweep/core/ may not use spring/"
    "lab/sweep/core includes the lab's windows|lab/sweep/core/Bad.h|#include \"lab/Graph.h\"|lab/sweep/core/ may not use lab/"
    "sweep_core links Qt|lab/sweep/core/CMakeLists.txt|add_library(sweep_core STATIC Sweep.cpp)\ntarget_link_libraries(sweep_core PRIVATE Qt6::Concurrent)|sweep_core links Qt6::Concurrent"
    "lab/core includes the sweeps|lab/core/Bad.h|#include \"lab/sweep/core/Sweep.h\"|lab/core/ may not use lab/sweep/core/"
    "lab/setup/core includes Qt|lab/setup/core/Bad.cpp|#include <QFile>|lab/setup/core/ does not include Qt"
    "lab/setup/core includes vcl|lab/setup/core/Bad.cpp|#include \"vcl/Forms.h\"|lab/setup/core/ may not use vcl/"
    "lab/setup/core includes a lab window|lab/setup/core/Bad.cpp|#include \"lab/Graph.h\"|lab/setup/core/ may not use lab/"
    "lab/save/core includes Qt|lab/save/core/Bad.cpp|#include <QSaveFile>|lab/save/core/ does not include Qt"
    "lab/save/core includes vcl's services|lab/save/core/Bad.cpp|#include \"vcl/Services.h\"|lab/save/core/ may not use vcl/"
    "lab/save/core includes the lab's saves|lab/save/core/Bad.h|#include \"lab/AtomicSave.h\"|lab/save/core/ may not use lab/"
    "lab/save/core includes the records|lab/save/core/Bad.h|#include \"lab/core/Record.h\"|lab/save/core/ may not use lab/core/"
    "save_core links Qt|lab/save/core/CMakeLists.txt|add_library(save_core STATIC Replace.cpp)\ntarget_link_libraries(save_core PRIVATE Qt6::Core)|save_core links Qt6::Core"
    "cli includes Qt|cli/Bad.cpp|#include <QCoreApplication>|cli/ does not include Qt"
    "cli includes the lab's windows|cli/Bad.cpp|#include \"lab/Graph.h\"|cli/ may not use lab/"
    "cli includes vcl|cli/Bad.cpp|#include \"vcl/Forms.h\"|cli/ may not use vcl/"
    "a layer names no layer|spring/Bad.cpp|#include \"Spring.h\"|names its layer"
    "spring reaches vcl's private folder|spring/Bad.cpp|#include \"vcl/internal/Private.h\"|for vcl/ only"
    "a test names a private header|tests/window/Bad.cpp|#include \"Private.h\"|a private header of vcl"
    "vcl/core names a private header|vcl/core/Bad.cpp|#include \"Private.h\"|a private header of vcl"
    "spring links window|spring/CMakeLists.txt|add_library(spring STATIC Spring.cpp)\ntarget_link_libraries(spring PUBLIC vcl window)|spring links window"
    "window links lab|window/CMakeLists.txt|add_library(window STATIC Form.cpp)\ntarget_link_libraries(window\n    PUBLIC spring\n    PRIVATE lab)|window links lab"
    "vcl_core links vcl|vcl/core/CMakeLists.txt|add_library(vcl_core STATIC Text.cpp)\ntarget_link_libraries(vcl_core PUBLIC vcl)|vcl_core links vcl"
    "spring_core links vcl|spring/core/CMakeLists.txt|add_library(spring_core STATIC Step.cpp)\ntarget_link_libraries(spring_core PUBLIC vcl_core vcl)|spring_core links vcl"
    "spring_core links Qt|spring/core/CMakeLists.txt|add_library(spring_core STATIC Step.cpp)\ntarget_link_libraries(spring_core PRIVATE Qt6::Core)|spring_core links Qt6::Core"
    "lab_core links spring|lab/core/CMakeLists.txt|add_library(lab_core STATIC Record.cpp)\ntarget_link_libraries(lab_core PUBLIC spring vcl_core)|lab_core links spring"
    "lab_core links Qt|lab/core/CMakeLists.txt|add_library(lab_core STATIC Record.cpp)\ntarget_link_libraries(lab_core PUBLIC Qt6::Core)|lab_core links Qt6::Core"
    "spring links the plotting library|spring/CMakeLists.txt|add_library(spring STATIC Spring.cpp)\ntarget_link_libraries(spring PRIVATE vcl QCustomPlotQt6::QCustomPlotQt6)|spring links QCustomPlotQt6::QCustomPlotQt6"
    "spring is linked from the root|CMakeLists.txt|target_link_libraries(spring PRIVATE window)|spring links window")

function(write_tree dir)
    file(REMOVE_RECURSE "${dir}")
    foreach(entry IN LISTS clean_files)
        string(REGEX MATCH "^[^|]+" path "${entry}")
        string(REGEX REPLACE "^[^|]+\\|" "" content "${entry}")
        string(REPLACE "\\n" "\n" content "${content}")
        file(WRITE "${dir}/${path}" "${content}\n")
    endforeach()
endfunction()

function(run_check dir result output)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${dir} -P ${CHECK}
                    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${result} ${code} PARENT_SCOPE)
    set(${output} "${out}${err}" PARENT_SCOPE)
endfunction()

set(failures "")
set(dir "${WORK_DIR}/clean")
write_tree("${dir}")
run_check("${dir}" code output)
if(NOT code EQUAL 0)
    list(APPEND failures "the clean tree failed:\n${output}")
endif()

set(number 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 name)
    list(GET fields 1 path)
    list(GET fields 2 content)
    list(GET fields 3 expected)
    string(REPLACE "\\n" "\n" content "${content}")
    math(EXPR number "${number} + 1")
    set(dir "${WORK_DIR}/case${number}")
    write_tree("${dir}")
    file(WRITE "${dir}/${path}" "${content}\n")
    run_check("${dir}" code output)
    if(code EQUAL 0)
        list(APPEND failures "${name}: passed")
    elseif(NOT output MATCHES "1 arrow\\(s\\)")
        list(APPEND failures "${name}: not exactly one offence:\n${output}")
    else()
        string(FIND "${output}" "${expected}" at)
        if(at EQUAL -1)
            list(APPEND failures "${name}: no \"${expected}\" in:\n${output}")
        endif()
    endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

if(failures)
    list(JOIN failures "\n" listed)
    message(FATAL_ERROR "${listed}")
endif()
message(STATUS "The clean tree and ${number} broken ones checked")
