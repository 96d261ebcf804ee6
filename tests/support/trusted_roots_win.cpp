#include "tests/support/trusted_roots_win.h"

#include <vector>

#include "tests/support/cert_handles_win.h"

namespace qm::test_support {
namespace {

constexpr DWORD kEncoding = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;

std::string Failed(const char* what) {
    return std::string(what) + " failed with error " + std::to_string(GetLastError());
}

// The machine's roots as the registry keeps them: what every user's chain
// building reads. (Under Wine a deletion through the system store's view of
// them does not last.)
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

// Every root of the store with the subject of `cert`.
std::vector<CertContext> WithSubject(HCERTSTORE store, PCCERT_CONTEXT cert) {
    std::vector<CertContext> found;
    PCCERT_CONTEXT next = nullptr;
    // Each search frees the context it starts after, so the list keeps copies.
    while ((next = CertFindCertificateInStore(store, kEncoding, 0, CERT_FIND_SUBJECT_NAME,
                                              &cert->pCertInfo->Subject, next)) != nullptr) {
        found.emplace_back(CertDuplicateCertificateContext(next));
    }
    return found;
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
    for (CertContext& found : WithSubject(store.Get(), cert.Get())) {
        // Deleting frees the context, also when it fails.
        if (!CertDeleteCertificateFromStore(found.Release())) {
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
    return store && cert && !WithSubject(store.Get(), cert.Get()).empty();
}

} // namespace qm::test_support
