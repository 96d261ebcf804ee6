/*
 * Round-trips TSample, a component with one published property of each kind plus a nested font,
 * through the text description format. WriteComponent stores only values that differ from their
 * published defaults, and ReadComponent parses the text, creates and names children by class,
 * binds events to methods published on the root and reports faults as EReadError. TSample's class
 * info is registered by a static object during start-up, so every read can create "TSample"
 * children by name. Each test builds its own components, and nothing else is shared between tests.
 */
#include <gtest/gtest.h>

#include "framework/collection.h"
#include "framework/description_io.h"
#include "framework/exceptions.h"
#include "framework/font.h"
#include "framework/string_list.h"

namespace qm {
namespace {

// A small component with one property of every kind, and a nested object.
class TSample : public TComponent {
    QM_CLASS_INFO
public:
    explicit TSample(TComponent* owner) : TComponent(owner) {}
    int64_t number = 7;
    std::string text = "default";
    bool flag = true;
    int64_t choice = 1;
    int64_t members = 0b101;
    StringVector lines;
    int64_t color = 0xFF00000F;
    TFont font;
    Bytes blob;
    TNotifyEvent OnPing;
    // Blob is a binary property added outside the class info: the first lambda decides whether to
    // store it (only when non-empty), the second reads it, the third sets it.
    void DefineProperties(std::vector<BinaryProperty>& props) override {
        props.push_back({"Blob", [this] { return !blob.empty(); }, [this] { return blob; },
                         [this](const Bytes& b) { blob = b; }});
    }
};

const StringVector kChoices = {"chNone", "chOne", "chTwo"};
const StringVector kMembers = {"mA", "mB", "mC", "mD"};

// Built once, on the first call, by a lambda initialising a static local; each Add's last argument
// is the default the writer compares against, and it matches the member initialiser above, which
// is why a fresh TSample stores nothing.
const ClassInfo& TSample::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TSample", &TComponent::StaticClassInfo(), [](TComponent* o) { return new TSample(o); });
        using P = Published<TSample>;
        c.Add(P::Integer("Number", &TSample::number, &TSample::number, 7));
        c.Add(P::String("Text", &TSample::text, &TSample::text, std::string("default")));
        c.Add(P::Boolean("Flag", &TSample::flag, &TSample::flag, true));
        c.Add(P::Enum("Choice", kChoices, &TSample::choice, &TSample::choice, 1));
        c.Add(P::Set("Members", kMembers, &TSample::members, &TSample::members, 0b101));
        c.Add(P::Strings("Lines", &TSample::lines, &TSample::lines));
        c.Add(P::Color("Color", &TSample::color, &TSample::color, 0xFF00000F));
        c.Add(P::Object("Font", [](TSample& s) { return &s.font; }));
        c.Add(P::Event("OnPing", &TSample::OnPing));
        return c;
    }();
    return info;
}

// Registers TSample during static initialisation, before any test reads a description naming it as
// a child's class.
struct Registered {
    Registered() { RegisterComponentClass(TSample::StaticClassInfo()); }
} registered;

std::string Members(const std::string& text) {
    // The lines between the root's header and its closing brace.
    const size_t open = text.find('{');
    const size_t close = text.rfind('}');
    return text.substr(open + 1, close - open - 1);
}

TEST(Description, DefaultsAreNotStored) {
    TSample sample(nullptr);
    sample.SetName("S");
    // Only the header and closing brace, since every property holds its default and Blob is empty.
    EXPECT_EQ(WriteComponent(sample), "S: TSample {\n}\n");
}

TEST(Description, EachKindRoundTrips) {
    struct Row {
        const char* context;
        std::function<void(TSample&)> change;
        const char* stored;  // the line the writer must produce
    };
    // The expected lines show nested values indented two spaces per level, with a list's or
    // block's closing mark back at the property's own indent.
    const Row rows[] = {
        {"negative integer", [](TSample& s) { s.number = -11; }, "Number = -11"},
        {"string with escapes", [](TSample& s) { s.text = "a \"b\"\\\n\x01"; }, R"(Text = "a \"b\"\\\n\x01")"},
        {"utf-8 string", [](TSample& s) { s.text = "\xc3\xa9t\xc3\xa9"; }, "Text = \"\xc3\xa9t\xc3\xa9\""},
        {"empty string differs from default", [](TSample& s) { s.text.clear(); }, "Text = \"\""},
        {"boolean", [](TSample& s) { s.flag = false; }, "Flag = False"},
        {"enumeration", [](TSample& s) { s.choice = 2; }, "Choice = chTwo"},
        {"set", [](TSample& s) { s.members = 0b1010; }, "Members = [mB, mD]"},
        {"empty set", [](TSample& s) { s.members = 0; }, "Members = []"},
        {"string list", [](TSample& s) { s.lines = {"one", "", "three"}; }, "Lines = (\n    \"one\"\n    \"\"\n    \"three\"\n  )"},
        {"colour by name", [](TSample& s) { s.color = 0xFF000005; }, "Color = clWindow"},
        {"colour without a name", [](TSample& s) { s.color = 0x123456; }, "Color = 1193046"},
        {"nested object, changed part only", [](TSample& s) { s.font.SetHeight(-13); }, "Font {\n    Height = -13\n  }"},
        {"binary", [](TSample& s) { s.blob = {0, 1, 0xfe, 0xff}; }, "Blob = #{\n    0001feff\n  }"},
    };
    for (const Row& r : rows) {
        TSample original(nullptr);
        original.SetName("S");
        r.change(original);
        // Writes, looks for the expected line, reads into a fresh copy and writes again; equal
        // texts also cover flag, choice and color, which are not compared one by one.
        const std::string text = WriteComponent(original);
        EXPECT_NE(text.find(r.stored), std::string::npos) << r.context << "\n" << text;

        TSample copy(nullptr);
        // copy is never named here; the name S comes from the text.
        ReadComponent(copy, text);
        EXPECT_EQ(WriteComponent(copy), text) << r.context;
        EXPECT_EQ(copy.number, original.number) << r.context;
        EXPECT_EQ(copy.text, original.text) << r.context;
        EXPECT_EQ(copy.members, original.members) << r.context;
        EXPECT_EQ(copy.lines, original.lines) << r.context;
        EXPECT_EQ(copy.blob, original.blob) << r.context;
        EXPECT_TRUE(copy.font == original.font) << r.context;
    }
}

