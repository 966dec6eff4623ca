/*
 * Uses OpenSSL to build two self-signed authorities and one server certificate under each, then
 * writes PEM files that a TLS server and client can load. Only the first authority's certificate
 * reaches the disk, so a client given that file can build a chain for one server and not for the
 * other. The authorities' private keys stay in memory and are freed when the constructor ends.
 * Failed checks throw through Require, and the folder lives as long as the object.
 */
#include "tests/online/TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace Vantrel::testing {
namespace {

// The validity starts an hour in the past, so a check by a clock that runs slightly behind still
// falls inside it.
constexpr long kValidBeforeSeconds = 60L * 60;
constexpr long kValidForSeconds = 24L * 60 * 60;
// Both forms are listed because a client that connects by address is matched against IP entries,
// not DNS names.
constexpr const char* kLoopbackNames = "IP:127.0.0.1,DNS:localhost";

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
        throw std::runtime_error(std::string("TestAuthority: ") + what);
}

// The value is in OpenSSL's configuration syntax. The context supplies the two certificates from
// which entries such as "hash" and "keyid:always" are computed.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Require(extension != nullptr, "extension");
    // X509_add_ext stores its own copy at the end of the list, so the local extension still has to
    // be freed.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for a new key named `commonName`, signed by `issuer` (itself when null).
Identity NewIdentity(const char* commonName, const Identity* issuer)
{
    // Shared by every call in the process, so two certificates from one issuer differ in serial
    // number.
    static std::atomic<long> serial { 1 };
    Identity identity { Key(EVP_EC_gen("P-256")), Cert(X509_new()) };
    Require(identity.key && identity.cert, "key generation");
    X509* cert = identity.cert.get();
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -kValidBeforeSeconds);
    X509_gmtime_adj(X509_getm_notAfter(cert), kValidForSeconds);
    X509_set_pubkey(cert, identity.key.get());
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
        reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // For an authority this is the certificate itself, so its subject must be filled in before the
    // issuer name is copied from it.
    X509* issuerCert = issuer ? issuer->cert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuerCert));
    // The hash is taken over the public key, so the key must be set already. Authorities get this
    // identifier too, and a server certificate's "keyid:always" copies it from there.
    AddExtension(cert, issuerCert, NID_subject_key_identifier, "hash");
    if (issuer) {
        AddExtension(cert, issuerCert, NID_authority_key_identifier, "keyid:always");
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert, issuerCert, NID_ext_key_usage, "serverAuth");
        AddExtension(cert, issuerCert, NID_subject_alt_name, kLoopbackNames);
    } else {
        AddExtension(cert, issuerCert, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, issuerCert, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    EVP_PKEY* signer = issuer ? issuer->key.get() : identity.key.get();
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's length, or zero on failure.
    Require(X509_sign(cert, signer, EVP_sha256()) > 0, "signing");
    return identity;
}

template <typename Write>
void WriteFile(const std::filesystem::path& path, Write write)
{
    FILE* file = std::fopen(path.c_str(), "w");
    Require(file != nullptr, "opening a file");
    // The result is kept until the file is closed, so a failed write does not leak the handle when
    // Require throws.
    const bool ok = write(file);
    std::fclose(file);
    Require(ok, "writing PEM");
}

void WriteCert(const std::filesystem::path& path, X509* cert)
{
    WriteFile(path, [cert](FILE* file) { return PEM_write_X509(file, cert) == 1; });
}

TestAuthority::ServerFiles WriteServer(const std::filesystem::path& dir, const std::string& stem, const Identity& issuer)
{
    const Identity server = NewIdentity(stem.c_str(), &issuer);
    TestAuthority::ServerFiles files { (dir / (stem + ".pem")).string(), (dir / (stem + "-key.pem")).string() };
    WriteCert(files.cert, server.cert.get());
    WriteFile(files.key, [&server](FILE* file) {
        // No cipher and no passphrase: the key is written unencrypted, so a server can load it
        // without a prompt.
        return PEM_write_PrivateKey(file, server.key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    });
    return files;
}

std::filesystem::path FreshFolder()
{
    // The process id separates test programs running side by side, and the counter separates
    // objects within one program. A leftover folder from an earlier process with the same id is
    // emptied first.
    static std::atomic<int> counter { 0 };
    const auto dir = std::filesystem::temp_directory_path()
        / ("bp-online-pki-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace

TestAuthority::TestAuthority()
    : dir_(FreshFolder())
{
    const Identity authority = NewIdentity("Online Test Authority", nullptr);
    const Identity stranger = NewIdentity("Stranger Authority", nullptr);
    caFile_ = (dir_ / "ca.pem").string();
    WriteCert(caFile_, authority.cert.get());
    trusted_ = WriteServer(dir_, "game-server", authority);
    untrusted_ = WriteServer(dir_, "impostor", stranger);
}

TestAuthority::~TestAuthority()
{
    // The overload with an error code does not throw on a file system error, which a destructor
    // must not let escape.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

} // namespace Vantrel::testing
