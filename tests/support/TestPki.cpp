/*
 * Builds a small throwaway PKI with OpenSSL and writes it as PEM files for TLS tests. The
 * constructor makes two self-signed authorities, writes only the first one's certificate to
 * ca.pem, and has WriteServer issue three server identities that differ in issuer or host names.
 * Authority keys stay in memory and go away when the constructor returns. Failures caught by
 * Require throw std::runtime_error, and the destructor removes the folder.
 */
#include "tests/support/TestPki.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace testsupport {
namespace {

// Validity starts an hour in the past, so a small clock difference does not make a new certificate
// "not yet valid".
constexpr long kValidBeforeSeconds = 60L * 60;
constexpr long kValidForSeconds = 24L * 60 * 60;

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;

struct Identity {
    Key key;
    Cert cert;
};

void Require(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("TestPki: ") + what);
}

Key NewKey()
{
    Key key(EVP_EC_gen("P-256"));
    Require(key != nullptr, "key generation");
    return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    // Values such as "hash" and "keyid:always" are computed from the certificates in this context,
    // so the subject's public key must be set before this is called.
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    X509_add_ext(cert, extension, -1);
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_EXTENSION_free(extension);
}

// A certificate for `key` named `commonName`, signed by `issuer` (itself when null).
Cert NewCert(EVP_PKEY* key, const char* commonName, const Identity* issuer, const char* altNames)
{
    // Shared by all certificates of the process, so no issuer hands out the same serial number
    // twice.
    static std::atomic<long> serial{1};
    Cert cert(X509_new());
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -kValidBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidForSeconds);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509* issuerCert = issuer ? issuer->cert.get() : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert));
    // Authorities get this identifier too; the authority key identifier of the certificates they
    // issue is taken from it.
    AddExtension(cert.get(), issuerCert, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert.get(), issuerCert, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), issuerCert, NID_ext_key_usage, "serverAuth");
        AddExtension(cert.get(), issuerCert, NID_subject_alt_name, altNames);
    } else {
        AddExtension(cert.get(), issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // Signing comes last because the signature covers every field set above. X509_sign returns the
    // signature's size, or 0 on failure.
    Require(X509_sign(cert.get(), issuer ? issuer->key.get() : key, EVP_sha256()) > 0, "signing");
    return cert;
}

Identity NewAuthority(const char* commonName)
{
    Key key = NewKey();
    Cert cert = NewCert(key.get(), commonName, nullptr, nullptr);
    return {std::move(key), std::move(cert)};
}

template <typename Write>
void WriteFile(const std::filesystem::path& path, Write write)
{
    FILE* file = std::fopen(path.c_str(), "w");
    Require(file != nullptr, "opening a file");
    const bool ok = write(file);
    // Closed before the result is checked, so a failed write does not leave the file open when
    // Require throws.
    std::fclose(file);
    Require(ok, "writing PEM");
}

void WriteCert(const std::filesystem::path& path, X509* cert)
{
    WriteFile(path, [cert](FILE* file) { return PEM_write_X509(file, cert) == 1; });
}

TestPki::ServerFiles WriteServer(const std::filesystem::path& dir, const std::string& stem, const Identity& issuer,
                                 const char* altNames)
{
    Key key = NewKey();
    Cert cert = NewCert(key.get(), stem.c_str(), &issuer, altNames);
    TestPki::ServerFiles files{(dir / (stem + ".pem")).string(), (dir / (stem + "-key.pem")).string()};
    WriteCert(files.cert, cert.get());
    WriteFile(files.key, [&key](FILE* file) {
        // With no cipher and no passphrase the key is written unencrypted, so a server can load it
        // without a prompt.
        return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}

std::filesystem::path FreshFolder()
{
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side, the counter separates instances
    // within one: process 4321 gets bp-test-pki-4321-0, then -1.
    const auto dir = std::filesystem::temp_directory_path()
                   / ("bp-test-pki-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may carry the same name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TestPki::TestPki() : dir_(FreshFolder())
{
    const Identity authority = NewAuthority("Test Authority");
    const Identity stranger = NewAuthority("Stranger Authority");
    caFile_ = (dir_ / "ca.pem").string();
    WriteCert(caFile_, authority.cert.get());
    trusted_ = WriteServer(dir_, "trusted", authority, "IP:127.0.0.1,DNS:localhost");
    wrongName_ = WriteServer(dir_, "wrong-name", authority, "DNS:other.invalid");
    // The reverse case: the names match, but the issuer is not the one in ca.pem.
    untrusted_ = WriteServer(dir_, "untrusted", stranger, "IP:127.0.0.1,DNS:localhost");
}

TestPki::~TestPki()
{
    std::error_code ignored;
    // The overload with an error code reports failure through it, so a file that cannot be removed
    // does not throw out of the destructor.
    std::filesystem::remove_all(dir_, ignored);
}

}  // namespace testsupport
