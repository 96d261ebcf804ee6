/*
 * Implements collections that own their items, which come from the factory given at construction,
 * each with a rising id. An item keeps a reference to its collection and finds its index by a
 * linear search. Assign copies another collection item by item, and passes any other kind of
 * source to the inherited Assign.
 */
#include "framework/collection.h"

#include "framework/exceptions.h"

namespace qm {

const ClassInfo& TCollectionItem::StaticClassInfo() {
    static const ClassInfo info("TCollectionItem", &TPersistent::StaticClassInfo());
    return info;
}

const ClassInfo& TCollection::StaticClassInfo() {
    static const ClassInfo info("TCollection", &TPersistent::StaticClassInfo());
    return info;
}

TCollectionItem::TCollectionItem(TCollection& collection, int id) : collection_(collection), id_(id) {}

int TCollectionItem::Index() const { return collection_.IndexOf(*this); }

TCollection::TCollection(TPersistent* owner, ItemFactory factory) : owner_(owner), factory_(std::move(factory)) {}

TCollection::~TCollection() = default;

TCollectionItem& TCollection::Add() {
    // Ids come from a counter that Delete and Clear never reset: after ids 0 and 1 and a deletion,
    // the next item gets 2.
    items_.push_back(factory_(*this, nextId_++));
    return *items_.back();
}

void TCollection::Delete(int index) {
    // An index outside 0 to Count-1 throws, with the index in the message.
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    items_.erase(items_.begin() + index);
}

void TCollection::Clear() { items_.clear(); }

int TCollection::IndexOf(const TCollectionItem& item) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i].get() == &item) return i;
    return -1;
}

void TCollection::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    // Returning here matters, because Clear would otherwise destroy the very items about to be
    // copied.
    if (other == this) return;
    Clear();
    for (const auto& item : other->items_) Add().Assign(item.get());
}

} // namespace qm
