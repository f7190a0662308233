/*
 * Makes a short-lived certificate, starts a server with it and asks for the same health page twice
 * on one port. The HTTPS request must succeed, and the plain HTTP request must not come back with
 * status 200. The PEM files have to be complete on disk before the server is constructed, because
 * the options carry only their paths.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

#include "tests/server/server_fixture.h"

namespace selvarinex::server::testing {
namespace {

// A throwaway self-signed certificate for 127.0.0.1, written as PEM files.
void writeSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  ASSERT_TRUE(key && cert);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Both times are offsets in seconds from now, so the certificate is valid for one hour.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
  X509_set_pubkey(cert.get(), key.get());
  // This pointer belongs to the certificate, so the entry is added in place and nothing is freed
  // here. Using the same name as issuer below makes the certificate self-signed.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                             0);
  X509_set_issuer_name(cert.get(), name);
  // The signature covers the fields set above, so signing comes last.
  ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);

  std::unique_ptr<FILE, decltype(&std::fclose)> certOut(std::fopen(certFile.c_str(), "w"), &std::fclose);
  std::unique_ptr<FILE, decltype(&std::fclose)> keyOut(std::fopen(keyFile.c_str(), "w"), &std::fclose);
  ASSERT_TRUE(certOut && keyOut);
  PEM_write_X509(certOut.get(), cert.get());
  PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
}

TEST(Tls, WithACertificateTheServiceSpeaksHttpsOnly) {
  const auto folder = std::filesystem::temp_directory_path() / ("selvarinex-tls-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  writeSelfSignedCertificate(folder / "cert.pem", folder / "key.pem");

  TestServer server(TestServerOptions{.adjust = [&](ServerOptions& options) {
    options.tlsCert = (folder / "cert.pem").string();
    options.tlsKey = (folder / "key.pem").string();
  }});
  httplib::SSLClient secure("127.0.0.1", server.port());
  // No trust store knows this certificate, so verification would fail the handshake.
  secure.enable_server_certificate_verification(false);
  const auto health = secure.Get("/health");
  ASSERT_TRUE(health) << httplib::to_string(health.error());
  EXPECT_EQ(health->status, 200);

  httplib::Client plain("127.0.0.1", server.port());
  // Bounds the wait if the TLS side leaves plain HTTP bytes unanswered.
  plain.set_read_timeout(std::chrono::seconds(5));
  const auto refused = plain.Get("/health");
  EXPECT_TRUE(!refused || refused->status != 200);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace selvarinex::server::testing
