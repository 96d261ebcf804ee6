#include "tests/support/trusted_roots_win.h"

#include "tests/support/cert_handles_win.h"

namespace qm::test_support {
namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

std::string Failed(const char* what) { return std::string(what) + " failed with error " + std::to_string(GetLastError()); }

// The machine's roots as the registry keeps them: what every user's chain
// building reads. (Wine's system view of the same store is a copy, in which a
// deletion does not last.)
CertStore OpenRoots(std::string* error) {
    CertStore store(CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_W, 0, 0,
                                  CERT_SYSTEM_STORE_LOCAL_MACHINE | CERT_STORE_OPEN_EXISTING_FLAG, L"Root"));
    if (!store && error) *error = Failed("CertOpenStore(Root)");
    return store;
}

CertContext Decode(const std::string& der, std::string* error) {
    CertContext cert(CertCreateCertificateContext(kEncoding, reinterpret_cast<const BYTE*>(der.data()),
                                                  static_cast<DWORD>(der.size())));
    if (!cert && error) *error = Failed("CertCreateCertificateContext");
    return cert;
}

// The next root after `previous` with the subject of `cert`; the search
// frees `previous`.
PCCERT_CONTEXT NextWithSubject(HCERTSTORE store, PCCERT_CONTEXT cert, PCCERT_CONTEXT previous) {
    return CertFindCertificateInStore(store, kEncoding, 0, CERT_FIND_SUBJECT_NAME, &cert->pCertInfo->Subject,
                                      previous);
}

} // namespace

bool AddTrustedRoot(const std::string& der, std::string* error) {
    CertStore store = OpenRoots(error);
    if (!store) return false;
    if (!CertAddEncodedCertificateToStore(store.Get(), kEncoding, reinterpret_cast<const BYTE*>(der.data()),
                                          static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr)) {
        if (error) *error = Failed("CertAddEncodedCertificateToStore");
        return false;
    }
    return true;
}

int RemoveTrustedRoots(const std::string& der, std::string* error) {
    CertStore store = OpenRoots(error);
    CertContext cert = Decode(der, error);
    if (!store || !cert) return -1;
    int removed = 0;
    // Deleting frees the found context, so each search starts over.
    while (PCCERT_CONTEXT found = NextWithSubject(store.Get(), cert.Get(), nullptr)) {
        if (!CertDeleteCertificateFromStore(found)) {
            if (error) *error = Failed("CertDeleteCertificateFromStore");
            return -1;
        }
        ++removed;
    }
    return removed;
}

bool HasTrustedRoot(const std::string& der, std::string* error) {
    CertStore store = OpenRoots(error);
    CertContext cert = Decode(der, error);
    if (!store || !cert) return false;
    CertContext found(NextWithSubject(store.Get(), cert.Get(), nullptr));
    return static_cast<bool>(found);
}

} // namespace qm::test_support
