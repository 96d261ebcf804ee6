// The engine over HTTPS against the local server's https ports: a certificate
// for 127.0.0.1 by the authority the prefix trusts is fetched; one by an
// unknown authority, for another host name or out of date fails as a
// connection that could not be made, unless the published ignore option for that error is set, and
// none is set by default.
#include "tests/win/http/http_test_support_win.h"

#include <wininet.h>

namespace qm::test {
namespace {

constexpr char kTrusted[] = "loopback";
constexpr char kOtherHost[] = "other-host";
constexpr char kExpired[] = "expired";
constexpr char kUnknownAuthority[] = "unknown-ca";

class SecureTransfer : public ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        if (IsSkipped()) return;
        if (SecureBase(kTrusted).empty())
            GTEST_SKIP() << "QM_TEST_TLS_PORTS is not set: run these tests through tools/run-win-tests.sh, "
                            "which starts the server's https ports";
    }
};

TEST_F(SecureTransfer, ACertificateIsCheckedUnlessAnOptionSaysOtherwise) {
    struct Row {
        const char* context;
        const char* certificate;
        TauInternetOptions options;
        const char* events;
    };
    // The platform remembers for a while that a host's certificate error was
    // let pass, so the rows that let one pass come after those that must not.
    const Row rows[] = {
        {"the trusted authority, the right host", kTrusted, kDefaultInternetOptions, "HeaderInfo, Done"},
        {"an unknown authority", kUnknownAuthority, kDefaultInternetOptions, "ConnectionFailed, AnyError"},
        {"another host name", kOtherHost, kDefaultInternetOptions, "ConnectionFailed, AnyError"},
        {"expired", kExpired, kDefaultInternetOptions, "ConnectionFailed, AnyError"},
        {"expired, only a wrong name ignored", kExpired, {ioKeepConnection, ioIgnoreCertificateInvalid},
         "ConnectionFailed, AnyError"},
        {"another host name, only a wrong date ignored", kOtherHost,
         {ioKeepConnection, ioIgnoreCertificateDateInvalid}, "ConnectionFailed, AnyError"},
        {"an unknown authority, only a wrong name ignored", kUnknownAuthority,
         {ioKeepConnection, ioIgnoreCertificateInvalid}, "ConnectionFailed, AnyError"},
        {"another host name, a wrong name ignored", kOtherHost, {ioKeepConnection, ioIgnoreCertificateInvalid},
         "HeaderInfo, Done"},
        {"expired, a wrong date ignored", kExpired, {ioKeepConnection, ioIgnoreCertificateDateInvalid},
         "HeaderInfo, Done"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        http.SetInternetOptions(row.options);
        http.SetURL(SecureBase(row.certificate) + "/bytes/5000/data.bin");
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), row.events);
        if (rec.Joined() == "HeaderInfo, Done") {
            EXPECT_TRUE(SameBytes(rec.body, GeneratedBytes(0, 5000)));
        }
    }
}

// ioIgnoreUnknownCertificateAuthority has no request flag: it is the
// request's security option, set only when the option is.
TEST_F(SecureTransfer, TheUnknownAuthorityOptionReachesTheRequestOnlyWhenSet) {
    struct Row {
        const char* context;
        TauInternetOptions options;
        bool ignoresUnknownAuthority;
    };
    const Row rows[] = {
        {"default options", kDefaultInternetOptions, false},
        {"ioIgnoreUnknownCertificateAuthority", {ioKeepConnection, ioIgnoreUnknownCertificateAuthority}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.context);
        TauCustomHTTP http(nullptr);
        Recorder rec(http);
        DWORD flags = 0;
        bool queried = false;
        http.OnBeforeSendRequest = [&](TObject*, HINTERNET request) {
            DWORD size = sizeof flags;
            queried = InternetQueryOptionW(request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &size) != FALSE;
        };
        http.SetInternetOptions(row.options);
        http.SetURL(SecureBase(kTrusted) + "/bytes/10/x");
        ASSERT_TRUE(RunToEnd(http));
        EXPECT_EQ(rec.Joined(), "HeaderInfo, Done");
        ASSERT_TRUE(queried);
        EXPECT_EQ((flags & SECURITY_FLAG_IGNORE_UNKNOWN_CA) != 0, row.ignoresUnknownAuthority) << std::hex << flags;
    }
}

} // namespace
} // namespace qm::test