TEST(Description, ChildrenAreCreatedNamedAndLoadedAfterReading) {
    // The comment line is skipped, and the two children become components owned by root, written
    // back in the order read.
    const char* text = R"(Root: TSample {
  Number = 1
  // a comment
  Child: TSample {
    Text = "inner"
  }
  Other: TSample {
  }
})";
    TSample root(nullptr);
    ReadComponent(root, text);
    ASSERT_EQ(root.ComponentCount(), 2);
    auto* child = root.Find<TSample>("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->text, "inner");
    // Once reading ends, neither root nor its children are still marked as loading.
    EXPECT_FALSE(child->IsLoading());
    EXPECT_FALSE(root.IsLoading());
    EXPECT_EQ(WriteComponent(root), "Root: TSample {\n  Number = 1\n  Child: TSample {\n    Text = \"inner\"\n  }\n"
                                    "  Other: TSample {\n  }\n}\n");
}

TEST(Description, EventsBindToPublishedMethodsOfTheRoot) {
    TSample root(nullptr);
    int pings = 0;
    // Published on the root, this method is what "OnPing = Pinged" inside a child resolves to, and
    // the writer stores its name back.
    root.PublishMethod<TObject*>("Pinged", [&](TObject*) { ++pings; });
    ReadComponent(root, "R: TSample { Kid: TSample { OnPing = Pinged } }");
    auto* kid = root.Find<TSample>("Kid");
    kid->OnPing(kid);
    EXPECT_EQ(pings, 1);
    EXPECT_NE(WriteComponent(root).find("OnPing = Pinged"), std::string::npos);
}

TEST(Description, FaultsNameTheLine) {
    struct Row { const char* context; const char* text; const char* message; };
    const Row rows[] = {
        {"unknown property", "R: TSample {\n  Nope = 1\n}", "line 2"},
        {"wrong class", "R: TOther { }", "expected TSample"},
        {"unknown class", "R: TSample {\n\n  K: TMissing { }\n}", "line 3"},
        {"bad enumeration value", "R: TSample { Choice = chTen }", "invalid value chTen"},
        {"string where a number belongs", "R: TSample { Number = \"1\" }", "wrong kind"},
        {"unterminated string", "R: TSample { Text = \"abc\n }", "unterminated"},
        {"missing brace", "R: TSample { Number = 1", "'}' expected"},
        {"odd hex", "R: TSample { Blob = #{ 0 } }", "hex digits"},
        {"number too large", "R: TSample { Number = 99999999999999999999 }", "out of range"},
        {"unknown method", "R: TSample { OnPing = Nowhere }", "Nowhere"},
        {"duplicate child", "R: TSample { A: TSample { } A: TSample { } }", "already exists"},
        {"text after the end", "R: TSample { } junk", "after the end"},
    };
    // Only EReadError is caught: any other exception leaves the loop and fails the test, and a
    // read that succeeds is reported through ADD_FAILURE.
    for (const Row& r : rows) {
        TSample root(nullptr);
        try {
            ReadComponent(root, r.text);
            ADD_FAILURE() << r.context << ": no error";
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << r.context << ": " << e.what();
        }
    }
}

TEST(Description, DeepNestingIsRefusedNotOverflowed) {
    std::string text = "R: TSample {";
    // Ten thousand unclosed Font blocks; the parser must refuse the depth with EReadError instead
    // of recursing until the stack runs out.
    for (int i = 0; i < 10000; ++i) text += " Font {";
    EXPECT_THROW(ParseDescription(text), EReadError);
}

TEST(Persistent, AssignOfAnotherClassNamesBothClasses) {
    TFont font;
    TStringList list;
    try {
        font.Assign(&list);
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TFont");
    }
}

TEST(Persistent, PropertiesByName) {
    TSample s(nullptr);
    PropValue v;
    ASSERT_TRUE(GetPropValue(s, "Number", v));
    // std::get throws on any other alternative, so this also checks that Number comes back as
    // int64_t.
    EXPECT_EQ(std::get<int64_t>(v), 7);
    ASSERT_TRUE(SetPropValue(s, "Text", std::string("x")));
    EXPECT_EQ(s.text, "x");
    // An unknown property name gives false rather than an exception.
    EXPECT_FALSE(SetPropValue(s, "Missing", int64_t(1)));
    EXPECT_EQ(GetObjectProp(s, "Font"), &s.font);
}

} // namespace
} // namespace qm
