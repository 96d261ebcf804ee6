/*
 * Turns a parsed description tree into live objects. ReadComponent checks the root's class, marks
 * the root as loading and names it, then hands its member lines to a Reader. Reader.Properties
 * sends nested Object lines to Child, which creates, names and adopts a component, and sends known
 * properties to Property. Any other name is matched against the object's binary properties. Plain
 * values pass through Convert, while reference lines are queued and resolved only after all lines
 * are read, so a reference may name a component described further down. Any bad line throws
 * EReadError carrying the line number.
 */
#include "framework/description_io.h"

#include "framework/collection.h"
#include "framework/exceptions.h"

namespace qm {
namespace {

[[noreturn]] void Fail(const DescNode& node, const std::string& what) {
    throw EReadError("Description line " + std::to_string(node.line) + ": " + what);
}

// Gives a name's position in the property's name list; with {"ssNone", "ssHorizontal",
// "ssVertical", "ssBoth"}, "ssVertical" gives 2. An unknown name throws, so the function never
// reaches its end without returning.
int64_t NameIndex(const DescNode& node, const StringVector& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int64_t>(i);
    Fail(node, "invalid value " + name + " for " + node.name);
}

// Returns the value only when the line is a plain property line of the expected kind, so callers
// never read a field that another kind leaves unset.
const DescValue& ValueOf(const DescNode& node, DescValue::Kind kind) {
    if (node.kind != DescNode::Kind::Property || node.value.kind != kind)
        Fail(node, "wrong kind of value for " + node.name);
    return node.value;
}

PropValue Convert(const PropInfo& p, const DescNode& node) {
    switch (p.kind) {
    case PropKind::Integer:
        return ValueOf(node, DescValue::Kind::Integer).integer;
    case PropKind::Color: {
        // A colour may be a known name or a raw integer; an unknown name fails instead of being
        // read as a number.
        if (node.value.kind == DescValue::Kind::Ident) {
            int64_t c;
            if (!ColorFromName(node.value.text, c)) Fail(node, "unknown colour " + node.value.text);
            return c;
        }
        return ValueOf(node, DescValue::Kind::Integer).integer;
    }
    case PropKind::String:
        return ValueOf(node, DescValue::Kind::String).text;
    case PropKind::Boolean: {
        // Only the exact idents True and False are accepted, with case mattering.
        const std::string& t = ValueOf(node, DescValue::Kind::Ident).text;
        if (t == "True") return true;
        if (t == "False") return false;
        Fail(node, "True or False expected");
    }
    case PropKind::Enum:
        return NameIndex(node, *p.names, ValueOf(node, DescValue::Kind::Ident).text);
    case PropKind::Set: {
        // Each listed name sets the bit at its index, so [fsBold, fsUnderline] gives 1 | 4 = 5; a
        // repeated name sets the same bit again.
        int64_t bits = 0;
        for (const std::string& n : ValueOf(node, DescValue::Kind::Set).names)
            bits |= int64_t(1) << NameIndex(node, *p.names, n);
        return bits;
    }
    case PropKind::StringList:
        return ValueOf(node, DescValue::Kind::List).names;
    default:
        Fail(node, "property " + p.name + " takes no plain value");
    }
}

class Reader {
public:
    explicit Reader(TComponent* root) : root_(root) {}

    void Properties(TPersistent& obj, const std::vector<DescNode>& members) {
        // Binary properties are asked for once per object; a line is matched against them only
        // when no published property has its name.
        std::vector<BinaryProperty> binaries;
        obj.DefineProperties(binaries);
        for (const DescNode& m : members) {
            if (m.kind == DescNode::Kind::Object) {
                Child(obj, m);
                continue;
            }
            if (const PropInfo* p = FindProperty(obj, m.name)) {
                Property(obj, *p, m);
                continue;
            }
            const BinaryProperty* binary = nullptr;
            for (const BinaryProperty& b : binaries)
                if (b.name == m.name) binary = &b;
            if (!binary) Fail(m, "property " + m.name + " does not exist in " + obj.ClassName());
            binary->read(ValueOf(m, DescValue::Kind::Binary).bytes);
        }
    }

    // Must run after every Properties call, since it needs all components to exist and all
    // settings to be in place.
    void Finish() {
        ResolveReferences();
        // Loaded runs after every component has its settings, the root first.
        for (TComponent* c : loaded_) c->Loaded();
    }

