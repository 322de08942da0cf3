# Debian's JUCE decodes PNG and JPEG with the system's libpng and libjpeg instead of its bundled
# copies. On Linux its own app and plug-in targets link them through a pkg-config target, which a
# plain library has to name; on Windows nothing links them, so they are found here (static builds
# from scripts/windows/build-dependencies.sh, and MinGW's static zlib), in the including folder's
# scope so every folder below sees them.
if(WIN32)
    set(ZLIB_USE_STATIC_LIBS ON)
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
endif()

function(vaskirin_link_juce_image_libraries target scope)
    if(WIN32)
        target_link_libraries(${target} ${scope} PNG::PNG JPEG::JPEG ZLIB::ZLIB)
    elseif(TARGET juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
        target_link_libraries(${target} ${scope} juce::pkgconfig_JUCE_IMG_LINUX_DEPS)
    endif()
endfunction()
