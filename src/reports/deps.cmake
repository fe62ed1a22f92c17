target_link_libraries(reppelm_reports PUBLIC reppelm_excel reppelm_report Qt6::Concurrent Qt6::Charts Qt6::PrintSupport)
