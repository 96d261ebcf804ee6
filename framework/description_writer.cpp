/*
 * Builds a description tree from live objects, the reverse of the reader. DescribeInto writes a
 * line for each published property worth storing, recursing into nested objects and collection
 * items, then appends the binary properties that report data. DescribeObject wraps this in an
 * Object node. Under each component it places the root's owned components whose DescriptionParent
 * it is, with parentless ones under the root, so the nesting follows DescriptionParent rather than
 * ownership. WriteComponent formats the finished tree as text.
 */
#include "framework/description_io.h"

#include "framework/collection.h"

namespace qm {
namespace {

DescNode PropertyNode(const std::string& name, DescValue value) {
    DescNode n;
    n.kind = DescNode::Kind::Property;
    n.name = name;
    n.value = std::move(value);
    return n;
}

DescValue Ident(std::string text) {
    DescValue v;
    v.kind = DescValue::Kind::Ident;
    v.text = std::move(text);
    return v;
}

// Picks the stored form of a value: a name where the property has names for it, an integer
// otherwise.
DescValue PlainValue(const PropInfo& p, const PropValue& value) {
    DescValue v;
    switch (p.kind) {
    case PropKind::Color: {
        std::string name;
        if (ColorToName(std::get<int64_t>(value), name)) return Ident(name);
        v.kind = DescValue::Kind::Integer;
        v.integer = std::get<int64_t>(value);
        return v;
    }
    case PropKind::String:
        v.kind = DescValue::Kind::String;
        v.text = std::get<std::string>(value);
        return v;
    case PropKind::Boolean:
        return Ident(std::get<bool>(value) ? "True" : "False");
    case PropKind::Enum: {
        const auto i = static_cast<size_t>(std::get<int64_t>(value));
        // An index outside the name list is written as a bare integer instead of a name.
        if (i < p.names->size()) return Ident((*p.names)[i]);
        v.kind = DescValue::Kind::Integer;
        v.integer = std::get<int64_t>(value);
        return v;
    }
    case PropKind::Set: {
        v.kind = DescValue::Kind::Set;
        const int64_t bits = std::get<int64_t>(value);
        // Only bits 0 to 62 that have names are examined; bits 5 with the font style names give
        // [fsBold, fsUnderline], and unnamed bits are dropped.
        for (size_t i = 0; i < p.names->size() && i < 63; ++i)
            if (bits & (int64_t(1) << i)) v.names.push_back((*p.names)[i]);
        return v;
    }
    case PropKind::StringList:
        v.kind = DescValue::Kind::List;
        v.names = std::get<StringVector>(value);
        return v;
    default:
        v.kind = DescValue::Kind::Integer;
        v.integer = std::get<int64_t>(value);
        return v;
    }
}

void DescribeInto(const TPersistent& obj, std::vector<DescNode>& out) {
    auto& mutableObj = const_cast<TPersistent&>(obj);  // nested accessors are not const
    for (const PropInfo* p : obj.ClassType().AllProperties()) {
        switch (p->kind) {
        case PropKind::Object: {
            // A nested object whose stored test says no is skipped; otherwise it appears only if
            // at least one of its own lines was written.
            if (p->stored && !p->stored(obj)) break;
            DescNode nested;
            nested.kind = DescNode::Kind::Nested;
            nested.name = p->name;
            DescribeInto(*p->object(mutableObj), nested.members);
            if (!nested.members.empty()) out.push_back(std::move(nested));
            break;
        }
        case PropKind::Collection: {
            auto* collection = dynamic_cast<TCollection*>(p->object(mutableObj));
            // An empty or missing collection writes no line at all.
            if (!collection || collection->Count() == 0) break;
            DescValue items;
            items.kind = DescValue::Kind::Items;
            for (int i = 0; i < collection->Count(); ++i) {
                DescNode item;
                item.kind = DescNode::Kind::Nested;
                // Item nodes carry no name, only their item's property lines, in item order.
                DescribeInto(collection->Items(i), item.members);
                items.items.push_back(std::move(item));
            }
            out.push_back(PropertyNode(p->name, std::move(items)));
            break;
        }
        case PropKind::Event: {
            const std::string method = p->methodName(obj);
            // Events whose method name is empty write nothing, so only handlers bound by name are
            // stored.
            if (!method.empty()) out.push_back(PropertyNode(p->name, Ident(method)));
            break;
        }
        case PropKind::Reference: {
            // A component without a name cannot be found again: the reader
            // would refuse the line, so it is left out like an unset one.
            const TComponent* target = p->referenced(obj);
            if (target && !target->Name().empty()) out.push_back(PropertyNode(p->name, Ident(target->Name())));
            break;
        }
        default:
            // IsStored decides whether a plain value is written, which keeps unchanged settings
            // out of the description.
            if (p->IsStored(obj)) out.push_back(PropertyNode(p->name, PlainValue(*p, p->get(obj))));
        }
    }
    // Binary properties always follow the published ones, and only those whose hasData is true are
    // written.
    std::vector<BinaryProperty> binaries;
    mutableObj.DefineProperties(binaries);
    for (const BinaryProperty& b : binaries) {
        if (!b.hasData()) continue;
        DescValue v;
        v.kind = DescValue::Kind::Binary;
        v.bytes = b.write();
        out.push_back(PropertyNode(b.name, std::move(v)));
    }
}

// The object's own lines come first, then its described children in the root's component order.
// Each level scans every component the root owns.
DescNode DescribeObject(const TComponent& obj, const TComponent& root) {
    DescNode node;
    node.kind = DescNode::Kind::Object;
    node.name = obj.Name();
    node.className = obj.ClassName();
    DescribeInto(obj, node.members);
    for (int i = 0; i < root.ComponentCount(); ++i) {
        const TComponent* c = root.Components(i);
        // Subcomponents are never written as separate objects.
        if (c->IsSubComponent()) continue;
        const TComponent* parent = c->DescriptionParent();
        if (parent == &obj || (!parent && &obj == &root)) node.members.push_back(DescribeObject(*c, root));
    }
    return node;
}

} // namespace

std::vector<DescNode> DescribeProperties(const TPersistent& obj) {
    std::vector<DescNode> out;
    DescribeInto(obj, out);
    return out;
}

// The root is passed twice, both as the object described and as the owner whose components are
// scanned.
DescNode DescribeComponent(const TComponent& root) { return DescribeObject(root, root); }

std::string WriteComponent(const TComponent& root) { return FormatDescription(DescribeComponent(root)); }

} // namespace qm
