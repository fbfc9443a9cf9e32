# cmake -DBUILD_DIR=<build> -DPREFIX=<folder> -P InstallIntoPrefix.cmake
# Installs the build into an empty PREFIX, then the headless export program beside the programs.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component headless_export
                COMMAND_ERROR_IS_FATAL ANY)
