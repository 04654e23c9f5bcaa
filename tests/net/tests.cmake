cardduel_tests(net_tests net DEPS cd_utils)
if(TARGET net_tests)
  # The account-service tests answer from a local HTTP server; the https test makes its own certificate.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  target_link_libraries(net_tests PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
endif()
