#pragma once
// The upgrader's string list: a most-recent window of at most MaxCount items
// with name/value access through a configurable separator. DownloadList is one.
#include <climits>
#include <functional>
#include <string>

#include "framework/stream.h"
#include "framework/string_list.h"

namespace qm {

enum TDuplicates { dupIgnore, dupAccept, dupError };

class TauStringList : public TStringList {
    QM_CLASS_INFO
public:
    TauStringList() = default;

    // Sorting keeps the items in ASCII case-insensitive order; switching it
    // on sorts the present items.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates duplicates) { duplicates_ = duplicates; }
    // Binary search of a sorted list: true when found; index is where s is or
    // would be inserted.
    bool Find(const std::string& s, int& index) const;

    const std::string& Separator() const { return separator_; }
    void SetSeparator(const std::string& separator) { separator_ = separator; }
    bool SeparatorFromEnd() const { return separatorFromEnd_; }
    void SetSeparatorFromEnd(bool fromEnd) { separatorFromEnd_ = fromEnd; }
    int MaxCount() const { return maxCount_; }
    void SetMaxCount(int maxCount) { maxCount_ = maxCount; }

    // Adds at the end (unsorted) or in order (sorted), first dropping the
    // oldest items while the list is full. Returns the index, or -1 when
    // MaxCount is 0 or less. Raises EListError for a duplicate when
    // Duplicates is dupError.
    int Add(const std::string& s) override;
    // Deletes item 0 without firing the change events.
    void DeleteFirst();

    // 1-based position of the separator in item index; 0 when absent.
    int SeparatorPos(int index) const;
    std::string NameOf(int index) const;
    std::string ValueOf(int index) const;
    void SetValueOf(int index, const std::string& value);

    // Writes every non-empty value followed by CR LF. open is called once, at
    // the first value, so a list without values touches nothing.
    void WriteValues(const std::function<TStream&()>& open) const;
    // The same into a file, created (replacing an existing one) only at the
    // first value. False when the file cannot be created or written.
    bool SaveValuesToFile(const std::string& fileName) const;  // tau_string_list_win.cpp

protected:
    using TStringList::SeparatorPos;
    size_t SeparatorPos(const std::string& line) const override;
    size_t SeparatorLength() const override { return separator_.size(); }

private:
    bool sorted_ = false;
    TDuplicates duplicates_ = dupIgnore;
    std::string separator_ = "=";
    bool separatorFromEnd_ = false;
    int maxCount_ = INT_MAX;
};

} // namespace qm
