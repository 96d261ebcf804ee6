/*
 * Keeps the lines in a vector and raises OnChanging before and OnChange after each edit, both held
 * back while BeginUpdate calls outnumber EndUpdate calls. Text and SetText convert between the
 * lines and one CR LF joined string, and the name=value lookups split each line where SeparatorPos
 * says.
 */
#include "framework/string_list.h"

namespace qm {

const ClassInfo& TStringList::StaticClassInfo() {
    static const ClassInfo info("TStringList", &TPersistent::StaticClassInfo());
    return info;
}

void TStringList::Changing() {
    if (updateCount_ == 0) OnChanging(this);
}

void TStringList::Changed() {
    if (updateCount_ == 0) OnChange(this);
}

void TStringList::EndUpdate() {
    // Only the EndUpdate that brings the count back to zero fires OnChange, once for all batched
    // edits; OnChanging is not fired here, and extra EndUpdate calls are ignored.
    if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TStringList::Put(int index, const std::string& s) {
    Changing();
    items_.at(index) = s;
    Changed();
}

int TStringList::Add(const std::string& s) {
    Insert(Count(), s);
    return Count() - 1;
}

void TStringList::Insert(int index, const std::string& s) {
    // index may equal Count, which appends; Add relies on this.
    if (index < 0 || index > Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    Changing();
    items_.insert(items_.begin() + index, s);
    Changed();
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    Changing();
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    Changing();
    items_.clear();
    Changed();
}

int TStringList::IndexOf(const std::string& s) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[i] == s) return i;
    return -1;
}

std::string TStringList::Text() const {
    std::string out;
    for (const std::string& line : items_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            // Each terminator closes a line, so "a\n\n" gives "a" and "", and a CR directly
            // followed by LF counts as one terminator.
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text after the last terminator becomes a final line, but a trailing terminator adds no empty
    // one, so Text and SetText round-trip.
    if (start < text.size()) lines.push_back(text.substr(start));
    SetLines(lines);
}

void TStringList::SetLines(const std::vector<std::string>& lines) {
    Changing();
    items_ = lines;
    Changed();
}

size_t TStringList::SeparatorPos(const std::string& line) const { return line.find('='); }

std::string TStringList::Names(int index) const {
    const size_t pos = SeparatorPos(items_.at(index));
    return pos == std::string::npos ? std::string() : items_[index].substr(0, pos);
}

int TStringList::IndexOfName(const std::string& name) const {
    for (int i = 0; i < Count(); ++i) {
        const size_t pos = SeparatorPos(items_[i]);
        // The name must equal everything before the line's first separator: for "Width=10",
        // "Width" matches but "Wid" does not; lines without a separator never match.
        if (pos != std::string::npos && items_[i].compare(0, pos, name) == 0 && pos == name.size()) return i;
    }
    return -1;
}

std::string TStringList::Values(const std::string& name) const {
    const int i = IndexOfName(name);
    if (i < 0) return {};
    // The value is everything after the first separator: "a=b=c" gives "b=c" for name "a".
    return items_[i].substr(SeparatorPos(items_[i]) + SeparatorLength());
}

void TStringList::Assign(const TPersistent* source) {
    if (const auto* other = dynamic_cast<const TStringList*>(source)) {
        // Assigning a list to itself is skipped, firing no events.
        if (other != this) SetLines(other->items_);
        return;
    }
    TPersistent::Assign(source);
}

} // namespace qm
