/*
 * Extends TStringList with a case-insensitive sorted mode, a duplicate policy, a cap on the item
 * count that evicts from the front, and name/value access split at a separator searched from the
 * start or the end. Add relies on Find's binary search, so items_ must be in order whenever
 * sorted_ is on; SetSorted sorts the items when the mode is switched on.
 */
#include "upgrader/util/tau_string_list.h"

#include <algorithm>
#include <utility>

#include "base/strings.h"

namespace qm {

const ClassInfo& TauStringList::StaticClassInfo() {
    static const ClassInfo info("TauStringList", &TStringList::StaticClassInfo());
    return info;
}

namespace {
// "ABC" and "abc" compare equal, and ordering ignores case.
int CompareText(const std::string& a, const std::string& b) { return LowerCase(a).compare(LowerCase(b)); }
} // namespace

void TauStringList::SetSorted(bool sorted) {
    if (sorted == sorted_) return;
    sorted_ = sorted;
    if (!sorted_ || Count() < 2) return;
    // A stable sort on a copy, written back through SetLines, keeps equal items in their old
    // relative order.
    std::vector<std::string> lines = items_;
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    SetLines(lines);
}

bool TauStringList::Find(const std::string& s, int& index) const {
    int low = 0;
    int high = Count() - 1;
    bool found = false;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = CompareText(items_[mid], s);
        if (c < 0) {
            low = mid + 1;
        } else {
            high = mid - 1;
            if (c == 0) {
                found = true;
                // Accepting duplicates, the search goes on to the first equal item.
                if (duplicates_ != dupAccept) low = mid;
            }
        }
    }
    // On a hit, index is the matched item, or the first equal one when duplicates are accepted;
    // otherwise it is the place to insert. For example, "b" in [a, c] goes low 0→1, high 1→0,
    // giving 1.
    index = low;
    return found;
}

int TauStringList::Add(const std::string& s) {
    // A maximum of zero or less rejects every add with -1.
    if (maxCount_ <= 0) return -1;
    int index = Count();
    if (sorted_) {
        // Unsorted lists append at the end; sorted ones insert where Find points.
        if (Find(s, index)) {
            if (duplicates_ == dupIgnore) return index;
            if (duplicates_ == dupError) throw EListError("String list does not allow duplicates");
        }
    }
    // A list whose maximum was lowered may hold more than it allows now:
    // drop the oldest until there is room for one.
    while (Count() > 0 && Count() >= maxCount_) {
        DeleteFirst();
        // Each eviction shifts the items down one place, so the insertion point moves with them.
        if (index > 0) --index;
    }
    TStringList::Insert(index, s);
    return index;
}

void TauStringList::DeleteFirst() {
    if (Count() == 0) return;
    // The handlers are swapped out for the one Delete and swapped back by the destructor, even if
    // Delete throws, so evictions inside Add raise no change events of their own.
    struct Silence {
        TauStringList& list;
        TNotifyEvent change, changing;
        explicit Silence(TauStringList& l) : list(l) {
            std::swap(change, list.OnChange);
            std::swap(changing, list.OnChanging);
        }
        ~Silence() {
            std::swap(change, list.OnChange);
            std::swap(changing, list.OnChanging);
        }
    } silence(*this);
    Delete(0);
}

size_t TauStringList::SeparatorPos(const std::string& line) const {
    if (separator_.empty()) return std::string::npos;
    return separatorFromEnd_ ? line.rfind(separator_) : line.find(separator_);
}

int TauStringList::SeparatorPos(int index) const {
    const size_t pos = SeparatorPos(Strings(index));
    // Returns a 1-based position, with 0 meaning no separator: "a=b" with "=" gives 2.
    return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

std::string TauStringList::NameOf(int index) const {
    const std::string& item = Strings(index);
    const size_t pos = SeparatorPos(item);
    return pos == std::string::npos ? item : item.substr(0, pos);
}

std::string TauStringList::ValueOf(int index) const {
    const std::string& item = Strings(index);
    const size_t pos = SeparatorPos(item);
    // The value starts after the whole separator, so multi-character separators work; an item
    // without a separator has an empty value.
    return pos == std::string::npos ? std::string() : item.substr(pos + separator_.size());
}

void TauStringList::SetValueOf(int index, const std::string& value) {
    // An item without a separator is left unchanged rather than gaining one.
    if (SeparatorPos(index) == 0) return;
    Put(index, NameOf(index) + separator_ + value);
}

void TauStringList::WriteValues(const std::function<TStream&()>& open) const {
    TStream* out = nullptr;
    for (int i = 0; i < Count(); ++i) {
        const std::string value = ValueOf(i);
        if (value.empty()) continue;
        // The stream is opened only at the first non-empty value, so a list without values never
        // calls open.
        if (!out) out = &open();
        const std::string line = value + "\r\n";
        out->WriteBuffer(line.data(), static_cast<int64_t>(line.size()));
    }
}

} // namespace qm
