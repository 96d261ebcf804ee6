/*
 * Keeps an ordered list of persistent items that a collection owns, so the list can be read and
 * written as one property. Each item holds a reference back to its collection and an ID fixed when
 * it is made, separate from its position. The collection creates new items only through the
 * factory it was given.
 */
#pragma once
// Owned collections of persistent items, read and written as one property.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/persistent.h"

namespace qm {

class TCollection;

// An element of a collection, bound to it for life by reference and numbered by an ID that stays
// put while its position, Index(), can shift.
class TCollectionItem : public TPersistent {
    QM_CLASS_INFO
public:
    explicit TCollectionItem(TCollection& collection, int id);

    TCollection& Collection() const { return collection_; }
    int ID() const { return id_; }
    int Index() const;
    virtual std::string DisplayName() const { return ClassName(); }

private:
    TCollection& collection_;
    int id_;
};

class TCollection : public TPersistent {
    QM_CLASS_INFO
public:
    using ItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection&, int id)>;

    // The factory receives this collection and the new item's ID and returns the item to store.
    TCollection(TPersistent* owner, ItemFactory factory);
    ~TCollection() override;

    TPersistent* Owner() const { return owner_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // Uses at(), so an index outside 0..Count()-1 throws std::out_of_range.
    TCollectionItem& Items(int index) const { return *items_.at(index); }
    TCollectionItem& Add();
    void Delete(int index);
    void Clear();
    int IndexOf(const TCollectionItem& item) const;

    // Clears this collection and adds a copy of each of source's items.
    void Assign(const TPersistent* source) override;

private:
    TPersistent* owner_;
    ItemFactory factory_;
    // A counter for item IDs that starts at 0 and is kept apart from positions in items_.
    int nextId_ = 0;
    std::vector<std::unique_ptr<TCollectionItem>> items_;
};

} // namespace qm
