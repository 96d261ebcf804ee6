#pragma once
// Owners of the certificate store and certificate context handles of the
// system's cryptography interface.
#include <windows.h>
#include <wincrypt.h>

#include "base/handles_win.h"

namespace qm {

struct CertStoreTraits {
    using Handle = HCERTSTORE;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CertCloseStore(h, 0); }
};
struct CertContextTraits {
    using Handle = PCCERT_CONTEXT;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CertFreeCertificateContext(h); }
};

using CertStore = UniqueHandle<CertStoreTraits>;
using CertContext = UniqueHandle<CertContextTraits>;

} // namespace qm
