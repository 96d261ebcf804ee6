/*
 * Publishes the properties of skin collection items, the skin collection and the skin store, and
 * implements item naming, copying and the item's binary stream property. Each item holds a name
 * that is unique within its collection and a memory stream of packed skin bytes. The bytes reach
 * the stored description only through the DataStream binary property, while SkinData and DataSize
 * are read-only and marked not stored. The collection's factory builds only TSkinCollectionItem,
 * which the casts in SetName rely on, and the store owns one such collection that SetStore fills
 * by Assign.
 */
#include "skin/skin_store.h"

#include <cstring>

#include "framework/exceptions.h"

namespace qm {

const ClassInfo& TSkinCollectionItem::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TSkinCollectionItem", &TCollectionItem::StaticClassInfo());
        using P = Published<TSkinCollectionItem>;
        // Name is written through SetName, so a name already used by another item raises here as
        // well.
        PropInfo name = P::String("Name", &TSkinCollectionItem::Name, &TSkinCollectionItem::SetName, std::nullopt);
        c.Add(std::move(name));
        // SkinData always reads "Load Skin" and its setter ignores the value; with stored false it
        // never enters the stored description, where the bytes go as DataStream instead.
        PropInfo skinData = P::String(
            "SkinData", &TSkinCollectionItem::SkinData, [](TSkinCollectionItem&, const std::string&) {},
            std::nullopt);
        skinData.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(skinData));
        // DataSize is derived from the stream's size and is not stored, so a loaded description
        // cannot set a size that disagrees with the bytes.
        PropInfo size = P::Integer(
            "DataSize", &TSkinCollectionItem::DataSize, [](TSkinCollectionItem&, int64_t) {}, std::nullopt);
        size.stored = [](const TPersistent&) { return false; };
        c.Add(std::move(size));
        return c;
    }();
    return info;
}

// The default name is "SkinItem" plus the id, e.g. id 3 gives "SkinItem3"; it is not checked
// against the other items' names.
TSkinCollectionItem::TSkinCollectionItem(TCollection& collection, int id)
    : TCollectionItem(collection, id), name_("SkinItem" + std::to_string(id)) {}

void TSkinCollectionItem::SetName(const std::string& name) {
    // Setting the name an item already has returns at once; otherwise the scan skips the item
    // itself by address.
    if (name == name_) return;
    const TCollection& c = Collection();
    for (int i = 0; i < c.Count(); ++i) {
        // The static_cast holds because the collection's factory makes only TSkinCollectionItem.
        const auto& other = static_cast<const TSkinCollectionItem&>(c.Items(i));
        if (&other != this && other.name_ == name) throw EComponentError("The name " + name + " is already used.");
    }
    name_ = name;
}

void TSkinCollectionItem::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TSkinCollectionItem*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Self-assignment must stop here, because Clear below would wipe the very bytes being copied.
    if (other == this) return;
    // SetName runs before the bytes change, so a name clash raises and leaves this item's data as
    // it was.
    SetName(other->name_);
    // A plain copy of the bytes: the source stream's position stays untouched.
    data_.Clear();
    data_.Write(other->data_.Memory(), other->data_.Size());
    data_.SetPosition(0);
}

void TSkinCollectionItem::DefineProperties(std::vector<BinaryProperty>& props) {
    // DataStream is always written: its reader hands out the stream's bytes, and its loader
    // replaces them and rewinds to 0.
    props.push_back({"DataStream", [] { return true; }, [this] { return data_.Data(); },
                     [this](const Bytes& bytes) {
                         data_.Clear();
                         data_.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
                         data_.SetPosition(0);
                     }});
}

const ClassInfo& TSkinCollection::StaticClassInfo() {
    static const ClassInfo info("TSkinCollection", &TCollection::StaticClassInfo());
    return info;
}

TSkinCollection::TSkinCollection(TPersistent* owner)
    : TCollection(owner, [](TCollection& c, int id) { return std::make_unique<TSkinCollectionItem>(c, id); }) {}

const ClassInfo& TSkinStore::StaticClassInfo() {
    static const ClassInfo info = [] {
        ClassInfo c("TSkinStore", &TComponent::StaticClassInfo(), [](TComponent* o) { return new TSkinStore(o); });
        using P = Published<TSkinStore>;
        // Store publishes the owned collection itself, so a stored description reads and writes
        // its items in place.
        c.Add(P::Collection("Store", [](TSkinStore& s) { return &s.store_; }));
        return c;
    }();
    return info;
}

TSkinStore::TSkinStore(TComponent* owner) : TComponent(owner), store_(this) {}

void TSkinStore::SetStore(const TSkinCollection* store) {
    if (store) store_.Assign(store);
}

} // namespace qm
