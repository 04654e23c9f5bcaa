/*
 * Checks that the HTTP client turns away a TLS server whose certificate is signed only by itself.
 * The helper writes a fresh key and certificate to a temporary folder, and an httplib SSLServer on
 * a loopback port loads them. The test then turns frames until the request ends, and expects an
 * ending without completion and a route that was never entered.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "NetFixture.h"
#include "engine/net/HttpClient.h"

namespace {

// A certificate that nobody vouches for, made on the spot.
void writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject is what makes it self-signed. Signing comes last because the signature
  // covers the fields set above.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  std::FILE* c = std::fopen(certPath.c_str(), "wb");
  PEM_write_X509(c, cert);
  std::fclose(c);
  std::FILE* k = std::fopen(keyPath.c_str(), "wb");
  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(k);
  // The subject name belongs to the certificate and goes with it; the key has its own reference
  // and is freed separately.
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(Https, AServerWhoseCertificateNobodyVouchesForIsRefused) {
  eng::Director::get().reset();
  const auto dir = std::filesystem::temp_directory_path() / "cardduel-https-test";
  std::filesystem::create_directories(dir);
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  writeSelfSignedCertificate(cert, key);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  bool reached = false;
  server.Get("/secret", [&reached](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("{}", "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&server] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  std::optional<eng::HttpResponse> done;
  eng::HttpRequest request;
  request.url = "https://127.0.0.1:" + std::to_string(port) + "/secret";
  // If the certificate were accepted, this token would travel to the server; reached staying false
  // shows that the request never got that far.
  request.query = {{"token", "t"}};
  eng::HttpClient::get().send(request, {{}, [&](const eng::HttpResponse& r) { done = r; }});
  for (int i = 0; i < 3000 && !done; ++i) {
    eng::Director::get().update(1.f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server.stop();
  thread.join();
  std::filesystem::remove_all(dir);
  // The fatal check waits until after the join, since leaving the test with a joinable std::thread
  // would end the whole process.
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->completed);
  EXPECT_FALSE(reached);
}

}  // namespace
