#pragma once
// A list of strings with name=value access and change notification.
#include <string>
#include <vector>

#include "framework/event.h"
#include "framework/persistent.h"

namespace qm {

class TStringList : public TPersistent {
    QM_CLASS_INFO
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_.at(index); }
    const std::string& Strings(int index) const { return items_.at(index); }
    void Put(int index, const std::string& s);
    virtual int Add(const std::string& s);
    virtual void Insert(int index, const std::string& s);
    virtual void Delete(int index);
    virtual void Clear();
    int IndexOf(const std::string& s) const;

    // Lines joined with CR LF, each line ended; setting splits at CR LF, LF or CR.
    std::string Text() const;
    void SetText(const std::string& text);
    const std::vector<std::string>& Lines() const { return items_; }
    void SetLines(const std::vector<std::string>& lines);

    // name=value access; the separator is the first "=" of a line.
    std::string Names(int index) const;
    std::string Values(const std::string& name) const;
    int IndexOfName(const std::string& name) const;

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    void Assign(const TPersistent* source) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    // Change events, held back while an update is in progress.
    void Changing();
    void Changed();
    // Where a line's name ends and how long the separator is; npos: no value.
    virtual size_t SeparatorPos(const std::string& line) const;
    virtual size_t SeparatorLength() const { return 1; }

    std::vector<std::string> items_;

private:
    int updateCount_ = 0;
};

} // namespace qm
