#pragma once
// The stored form description: a small text format of our own.
//
//   MainForm: TMainForm {
//     Caption = "Quillmark Web Install"     string, with \" \\ \n \r \t \xHH escapes
//     ClientWidth = 443                     integer (decimal, or 0x hex)
//     BorderIcons = [biSystemMenu]          set
//     Position = poScreenCenter             enumeration, boolean, colour or method name
//     Font { Name = "Tahoma" Height = -11 } nested persistent object
//     Lines = ("first", "", "third")        string list
//     Store = < { Name = "a" } { Name = "b" } >   collection items
//     LInfo = #{ 09 3c 2f }                 binary, hex bytes
//     Button1: TButton { ... }              owned component, nested under its parent
//   }
//
// "//" starts a comment that runs to the end of the line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistent.h"

namespace qm {

struct DescNode;

struct DescValue {
    enum class Kind { Integer, String, Ident, Set, List, Items, Binary };
    Kind kind = Kind::Integer;
    int64_t integer = 0;
    std::string text;                // String, Ident
    std::vector<std::string> names;  // Set members, List lines
    std::vector<DescNode> items;     // Items: one Nested node per item
    Bytes bytes;                     // Binary
};

struct DescNode {
    enum class Kind { Object, Nested, Property };
    Kind kind = Kind::Property;
    std::string name;
    std::string className;           // Object
    DescValue value;                 // Property
    std::vector<DescNode> members;   // Object, Nested
    int line = 0;
};

// Raises EReadError naming the line of the first fault.
DescNode ParseDescription(std::string_view text);
std::string FormatDescription(const DescNode& root);

} // namespace qm
