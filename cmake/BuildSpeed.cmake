# Build cost: unity builds and one shared precompiled header, given to every library and executable
# of the tree by kx_speed_up_builds_below(), called once at the end of the top-level CMakeLists so that
# targets of folders added later get them too. Both can be turned off (-DKX_UNITY_BUILD=OFF,
# -DKX_PCH=OFF), e.g. to find a missing include.
#
# Unity builds compile a target's sources in batches, one compiler run per batch, so the headers they
# share are parsed once per batch. Sources of one target therefore share one translation unit: helpers
# in anonymous namespaces or declared static must have names unique within their target.

option(KX_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(KX_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# A target with fewer C++ sources than this gains nothing from batching.
set(KX_UNITY_MIN_SOURCES 2)

# The precompiled header: the Qt and standard headers nearly every source includes, compiled once by
# kx_pch and reused by every target. GCC only: it uses a header precompiled with the same code
# generation options, and all targets here share them; it ignores (and -Winvalid-pch reports) one that
# does not fit. Test programs share it too: the test framework's header is left out, since its
# configuration macros differ between the targets that include it and those that do not.
option(KX_PCH "Precompile the common Qt and standard headers once for all targets" OFF)
if(KX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # ccache caches sources built on a precompiled header only when told to accept its defines, time
    # macros and fresh time stamps.
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
        set(CMAKE_CXX_COMPILER_LAUNCHER env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${CMAKE_CXX_COMPILER_LAUNCHER})
    endif()
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kx_pch.cpp CONTENT "")
    add_library(kx_pch OBJECT ${CMAKE_BINARY_DIR}/kx_pch.cpp)
    target_link_libraries(kx_pch PRIVATE Qt6::Core)
    set_target_properties(kx_pch PROPERTIES AUTOMOC OFF)
    target_precompile_headers(kx_pch PRIVATE
        <QByteArray>
        <QList>
        <QMutex>
        <QObject>
        <QPointer>
        <QString>
        <QVariant>
        <algorithm>
        <array>
        <atomic>
        <cstddef>
        <cstdint>
        <cstring>
        <functional>
        <map>
        <memory>
        <string>
        <utility>
        <vector>
    )
endif()

# The precompiled headers of the test code and of the benchmarks (tests/CMakeLists.txt, bench/CMakeLists.txt):
# the test framework's, Qt Test's and Qt Quick's headers, which nearly every source there includes and
# which take most of its compile time, compiled once for all its programs and helpers instead of once per
# batch (a cold Release build: 1,838 s of CPU without them, 1,365 s with them). Only where KX_PCH is off:
# that header is compiled for optimised code, the test code is not.
option(KX_TEST_PCH "Precompile the headers the test and benchmark code share, once for each" ON)

# The precompiled header of the application's libraries (src/CMakeLists.txt): the Qt and standard headers
# their sources share, compiled once with their own optimisation. Only where KX_PCH is off.
option(KX_LIB_PCH "Precompile the headers the application's libraries share, once for all" ON)

# The linker: LLVM's lld (installed by scripts/install-deps) links the programs in under a third of the
# CPU time of the system's default linker (98 programs of a RelWithDebInfo tree: 50 s against 171 s), and
# links are never cached. -DKX_LLD=OFF keeps the default.
option(KX_LLD "Link with LLVM's lld when it is installed" ON)
if(KX_LLD)
    find_program(KX_LLD_PROGRAM ld.lld)
    if(KX_LLD_PROGRAM)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

# What qmlcachegen makes of the QML modules' documents. By default it compiles their bindings and
# functions to C++, as the application ships; with KX_QML_BYTECODE_ONLY it keeps only their bytecode
# (still nothing is compiled from source at start-up), which CI uses: the compiled C++ is about a third
# of a cold build. A module target with the property KX_QML_COMPILED_BINDINGS ON keeps its C++ either
# way, so that a build of this kind still tests compiled bindings (Qt 6.4 has faults only they show).
option(KX_QML_BYTECODE_ONLY "Compile the QML documents to bytecode only, not to C++" OFF)

# kx_speed_up_builds_below(<dir>): applies the above to every library and executable of <dir> and its
# subfolders. A target opts out of batching with the CMake property UNITY_BUILD OFF set before, a
# source with SKIP_UNITY_BUILD_INCLUSION.
function(kx_speed_up_builds_below dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(imported ${target} IMPORTED)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
                OR imported)
            continue()
        endif()
        get_target_property(sources ${target} SOURCES)
        list(FILTER sources INCLUDE REGEX "\\.cpp$")
        list(LENGTH sources count)
        get_target_property(source_dir ${target} SOURCE_DIR)
        if(TARGET kx_pch AND NOT target STREQUAL "kx_pch")
            kx_reuse_precompiled_header(${target} kx_pch "${sources}" ${source_dir} reused)
        endif()
        get_target_property(uri ${target} QT_QML_MODULE_URI)
        get_target_property(compiled ${target} KX_QML_COMPILED_BINDINGS)
        set(batch ${KX_UNITY_BATCH_SIZE})
        if(KX_QML_BYTECODE_ONLY AND uri AND NOT compiled)
            set_property(TARGET ${target} APPEND PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
            # A document kept as bytecode only compiles to a byte array and a table; its file's time is nearly
            # all the QML engine's headers, parsed once per batch: a module of such documents is one batch
            # (the 283 of the root module take 13 s in one, against 19 batches of 4 s).
            set(batch 0)
        endif()
        get_target_property(unity ${target} UNITY_BUILD)
        if(KX_UNITY_BUILD AND NOT count LESS KX_UNITY_MIN_SOURCES AND NOT unity STREQUAL "OFF")
            set_target_properties(${target} PROPERTIES
                UNITY_BUILD ON
                UNITY_BUILD_BATCH_SIZE ${batch})
            # GCC takes the types of a source's anonymous namespace for its own only in the file it
            # compiles, and warns when a class elsewhere uses them; in a batch every source is included.
            target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kx_speed_up_builds_below(${subdir})
    endforeach()
endfunction()

# Gives <target> the precompiled header of the target <pch> when it has a C++ source of its own (not only
# generated ones, which include little), and sets <reused> to whether it did. A source with compile
# options of its own would find the header compiled with other options: it is built without it.
function(kx_reuse_precompiled_header target pch sources source_dir reused)
    set(own FALSE)
    foreach(source IN LISTS sources)
        if(source MATCHES "\\$<")
            continue()
        endif()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${source} generated)
        if(generated)
            continue()
        endif()
        set(own TRUE)
        get_source_file_property(options ${source} DIRECTORY ${source_dir} COMPILE_OPTIONS)
        get_source_file_property(flags ${source} DIRECTORY ${source_dir} COMPILE_FLAGS)
        if(options OR flags)
            set_source_files_properties(${source} DIRECTORY ${source_dir} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
        endif()
    endforeach()
    get_target_property(own_headers ${target} PRECOMPILE_HEADERS)
    set(${reused} FALSE PARENT_SCOPE)
    if(own AND NOT own_headers)
        target_precompile_headers(${target} REUSE_FROM ${pch})
        set(${reused} TRUE PARENT_SCOPE)
    endif()
endfunction()

# kx_add_precompiled_header(<pch> <headers> <header>...): the target <pch>, which only makes the precompiled
# header of <header>... that kx_share_precompiled_header_below gives out, compiled as the calling folder
# compiles and with the Qt modules and libraries of the INTERFACE target <headers>. Call it before the
# targets that take the header are made: ccache caches sources built on a precompiled header only when
# told to accept its defines, time macros and fresh time stamps, which the folder's launcher is told here.
function(kx_add_precompiled_header pch headers)
    if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache" AND NOT CMAKE_CXX_COMPILER_LAUNCHER MATCHES "SLOPPINESS")
        set(CMAKE_CXX_COMPILER_LAUNCHER env
            CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
            ${CMAKE_CXX_COMPILER_LAUNCHER} PARENT_SCOPE)
    endif()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp CONTENT "// Only the precompiled header is made here.\n")
    add_library(${pch} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp)
    target_link_libraries(${pch} PRIVATE ${headers})
    set_target_properties(${pch} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${pch} PRIVATE ${ARGN})
endfunction()

# kx_share_precompiled_header_below(<dir> <pch> <headers>): gives the precompiled header of the target
# <pch> to every library and program of <dir> and its subfolders that has a C++ source of its own, with
# what it takes to fit it: the INTERFACE target <headers>, which <pch> links too, brings the same Qt
# modules' macros to all; Qt Test's build folder is set to one for all and its source folder, which cannot
# be set, is left undefined (only QFINDTESTDATA reads them, and nothing here uses it). The header is made
# with the same (<pch> gets them here too). A target whose property KX_SHARED_PCH is OFF is left as it is:
# one whose linked libraries are part of what it measures.
function(kx_share_precompiled_header_below dir pch headers)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(shared ${target} KX_SHARED_PCH)
        if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
                OR shared STREQUAL "OFF")
            continue()
        endif()
        if(NOT target STREQUAL pch)
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.cpp$")
            get_target_property(source_dir ${target} SOURCE_DIR)
            kx_reuse_precompiled_header(${target} ${pch} "${sources}" ${source_dir} reused)
            if(NOT reused)
                continue()
            endif()
            target_link_libraries(${target} PRIVATE ${headers})
            kx_skip_header_for_empty_moc(${target} "${sources}" ${source_dir})
        endif()
        set_target_properties(${target} PROPERTIES QT_TESTCASE_BUILDDIR ${CMAKE_BINARY_DIR})
        target_compile_options(${target} PRIVATE -UQT_TESTCASE_SOURCEDIR)
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        kx_share_precompiled_header_below(${subdir} ${pch} ${headers})
    endforeach()
endfunction()

# Loading the precompiled header costs about 1.7 s (2-5 s on a busy machine): more than the whole compile of
# the moc file of a target whose sources' headers hold no class for moc, or whose sources include the moc
# files of theirs. That file is then empty, or holds only the moc of a header without a source of its own
# (a few small classes): it is built without the header.
function(kx_skip_header_for_empty_moc target sources source_dir)
    get_target_property(automoc ${target} AUTOMOC)
    if(NOT automoc)
        return()
    endif()
    foreach(source IN LISTS sources)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
        get_filename_component(header_dir ${source} DIRECTORY)
        get_filename_component(name ${source} NAME_WLE)
        if(EXISTS ${header_dir}/${name}.h)
            file(STRINGS ${header_dir}/${name}.h classes REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
            if(classes)
                set(own_moc)
                if(EXISTS ${source})
                    file(STRINGS ${source} own_moc REGEX "^#include \"moc_${name}\\.cpp\"" LIMIT_COUNT 1)
                endif()
                if(NOT own_moc)
                    return()
                endif()
            endif()
        endif()
    endforeach()
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties(${binary_dir}/${target}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

