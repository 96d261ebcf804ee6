#pragma once
// TSkinStore keeps named skins inside the form's stored description: each
// item is an opaque packed skin stream.
#include <memory>
#include <string>

#include "framework/collection.h"
#include "framework/component.h"
#include "framework/stream.h"

namespace qm {

class TSkinCollectionItem : public TCollectionItem {
    QM_CLASS_INFO
public:
    TSkinCollectionItem(TCollection& collection, int id);

    const std::string& Name() const { return name_; }
    // Raises when another item of the collection bears the name already.
    void SetName(const std::string& name);
    std::string SkinData() const { return "Load Skin"; }
    int DataSize() const { return static_cast<int>(data_.Size()); }
    TMemoryStream& Data() { return data_; }
    const TMemoryStream& Data() const { return data_; }

    std::string DisplayName() const override { return name_; }
    void Assign(const TPersistent* source) override;
    void DefineProperties(std::vector<BinaryProperty>& props) override;

private:
    std::string name_;
    TMemoryStream data_;
};

class TSkinCollection : public TCollection {
    QM_CLASS_INFO
public:
    explicit TSkinCollection(TPersistent* owner);
    TSkinCollectionItem& Items(int index) const {
        return static_cast<TSkinCollectionItem&>(TCollection::Items(index));
    }
    TSkinCollectionItem& Add() { return static_cast<TSkinCollectionItem&>(TCollection::Add()); }
};

class TSkinStore : public TComponent {
    QM_CLASS_INFO
public:
    explicit TSkinStore(TComponent* owner);

    TSkinCollection& Store() { return store_; }
    const TSkinCollection& Store() const { return store_; }
    // Copies the given collection's items; nothing leaves the store unchanged.
    void SetStore(const TSkinCollection* store);

private:
    TSkinCollection store_;
};

} // namespace qm
