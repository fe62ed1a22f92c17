target_link_libraries(reppelm_mail PUBLIC reppelm_mailer reppelm_report PkgConfig::SODIUM PkgConfig::XLSXWRITER)
