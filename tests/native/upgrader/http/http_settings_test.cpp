/*
 * Tests for the persisted HTTP settings objects (proxy, range, timeouts and output file
 * attributes) check which properties each one writes, that the written values survive being turned
 * into description text and read back, what Assign copies, resets or rejects, and when the
 * attributes object reports a change. StoredNames and RoundTrip are the two helpers every
 * serialization check goes through, and the expected name lists also fix the order in which
 * properties are written. Each row builds its own objects, so nothing carries over between cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "framework/description_io.h"
#include "framework/exceptions.h"
#include "upgrader/http/http_settings.h"

namespace qm {
namespace {

// Returns the property names DescribeProperties emits, in emission order, so a comparison against
// a whole vector checks both which properties are stored and their order.
std::vector<std::string> StoredNames(const TPersistent& obj) {
    std::vector<std::string> names;
    for (const DescNode& n : DescribeProperties(obj)) names.push_back(n.name);
    return names;
}

// Writes obj as a description text, parses it back and reads it into target.
void RoundTrip(const TPersistent& obj, TPersistent& target) {
    DescNode root;
    root.kind = DescNode::Kind::Object;
    root.name = "X";
    root.className = "TX";
    root.members = DescribeProperties(obj);
    // The node goes out as text and is parsed back, so the check covers the text format and not
    // only the in-memory node tree; only the parsed root's members are read into the target.
    const DescNode parsed = ParseDescription(FormatDescription(root));
    ReadProperties(target, parsed.members, nullptr);
}

// A fresh object of any of these classes writes nothing, because every property is still at its
// default; the factories return unique_ptr<TPersistent> so that one row type can hold all four
// classes.
TEST(HTTPSettings, DefaultsAreNotStored) {
    struct Row { const char* context; std::function<std::unique_ptr<TPersistent>()> make; };
    const Row rows[] = {
        {"proxy", [] { return std::make_unique<TauHTTPProxy>(); }},
        {"range", [] { return std::make_unique<TauHTTPRange>(); }},
        {"timeouts", [] { return std::make_unique<TauHTTPTimeouts>(); }},
        {"output file attributes", [] { return std::make_unique<TauOutputFileAttributes>(); }},
    };
    for (const Row& r : rows) EXPECT_TRUE(StoredNames(*r.make()).empty()) << r.context;
}

// These defaults are the values the storage rules compare against and the values a missing
// property falls back to after a round trip.
TEST(HTTPSettings, ProxyDefaults) {
    TauHTTPProxy p;
    EXPECT_EQ(p.AccessType(), atPreconfig);
    EXPECT_EQ(p.ProxyPort(), 8080);
    EXPECT_EQ(p.ProxyBypass(), "127.0.0.1;");
    EXPECT_EQ(p.ProxyServer(), "");
}

// AccessType is stored when it is not atPreconfig and the port when it is not 8080; the server and
// bypass are stored only under atUseProxy and then even at their defaults, while the login is
// stored whenever it is non-empty. The last row fixes the order from AccessType through
// ProxyPassword.
TEST(HTTPSettings, ProxyStoredWhenRules) {
    struct Row {
        const char* context;
        std::function<void(TauHTTPProxy&)> set;
        std::vector<std::string> stored;
    };
    const Row rows[] = {
        {"explicit proxy stores server and bypass even at their defaults",
         [](TauHTTPProxy& p) { p.SetAccessType(atUseProxy); },
         {"AccessType", "ProxyServer", "ProxyBypass"}},
        {"preconfigured access hides server and bypass",
         [](TauHTTPProxy& p) { p.SetProxyServer("proxy.example"); p.SetProxyBypass("<local>"); }, {}},
        {"direct access hides server and bypass",
         [](TauHTTPProxy& p) { p.SetAccessType(atDirect); p.SetProxyServer("proxy.example"); },
         {"AccessType"}},
        {"port stored when not 8080", [](TauHTTPProxy& p) { p.SetProxyPort(3128); }, {"ProxyPort"}},
        {"proxy login stored when non-empty, whatever the access type",
         [](TauHTTPProxy& p) { p.SetProxyUsername("u"); p.SetProxyPassword("p"); },
         {"ProxyUsername", "ProxyPassword"}},
        {"everything",
         [](TauHTTPProxy& p) {
             p.SetAccessType(atUseProxy); p.SetProxyPort(1); p.SetProxyServer("s");
             p.SetProxyBypass(""); p.SetProxyUsername("u"); p.SetProxyPassword("w");
         },
         {"AccessType", "ProxyPort", "ProxyServer", "ProxyBypass", "ProxyUsername", "ProxyPassword"}},
    };
    for (const Row& r : rows) {
        TauHTTPProxy p;
        r.set(p);
        EXPECT_EQ(StoredNames(p), r.stored) << r.context;
    }
}

TEST(HTTPSettings, ProxyRoundTrip) {
    struct Row {
        const char* context;
        std::function<void(TauHTTPProxy&)> set;
        TauHTTPAccessType access;
        int port;
        std::string server, bypass, user, password;
    };
    const Row rows[] = {
        {"explicit proxy keeps everything",
         [](TauHTTPProxy& p) {
             p.SetAccessType(atUseProxy); p.SetProxyPort(3128); p.SetProxyServer("proxy.example");
             p.SetProxyBypass(""); p.SetProxyUsername("u"); p.SetProxyPassword("w");
         },
         atUseProxy, 3128, "proxy.example", "", "u", "w"},
        {"preconfigured loses server and bypass but keeps the login",
         [](TauHTTPProxy& p) {
             p.SetProxyServer("proxy.example"); p.SetProxyBypass("<local>");
             p.SetProxyUsername("u"); p.SetProxyPassword("w");
         },
         atPreconfig, 8080, "", "127.0.0.1;", "u", "w"},
    };
    for (const Row& r : rows) {
        TauHTTPProxy source, target;
        r.set(source);
        RoundTrip(source, target);
        EXPECT_EQ(target.AccessType(), r.access) << r.context;
        EXPECT_EQ(target.ProxyPort(), r.port) << r.context;
        EXPECT_EQ(target.ProxyServer(), r.server) << r.context;
        EXPECT_EQ(target.ProxyBypass(), r.bypass) << r.context;
        EXPECT_EQ(target.ProxyUsername(), r.user) << r.context;
        EXPECT_EQ(target.ProxyPassword(), r.password) << r.context;
    }
}

// Only properties that differ from their defaults are written, as each single StoredNames check
// shows; EndRange at 0xFFFFFFFF must come back unchanged after passing through text.
TEST(HTTPSettings, RangeTimeoutsAndAttributesRoundTrip) {
    TauHTTPRange range;
    range.SetStartRange(4096);
    EXPECT_EQ(StoredNames(range), std::vector<std::string>{"StartRange"});
    range.SetEndRange(0xFFFFFFFFu);
    TauHTTPRange range2;
    RoundTrip(range, range2);
    EXPECT_EQ(range2.StartRange(), 4096u);
    EXPECT_EQ(range2.EndRange(), 0xFFFFFFFFu);

    TauHTTPTimeouts t;
    t.SetReceiveTimeout(2500);
    EXPECT_EQ(StoredNames(t), std::vector<std::string>{"ReceiveTimeout"});
    t.SetConnectTimeout(1);
    t.SetSendTimeout(3);
    TauHTTPTimeouts t2;
    RoundTrip(t, t2);
    EXPECT_EQ(t2.ConnectTimeout(), 1u);
    EXPECT_EQ(t2.ReceiveTimeout(), 2500u);
    EXPECT_EQ(t2.SendTimeout(), 3u);

    // {atrHidden, atrTemporary} differs from the default Incomplete set {atrArchive, atrTemporary}
    // (see the notification rows below), so Incomplete is written while Complete is not.
    TauOutputFileAttributes a;
    a.SetIncomplete({atrHidden, atrTemporary});
    EXPECT_EQ(StoredNames(a), std::vector<std::string>{"Incomplete"});
    a.SetComplete({atrArchive, atrHidden, atrTemporary});
    TauOutputFileAttributes a2;
    RoundTrip(a, a2);
    EXPECT_EQ(a2.Complete(), (TauFileAttributes{atrArchive, atrHidden, atrTemporary}));
    EXPECT_EQ(a2.Incomplete(), (TauFileAttributes{atrHidden, atrTemporary}));
    // The empty set differs from the default and is stored as [].
    a2.SetComplete({});
    TauOutputFileAttributes a3;
    RoundTrip(a2, a3);
    EXPECT_TRUE(a3.Complete().Empty());
}

// Assign(nullptr) resets every property to its default, and Assign from an object of the same
// class copies each property, including the proxy's AccessType and login.
TEST(HTTPSettings, AssignRules) {
    struct Row {
        const char* context;
        std::function<void()> run;
    };
    const Row rows[] = {
        {"proxy from null goes back to the defaults",
         [] {
             TauHTTPProxy p;
             p.SetAccessType(atUseProxy); p.SetProxyPort(1); p.SetProxyServer("s");
             p.SetProxyBypass("b"); p.SetProxyUsername("u"); p.SetProxyPassword("w");
             p.Assign(nullptr);
             EXPECT_EQ(p.AccessType(), atPreconfig);
             EXPECT_EQ(p.ProxyPort(), 8080);
             EXPECT_EQ(p.ProxyBypass(), "127.0.0.1;");
             EXPECT_EQ(p.ProxyServer() + p.ProxyUsername() + p.ProxyPassword(), "");
         }},
        {"proxy from proxy copies every property",
         [] {
             TauHTTPProxy a, b;
             a.SetAccessType(atDirect); a.SetProxyPort(2); a.SetProxyServer("s");
             a.SetProxyBypass("b"); a.SetProxyUsername("u"); a.SetProxyPassword("w");
             b.Assign(&a);
             EXPECT_EQ(b.AccessType(), atDirect);
             EXPECT_EQ(b.ProxyPort(), 2);
             EXPECT_EQ(b.ProxyServer(), "s");
             EXPECT_EQ(b.ProxyBypass(), "b");
             EXPECT_EQ(b.ProxyUsername(), "u");
             EXPECT_EQ(b.ProxyPassword(), "w");
         }},
        {"range from null and from range",
         [] {
             TauHTTPRange a, b;
             a.SetStartRange(5); a.SetEndRange(9);
             b.Assign(&a);
             EXPECT_EQ(b.StartRange(), 5u);
             EXPECT_EQ(b.EndRange(), 9u);
             b.Assign(nullptr);
             EXPECT_EQ(b.StartRange() + b.EndRange(), 0u);
         }},
        {"timeouts from null and from timeouts",
         [] {
             TauHTTPTimeouts a, b;
             a.SetConnectTimeout(1); a.SetReceiveTimeout(2); a.SetSendTimeout(3);
             b.Assign(&a);
             // The three timeouts are packed into one number so that a single check also catches
             // two of them swapped.
             EXPECT_EQ(b.ConnectTimeout() * 100 + b.ReceiveTimeout() * 10 + b.SendTimeout(), 123u);
             b.Assign(nullptr);
             EXPECT_EQ(b.ConnectTimeout() + b.ReceiveTimeout() + b.SendTimeout(), 0u);
         }},
        {"output attributes from null and from attributes",
         [] {
             TauOutputFileAttributes a, b;
             a.SetComplete({atrReadOnly}); a.SetIncomplete({});
             b.Assign(&a);
             EXPECT_EQ(b.Complete(), TauFileAttributes{atrReadOnly});
             EXPECT_TRUE(b.Incomplete().Empty());
             b.Assign(nullptr);
             EXPECT_EQ(b.Complete(), TauOutputFileAttributes::kDefaultComplete);
             EXPECT_EQ(b.Incomplete(), TauOutputFileAttributes::kDefaultIncomplete);
         }},
    };
    for (const Row& r : rows) {
        // SCOPED_TRACE attaches the row's context to every expectation inside run, since the
        // lambdas cannot reach the row themselves.
        SCOPED_TRACE(r.context);
        r.run();
    }
}

// Assign between different classes throws EConvertError naming the source class first and the
// destination second; ADD_FAILURE records a case that returns without throwing.
TEST(HTTPSettings, AssignAcrossClassesFailsWithBothClassNames) {
    TauHTTPProxy proxy;
    TauHTTPRange range;
    TauHTTPTimeouts timeouts;
    TauOutputFileAttributes attributes;
    struct Row { const char* context; TPersistent* dest; const TPersistent* source; const char* message; };
    const Row rows[] = {
        {"range into timeouts", &timeouts, &range, "Cannot assign a TauHTTPRange to a TauHTTPTimeouts"},
        {"timeouts into range", &range, &timeouts, "Cannot assign a TauHTTPTimeouts to a TauHTTPRange"},
        {"proxy into attributes", &attributes, &proxy, "Cannot assign a TauHTTPProxy to a TauOutputFileAttributes"},
        {"attributes into proxy", &proxy, &attributes, "Cannot assign a TauOutputFileAttributes to a TauHTTPProxy"},
    };
    for (const Row& r : rows) {
        try {
            r.dest->Assign(r.source);
            ADD_FAILURE() << r.context << ": no error";
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), r.message) << r.context;
        }
    }
}

// Overrides the protected Changed hook to count notifications instead of acting on them; the
// default sets are Complete {atrArchive} and Incomplete {atrArchive, atrTemporary}.
class CountingAttributes : public TauOutputFileAttributes {
public:
    int changes = 0;

protected:
    void Changed() override { ++changes; }
};

// A setter notifies only when the new set differs from the current one, and Assign notifies once
// for each of the two properties it actually changes, so copying a default-constructed source into
// a default object gives 0.
TEST(HTTPSettings, AttributeChangeNotification) {
    struct Row {
        const char* context;
        std::function<void(CountingAttributes&)> act;
        int changes;
    };
    const Row rows[] = {
        {"Complete to its current value", [](CountingAttributes& a) { a.SetComplete({atrArchive}); }, 0},
        {"Incomplete to its current value",
         [](CountingAttributes& a) { a.SetIncomplete({atrArchive, atrTemporary}); }, 0},
        {"Complete changed", [](CountingAttributes& a) { a.SetComplete({atrHidden}); }, 1},
        {"Incomplete changed", [](CountingAttributes& a) { a.SetIncomplete({}); }, 1},
        {"both changed by Assign",
         [](CountingAttributes& a) {
             TauOutputFileAttributes src;
             src.SetComplete({atrSystem});
             src.SetIncomplete({atrOffline});
             a.Assign(&src);
         },
         2},
        {"Assign of equal values", [](CountingAttributes& a) { TauOutputFileAttributes src; a.Assign(&src); }, 0},
    };
    for (const Row& r : rows) {
        CountingAttributes a;
        r.act(a);
        EXPECT_EQ(a.changes, r.changes) << r.context;
    }
}

} // namespace
} // namespace qm
