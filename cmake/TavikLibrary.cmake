# One static library per source folder. A library's consumers see its folder alone, as
# "folder/Header.h", through a root of its own in the build tree: an include of a library that
# is not among the dependencies fails to compile. The declared dependencies are also written
# down for the layering check, which fails on an include against the direction.
function(tavik_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(tavik_${name} STATIC ${ARG_SOURCES})
    set(root ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} RESULT linkFailure SYMBOLIC)
    if(linkFailure)
        # Where links cannot be made the layering check alone keeps the direction.
        set(root ${PROJECT_SOURCE_DIR}/src)
    endif()
    target_include_directories(tavik_${name} PUBLIC ${root})
    foreach(dependency IN LISTS ARG_DEPENDS)
        target_link_libraries(tavik_${name} PUBLIC tavik_${dependency})
    endforeach()
    string(REPLACE ";" " " dependencies "${ARG_DEPENDS}")
    set_property(GLOBAL APPEND PROPERTY TAVIK_LAYERS "${name}=${dependencies}")
endfunction()

# Writes the declared dependencies, one library a line, for the layering check.
function(tavik_write_layers file)
    get_property(layers GLOBAL PROPERTY TAVIK_LAYERS)
    set(text "")
    foreach(layer IN LISTS layers)
        string(APPEND text "${layer}\n")
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()
