#pragma once
// Putting framework controls on the pages of the gallery's control windows.
#include <string>

#include "framework/tab_controls_win.h"

namespace qm {

// A new control of kind T on the page, at its own size unless one is given.
template <class T>
T* Place(TTabSheet* page, int left, int top, int width = 0, int height = 0) {
    auto* c = new T(page->Owner());
    c->SetBounds(left, top, width ? width : c->Width(), height ? height : c->Height());
    c->SetParent(page);
    return c;
}

inline TTabSheet* NewPage(TPageControl* pages, const std::string& caption) {
    auto* page = new TTabSheet(pages->Owner());
    page->SetCaption(caption);
    page->SetPageControl(pages);
    return page;
}

} // namespace qm