    // References may name components described further down: they are set
    // once everything is read.
    void ResolveReferences() {
        std::vector<Reference> pending;
        // The swap empties references_ first, so a second call never resolves the same entries
        // again.
        pending.swap(references_);
        for (const Reference& r : pending) {
            const std::string& name = r.node->value.text;
            // Targets are looked up among the root's components; without a root, every reference
            // line fails.
            TComponent* target = root_ ? root_->FindComponent(name) : nullptr;
            if (!target) Fail(*r.node, r.property->name + " names " + name + ", which does not exist");
            if (!r.property->refer(*r.object, target))
                Fail(*r.node, name + " is of the wrong class for " + r.property->name);
        }
    }

    // Called on the root before its properties are read, so the root heads loaded_ and its Loaded
    // runs first.
    void Begin(TComponent& root) {
        root.SetLoading();
        loaded_.push_back(&root);
    }

private:
    void Property(TPersistent& obj, const PropInfo& p, const DescNode& m) {
        switch (p.kind) {
        case PropKind::Object:
            if (m.kind != DescNode::Kind::Nested) Fail(m, p.name + " expects a nested block");
            // The nested object is filled in place through the accessor; it is never replaced.
            Properties(*p.object(obj), m.members);
            return;
        case PropKind::Collection: {
            auto* collection = dynamic_cast<TCollection*>(p.object(obj));
            const DescValue& items = ValueOf(m, DescValue::Kind::Items);
            // Existing items are cleared first, so the description replaces the items instead of
            // appending to them.
            collection->Clear();
            for (const DescNode& item : items.items) Properties(collection->Add(), item.members);
            return;
        }
        case PropKind::Event:
            if (!root_) Fail(m, "no component to bind " + p.name + " to");
            p.bind(obj, *root_, ValueOf(m, DescValue::Kind::Ident).text);
            return;
        case PropKind::Reference:
            // The kind is checked at once, so a malformed line fails here even though its target
            // is resolved later.
            ValueOf(m, DescValue::Kind::Ident);
            references_.push_back({&obj, &p, &m});
            return;
        default:
            p.set(obj, Convert(p, m));
        }
    }

    void Child(TPersistent& parentObj, const DescNode& m) {
        auto* parent = dynamic_cast<TComponent*>(&parentObj);
        const ClassInfo* info = FindClass(m.className);
        if (!parent || !root_) Fail(m, "a component cannot be nested here");
        if (!info || !info->Create()) Fail(m, "class " + m.className + " not found");
        if (root_->FindComponent(m.name)) Fail(m, "a component named " + m.name + " already exists");
        // The new component is owned by the root, however deeply it is nested; the component above
        // it only adopts it.
        TComponent* child = info->Create()(root_);
        // Loading is set before the name and properties. Pushing the child after its parent makes
        // its Loaded run after the parent's.
        child->SetLoading();
        child->SetName(m.name);
        loaded_.push_back(child);
        parent->AdoptChild(*child);
        Properties(*child, m.members);
    }

    // A reference line waiting to be resolved: the object, its property, and the line whose ident
    // names the target.
    struct Reference {
        TPersistent* object;
        const PropInfo* property;
        const DescNode* node;
    };

    TComponent* root_;
    std::vector<TComponent*> loaded_;
    std::vector<Reference> references_;
};

} // namespace

void ReadComponent(TComponent& root, const DescNode& node) {
    if (node.kind != DescNode::Kind::Object) Fail(node, "object expected");
    // The class names must match exactly, so a description of one class cannot be read into a
    // component of another.
    if (node.className != root.ClassName()) Fail(node, "expected " + root.ClassName() + ", found " + node.className);
    Reader reader(&root);
    reader.Begin(root);
    root.SetName(node.name);
    reader.Properties(root, node.members);
    reader.Finish();
}

void ReadComponent(TComponent& root, std::string_view text) { ReadComponent(root, ParseDescription(text)); }

// Sets no loading flag and calls no Loaded. References and events resolve against root, and when
// root is null any such line fails.
void ReadProperties(TPersistent& obj, const std::vector<DescNode>& members, TComponent* root) {
    Reader reader(root);
    reader.Properties(obj, members);
    reader.ResolveReferences();
}

} // namespace qm
