// The stream adapters that the skin load uses around the byte-level parsers.
#include <gtest/gtest.h>

#include <string>

#include "skin/lzh_encoder.h"
#include "skin/skin_archive.h"
#include "skin/skin_streams.h"

namespace qm {
namespace {

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(SkinStreams, LoadExtractAndParseThroughStreams) {
    const Bytes archive = WriteSkinArchive({{"a.bmp", B("BMxyz")}, {"skin.ini", B("[Colours]\r\nButtonFace=1 2 3\r\n")}});
    TMemoryStream packed(PackLzhStream(archive));
    packed.SetPosition(7);  // the load reads from the start whatever the position

    TSkinReader reader;
    ASSERT_TRUE(LoadSkinFromStream(reader, packed));

    TMemoryStream scratch(B("stale content"));
    EXPECT_EQ(ExtractEntryContainingToStream(reader, ".ini", scratch), "skin.ini");
    EXPECT_EQ(scratch.Position(), 0);
    TQuickIni ini;
    LoadIniFromStream(ini, &scratch);
    EXPECT_EQ(ini.ReadString("Colours", "ButtonFace", ""), "1 2 3");

    ExtractEntryToStream(reader, "A.BMP", scratch);
    EXPECT_EQ(scratch.Data(), B("BMxyz"));
    ExtractEntryToStream(reader, "missing.bmp", scratch);
    EXPECT_EQ(scratch.Size(), 0);

    TMemoryStream out(B("old"));
    EXPECT_EQ(UnpackLzhStream(packed, out), LzhStreamStatus::Ok);
    EXPECT_EQ(out.Data(), archive);
}

TEST(SkinStreams, IniFromTheStreamPositionAndMissingStream) {
    const struct {
        const char* context;
        int64_t position;
        const char* expected;
    } rows[] = {{"from the start", 0, "1"}, {"from the second section", 8, "def"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.context);
        TMemoryStream s(B("[A]\r\nk=1\r\n[B]\r\nk=2\r\n"));
        s.SetPosition(r.position);
        TQuickIni ini;
        LoadIniFromStream(ini, &s);
        EXPECT_EQ(ini.ReadString("A", "k", "def"), r.expected);
    }
    TQuickIni ini;
    ini.LoadFromText("[A]\nk=1");
    LoadIniFromStream(ini, nullptr);
    EXPECT_EQ(ini.ReadString("A", "k", "def"), "1") << "a missing stream leaves the text as it was";
}

} // namespace
} // namespace qm
