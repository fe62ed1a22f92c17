target_link_libraries(reppelm_tools PUBLIC reppelm_excel Qt6::Concurrent)
