target_link_libraries(reppelm_exchange PUBLIC reppelm_net PkgConfig::LIBARCHIVE PkgConfig::CURL)
